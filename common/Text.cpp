#include "common/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Number(double value) {
    char text[64];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // The rounded digits and the power of ten of the first: "-1.23450e+02" gives "123450", 2.
    std::snprintf(text, sizeof text, "%.*e", NUMBER_SIGNIFICANT_DIGITS - 1, value);
    const std::string_view scientific = text;
    const bool negative = scientific.front() == '-';
    std::string digits;
    std::size_t i = negative ? 1 : 0;
    for (; scientific[i] != 'e'; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const int exponent = std::atoi(text + i + 1);
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
        digits.resize(std::max(digits.size(), wholeDigits), '0');
        whole = digits.substr(0, wholeDigits);
        fraction = digits.substr(wholeDigits);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const bool zero = whole == "0" && fraction.empty();
    return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

namespace {

// The name of an invisible or control character, in angle brackets.
std::string NameOf(unsigned char c) {
    switch (c) {
        case '\t':
            return "<Tab>";
        case '\r':
            return "<carriage return>";
        case '\n':
            return "<line feed>";
        case '\0':
            return "<NUL>";
        case 0x7F:
            return "<Delete>";
        default:
            return std::string("<Ctrl-") + static_cast<char>('A' + c - 1) + ">";
    }
}

}  // namespace

std::string Visible(std::string_view text, std::size_t maxChars) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string next;
        if (c >= ' ' && c <= '~') {
            next = static_cast<char>(c);
        } else if (c >= 0x80) {
            while (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80) {
                ++i;
            }
            next = "<special character>";
        } else {
            next = NameOf(c);
        }
        if (shown.size() + next.size() > maxChars) {
            return shown + "...";
        }
        shown += next;
    }
    return shown;
}

}  // namespace common
