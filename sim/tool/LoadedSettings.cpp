#include "sim/tool/LoadedSettings.h"

#include <charconv>
#include <string_view>

#include "common/KeyNames.h"
#include "input/KeyTable.h"
#include "sim/tool/KeyNames.h"

namespace sim {
namespace {

// Room for any float in the shortest scientific notation: "-1.2345678e-45".
constexpr std::size_t SCIENTIFIC_FLOAT_SIZE = 32;

// The shortest digits that read back as value, written out with its decimal point in place
// ("100000000000000000000" for 1e20, "0.0000001" for 1e-7) rather than with an exponent.
std::string PlainDecimal(float value) {
    char text[SCIENTIFIC_FLOAT_SIZE];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(text, static_cast<std::size_t>(end - text));
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos) {
        return std::string(scientific);  // "inf", "nan": no digits to place
    }
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    // The digits before the decimal point: the first digit and as many as the exponent says.
    const int whole = exponent + 1;
    const auto count = static_cast<int>(digits.size());
    std::string plain;
    if (whole <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    } else if (whole >= count) {
        plain = digits + std::string(static_cast<std::size_t>(whole - count), '0');
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                digits.substr(static_cast<std::size_t>(whole));
    }
    return negative ? "-" + plain : plain;
}

}  // namespace

std::string FormatLoadedSettings(std::uint32_t toggleKey, float slowMoSpeed) {
    const std::string toggle = toggleKey < KEY_TABLE_SIZE
                                   ? "toggle key " + DescribeKey(toggleKey)
                                   : "toggle off (key code " + common::HexCode(toggleKey) + ")";
    return LOADED_PREFIX + toggle + ", slow speed " + PlainDecimal(slowMoSpeed) + "\n";
}

}  // namespace sim
