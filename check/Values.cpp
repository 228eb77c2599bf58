#include "check/Values.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "check/ReaderModel.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace check {
namespace {

using common::HexCode;
using common::LAST_KEY_CODE;
using common::Number;
using common::TrimBlanks;

// What a key code is, in a player's words.
constexpr const char* HEXADECIMAL =
    "a hexadecimal number (counted in sixteens, with the digits 0 to 9 and A to F)";

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllDecimalDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

bool HasHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Text a player can type as it is: printable ASCII, short enough to be quoted whole.
bool IsPlain(std::string_view text) {
    return !text.empty() && text.size() <= MAX_QUOTED_CHARS &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A value's first word: up to the first blank, comma or semicolon.
std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find_first_of(" \t,;"));
}

// The text of a value in quotes ("0x54" or '0x54'), without them; nullopt for a value that
// does not start with a quote.
std::optional<std::string_view> Unquoted(std::string_view value) {
    if (value.empty() || (value[0] != '"' && value[0] != '\'')) {
        return std::nullopt;
    }
    const char quote = value[0];
    value.remove_prefix(1);
    return value.substr(0, value.find(quote));
}

// The value as the reader cleans it, without blanks around it and out of any quotes.
std::string ValueText(std::string_view value) {
    const std::string cleaned = CleanValue(value);
    std::string_view text = TrimBlanks(cleaned);
    if (const auto inner = Unquoted(text)) {
        text = TrimBlanks(*inner);
    }
    return std::string(text);
}

// The decimal number the digits stand for; nullopt when it is too large for any use.
std::optional<std::uint64_t> DecimalValue(std::string_view digits) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Whether a key sends the code.
bool IsKeyCode(std::uint64_t code) {
    return code >= 1 && code <= LAST_KEY_CODE &&
           !common::IsUnassignedKeyCode(static_cast<std::uint32_t>(code));
}

// The code the plug-in's parser reads from the text; 0 where it extracts nothing.
std::uint32_t ReadKey(std::string_view text) {
    std::uint32_t key = 0;
    ParseToggleKey(std::string(text).c_str(), key);
    return key;
}

// The key's name for a player: its name, else its Windows constant's name; empty for none.
std::string NameOf(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    return std::string(name.empty() ? common::ConstantName(code) : name);
}

// How a toggleKey value names its key.
enum class KeyForm {
    None,      // it names no key: no key's code can be made out of it
    Code,      // a key's code, read as Tavrinel reads it ("0x54", "54", "FF")
    Name,      // a key's name ("Y", "F5", "Page Up"), which Tavrinel reads as 0 or another code
    Constant,  // the name of a Windows constant ("VK_F5"), which Tavrinel reads as 0
    Decimal,   // decimal digits ("116") whose hexadecimal reading is no key's, but whose
               // decimal one is
};

struct MeantKey {
    KeyForm form = KeyForm::None;
    std::uint32_t code = 0;  // the code meant; from 0xFF on, the toggle switched off
};

// The key a player means by a toggleKey value, without blanks around it and unquoted.
MeantKey MeantKeyOf(std::string_view value) {
    if (value.empty()) {
        return {};
    }
    const std::string_view word = FirstWord(value);
    std::uint32_t code = 0;
    for (const std::string_view candidate : {value, word}) {
        if (common::KeyCodeOfConstant(candidate, code)) {
            return {KeyForm::Constant, code};
        }
    }
    const std::uint32_t read = ReadKey(value);
    if (AllDecimalDigits(word) && word.size() > 1) {
        const std::optional<std::uint64_t> decimal = DecimalValue(word);
        if (!IsKeyCode(read) && read != 0 && decimal && IsKeyCode(*decimal)) {
            return {KeyForm::Decimal, static_cast<std::uint32_t>(*decimal)};
        }
    } else if (!HasHexPrefix(value) && word != "0") {
        for (const std::string_view candidate : {value, word}) {
            if (common::KeyCodeOfName(candidate, code) && code != read) {
                return {KeyForm::Name, code};
            }
        }
    }
    if (read == 0 || common::IsUnassignedKeyCode(read)) {
        return {};
    }
    return {KeyForm::Code, read};
}

// "toggleKey=0x74, the code of F5": the line that gives the key code, and the key it is (apart
// from the line, so that nobody types the name into it).
std::string KeyLine(std::uint32_t code) {
    const std::string name = NameOf(code);
    return std::string(TOGGLE_KEY_ENTRY) + "=" + HexCode(code) +
           (name.empty() ? "" : ", the code of " + name);
}

std::string KeyExample() {
    return "the key's code, such as " + KeyLine(DEFAULT_TOGGLE_KEY);
}

bool IsSlowSpeed(double speed) {
    return speed > 0.0 && speed < NORMAL_TIME_SCALE;
}

std::string SpeedExample() {
    return std::string("a number above 0 and below 1.0, such as ") + SLOW_MO_SPEED_ENTRY + "=" +
           DEFAULT_SLOW_MO_SPEED_TEXT;
}

// The plug-in's reading of a speed text; nullopt where it gives no usable number.
std::optional<double> UsableSpeed(const std::string& text) {
    const float speed = ParseSlowMoSpeed(text.c_str(), std::numeric_limits<float>::quiet_NaN());
    return std::isnan(speed) ? std::nullopt : std::optional<double>(speed);
}

// How a slowMoSpeed text is written around its number.
struct SpeedText {
    bool comma = false;           // a decimal comma follows the digits: "0,5"
    bool fraction = false;        // a "/" and a number follow the number: "1/2"
    std::optional<double> meant;  // the number meant; nullopt for none the plug-in can use
};

// How the value, without blanks around it and unquoted, is written, and the speed it means:
// the number at its start, with a decimal comma taken as a point ("0,5" is 0.5), or a
// fraction's value ("1/2" is 0.5).
SpeedText ReadSpeedText(std::string_view value) {
    SpeedText speed;
    std::string text(value);
    char* end = nullptr;
    std::strtof(text.c_str(), &end);
    const auto stop = static_cast<std::size_t>(end - text.c_str());  // the number's end
    if (stop == 0) {
        return speed;
    }
    speed.meant = UsableSpeed(text);
    std::string_view digits = value.substr(0, stop);
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        digits.remove_prefix(1);
    }
    if (stop + 1 < text.size() && text[stop] == ',' && IsDecimalDigit(text[stop + 1]) &&
        AllDecimalDigits(digits)) {
        speed.comma = true;
        text[stop] = '.';
        speed.meant = UsableSpeed(text);
        return speed;
    }
    std::size_t slash = stop;
    while (slash < text.size() && (text[slash] == ' ' || text[slash] == '\t')) {
        ++slash;
    }
    if (slash < text.size() && text[slash] == '/') {
        const std::string below = text.substr(slash + 1);
        std::strtof(below.c_str(), &end);
        if (end != below.c_str()) {
            speed.fraction = true;
            const std::optional<double> divisor = UsableSpeed(below);
            if (speed.meant && divisor && *divisor != 0.0) {
                speed.meant = *speed.meant / *divisor;
            } else {
                speed.meant.reset();
            }
        }
    }
    return speed;
}

// The speed to type for what the player means: as written where that is the plain number,
// else in everyday form.
std::string SpeedLine(std::string_view written, double meant) {
    const std::string text(written);
    char* end = nullptr;
    std::strtof(text.c_str(), &end);
    const bool plainNumber = IsPlain(written) && *end == '\0' && UsableSpeed(text) == meant;
    return std::string(SLOW_MO_SPEED_ENTRY) + "=" + (plainNumber ? text : Number(meant));
}

// Finds the mistakes in the key and the speed the plug-in reads, and the hints.
class ValueChecker {
  public:
    explicit ValueChecker(CheckResult& result) : result_(result) {}

    void CheckKey() {
        const Setting& key = result_.key;
        if (key.origin != Origin::Line) {
            return;  // the default; an empty entry is no mistake
        }
        const std::string text(TrimBlanks(key.text));
        const std::uint32_t code = result_.toggleKey;
        const std::string echo = std::string(TOGGLE_KEY_ENTRY) + " \"" + Quoted(text) + "\"";
        if (const auto inner = Unquoted(text)) {
            Add(FindingKind::ValueInQuotes, key.line,
                "Tavrinel does not take the quotes around a value away, so toggleKey reads as " +
                    ReadKeyWords(code) + ": write it without the quotes, as " +
                    SettingAsMeant(KEY_SETTING, *inner) + ".");
            return;
        }
        const MeantKey meant = MeantKeyOf(text);
        const std::string_view digits = FirstWord(text);
        const bool decimalDigits = AllDecimalDigits(digits) && digits.size() > 1;
        const std::string asHex = echo + " is read as " + HEXADECIMAL + ", " + ReadKeyWords(code);
        std::string_view sign = text;
        if (sign.starts_with('+') || sign.starts_with('-')) {
            sign.remove_prefix(1);
        }
        if (meant.form == KeyForm::Constant || meant.form == KeyForm::Name) {
            Add(code == 0 ? FindingKind::KeyCodeZero : FindingKind::KeyNameReadAsCode, key.line,
                echo + " is " +
                    (meant.form == KeyForm::Constant ? "a Windows constant's name"
                                                     : "a key's name") +
                    ", but Tavrinel reads a key's code, " + HEXADECIMAL + ", so it reads " +
                    (code == 0 ? ReadKeyWords(code)
                               : HexCode(code) + ", not the " + NameOf(meant.code) + " key") +
                    ": write " + KeyLine(meant.code) + ".");
        } else if (code == 0) {
            const bool noDigit = sign.empty() || !IsHexDigit(sign[0]);
            Add(FindingKind::KeyCodeZero, key.line,
                echo +
                    (noDigit ? " does not start with a hexadecimal digit (0 to 9 or A to F), so "
                               "Tavrinel reads it as "
                             : " reads as ") +
                    ReadKeyWords(code) + ": write " + KeyExample() + ".");
        } else if (meant.form == KeyForm::Decimal) {
            Add(FindingKind::KeyDecimalDigits, key.line,
                asHex + "; as a decimal number, " + std::string(digits) + " is " +
                    HexCode(meant.code) + ", " + KeyOwner(meant.code) +
                    ": write it in hexadecimal, " + KeyLine(meant.code) + ".");
        } else if (decimalDigits && !IsKeyCode(code)) {
            const std::string off = code > LAST_KEY_CODE ? std::string(", or ") + TOGGLE_KEY_ENTRY +
                                                               "=" + HexCode(LAST_KEY_CODE + 1) +
                                                               " to switch the toggle off"
                                                         : std::string();
            Add(FindingKind::KeyDecimalDigits, key.line,
                asHex + ": write " + KeyExample() + off + ".");
        } else if (common::IsUnassignedKeyCode(code)) {
            Add(FindingKind::KeyCodeUnassigned, key.line,
                echo +
                    (common::SameIgnoringCase(text, HexCode(code))
                         ? std::string(" is a code no key sends")
                         : " reads as " + ReadKeyWords(code)) +
                    ": write " + KeyExample() + ".");
        } else if (decimalDigits) {
            const std::optional<std::uint64_t> decimal = DecimalValue(digits);
            if (decimal && IsKeyCode(*decimal) && *decimal != code) {
                const auto other = static_cast<std::uint32_t>(*decimal);
                const std::string name = NameOf(other);
                result_.hints.push_back(
                    {FindingKind::KeyDecimalReading, key.line,
                     asHex + "; as a decimal number, " + std::string(digits) + " would be " +
                         HexCode(other) + ", " + KeyOwner(other) + ": if you meant " +
                         (name.empty() ? "that" : name) + ", write " + KeyLine(other) + "."});
            }
        }
    }

    void CheckSpeed() {
        const Setting& speed = result_.speed;
        if (speed.origin != Origin::Line && speed.origin != Origin::Unusable) {
            return;
        }
        const std::string text(TrimBlanks(speed.text));
        const float used = result_.slowMoSpeed;
        const std::string echo = std::string(SLOW_MO_SPEED_ENTRY) + " \"" + Quoted(text) + "\"";
        const std::string usedDefault =
            std::string("uses the default ") + DEFAULT_SLOW_MO_SPEED_TEXT;
        if (const auto inner = Unquoted(text)) {
            const SpeedText meant = ReadSpeedText(TrimBlanks(*inner));
            const std::string advice = SettingAsMeant(SPEED_SETTING, *inner);
            if (meant.meant && static_cast<float>(*meant.meant) == used) {
                result_.hints.push_back(
                    {FindingKind::ValueInQuotes, speed.line,
                     "Tavrinel cannot read slowMoSpeed in quotes and " + usedDefault +
                         ", which is the speed written; so that another speed takes effect too, "
                         "write it without the quotes, as " +
                         advice + "."});
            } else {
                Add(FindingKind::ValueInQuotes, speed.line,
                    "Tavrinel does not take the quotes around a value away, so it cannot read "
                    "slowMoSpeed as a number and " +
                        usedDefault + ": write it without the quotes, as " + advice + ".");
            }
            return;
        }
        const SpeedText written = ReadSpeedText(text);
        const bool slow = written.meant && IsSlowSpeed(*written.meant);
        const std::string advice = SettingAsMeant(SPEED_SETTING, text);
        const std::string rangeAdvice = ": write " + SpeedExample() + ".";
        if (written.comma) {
            Add(FindingKind::SpeedWithComma, speed.line,
                echo + " has a comma, so Tavrinel reads it as " + Number(used) +
                    (slow ? ": write it with a point, " + advice + "." : rangeAdvice));
        } else if (written.fraction) {
            Add(FindingKind::SpeedFraction, speed.line,
                echo + " is a fraction, and Tavrinel reads only the number before the \"/\", " +
                    (speed.origin == Origin::Unusable ? "which it cannot use" : Number(used)) +
                    (slow ? ": write the fraction as a decimal number, " + advice + "."
                          : rangeAdvice));
        } else if (speed.origin == Origin::Unusable) {
            Add(FindingKind::SpeedUnusable, speed.line,
                echo + " is not a number Tavrinel can use, so it " + usedDefault + rangeAdvice);
        } else if (used <= 0.0F) {
            Add(FindingKind::SpeedNotPositive, speed.line,
                echo + " is 0 or below, which gives the game no usable speed" + rangeAdvice);
        } else if (used > NORMAL_TIME_SCALE) {
            Add(FindingKind::SpeedAboveNormal, speed.line,
                echo + " is above 1.0, so slow motion would run the game faster than normal" +
                    rangeAdvice);
        } else if (used == NORMAL_TIME_SCALE) {
            Add(FindingKind::SpeedNormal, speed.line,
                echo +
                    " reads as 1, normal speed, so the toggle would switch between normal "
                    "speed and normal speed" +
                    rangeAdvice);
        }
    }

  private:
    // What Tavrinel gets from a key code: "0, a code no key sends", "0x116, which switches the
    // toggle off", "0x65, the code of Numpad 5".
    static std::string ReadKeyWords(std::uint32_t code) {
        if (code == 0) {
            return "0, a code no key sends";
        }
        if (code > LAST_KEY_CODE) {
            return HexCode(code) + ", which switches the toggle off";
        }
        return HexCode(code) + ", " + (IsKeyCode(code) ? KeyOwner(code) : "a code no key sends");
    }

    // "the code of F5"; "a key's code" for a key without a name.
    static std::string KeyOwner(std::uint32_t code) {
        const std::string name = NameOf(code);
        return name.empty() ? "a key's code" : "the code of " + name;
    }

    void Add(FindingKind kind, std::size_t line, std::string text) {
        result_.findings.push_back({kind, line, std::move(text)});
    }

    CheckResult& result_;
};

}  // namespace

std::string SettingAsWritten(std::size_t setting, std::string_view value) {
    const std::string text = ValueText(value);
    std::optional<std::string> meant;  // the line of what the player means, where it is clear
    bool readAsWritten = true;         // the text, unquoted, reads as the player means it
    if (setting == KEY_SETTING) {
        const MeantKey key = MeantKeyOf(text);
        readAsWritten = key.form == KeyForm::Code || key.form == KeyForm::None;
        if (key.form != KeyForm::None) {
            meant = KeyLine(key.code);
        }
    } else {
        const SpeedText speed = ReadSpeedText(text);
        readAsWritten = !speed.comma && !speed.fraction;
        if (speed.meant) {
            meant = SpeedLine(text, *speed.meant);
        }
    }
    if (readAsWritten && IsPlain(text)) {
        return std::string(KNOWN_KEYS[setting]) + "=" + text;
    }
    return meant ? *meant
                 : std::string(KNOWN_KEYS[setting]) + "= followed by " +
                       SettingAsMeant(setting, text);
}

std::string SettingAsMeant(std::size_t setting, std::string_view value) {
    const std::string text = ValueText(value);
    if (setting == KEY_SETTING) {
        const MeantKey meant = MeantKeyOf(text);
        return meant.form == KeyForm::None ? KeyExample() : KeyLine(meant.code);
    }
    const std::optional<double> meant = ReadSpeedText(text).meant;
    return meant && IsSlowSpeed(*meant) ? SpeedLine(text, *meant) : SpeedExample();
}

namespace {

// What the plug-in's parsers read from the value, as LoadSettings reads it.
std::uint32_t KeyRead(std::string_view value) {
    std::uint32_t key = DEFAULT_TOGGLE_KEY;
    ParseToggleKey(CleanValue(value).c_str(), key);
    return key;
}

float SpeedRead(std::string_view value) {
    return ParseSlowMoSpeed(CleanValue(value).c_str(), DEFAULT_SLOW_MO_SPEED);
}

}  // namespace

std::string ValueUsed(std::size_t setting, const CheckResult& result) {
    return setting == KEY_SETTING ? HexCode(result.toggleKey) : Number(result.slowMoSpeed);
}

std::string ValueRead(std::size_t setting, std::string_view value) {
    return setting == KEY_SETTING ? HexCode(KeyRead(value)) : Number(SpeedRead(value));
}

bool SameValueAsUsed(std::size_t setting, std::string_view value, const CheckResult& result) {
    if (setting == KEY_SETTING) {
        return KeyRead(value) == result.toggleKey;
    }
    return std::bit_cast<std::uint32_t>(SpeedRead(value)) ==
           std::bit_cast<std::uint32_t>(result.slowMoSpeed);
}

void FindValueMistakes(CheckResult& result, const bool cut[2]) {
    ValueChecker checker(result);
    if (!cut[KEY_SETTING]) {
        checker.CheckKey();
    }
    if (!cut[SPEED_SETTING]) {
        checker.CheckSpeed();
    }
}

}  // namespace check
