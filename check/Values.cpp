#include "check/Values.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "check/ReaderModel.h"
#include "check/Words.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace check {
namespace {

using common::HexCode;
using common::IsDigit;
using common::IsLetter;
using common::LAST_KEY_CODE;
using common::Number;
using common::TrimBlanks;

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllDecimalDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool HasHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The hexadecimal digits a word starts with: the part of it Tavrinel reads as a key code.
std::string_view HexStart(std::string_view word) {
    return word.substr(0, std::find_if_not(word.begin(), word.end(), IsHexDigit) - word.begin());
}

// Whether a value's first word is a word rather than a number: it starts with a letter and
// goes on in letters past the hexadecimal digits it starts with ("Dog", "Control", "Enter"),
// though Tavrinel reads those digits as a code ("D", 0x0D).
bool IsWord(std::string_view word) {
    const std::size_t digits = HexStart(word).size();
    return !word.empty() && IsLetter(word[0]) && digits < word.size() && IsLetter(word[digits]);
}

// A value's first word: up to the first blank, comma or semicolon.
std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find_first_of(" \t,;"));
}

// The marks a player may put around a value: quotes, as JSON and some INI files have them,
// or brackets, as a key's name is written in a game's menu ("[F5]", "<F5>") or a number in
// prose ("(0.25)").
struct Enclosure {
    char open;
    char close;
    Words words;  // "quotes", "brackets"
};
constexpr Enclosure ENCLOSURES[] = {{'"', '"', Words::Quotes},   {'\'', '\'', Words::Quotes},
                                    {'(', ')', Words::Brackets}, {'[', ']', Words::Brackets},
                                    {'{', '}', Words::Brackets}, {'<', '>', Words::Brackets}};

// The marks around a value that starts with one; nullptr for none.
const Enclosure* EnclosureOf(std::string_view value) {
    for (const Enclosure& marks : ENCLOSURES) {
        if (!value.empty() && value[0] == marks.open) {
            return &marks;
        }
    }
    return nullptr;
}

// The text of a value in quotes or brackets ("0x54", '0x54', (0.25)), without them; nullopt
// for a value that does not start with one.
std::optional<std::string_view> Unquoted(std::string_view value) {
    const Enclosure* marks = EnclosureOf(value);
    if (marks == nullptr) {
        return std::nullopt;
    }
    value.remove_prefix(1);
    return value.substr(0, value.find(marks->close));
}

// The value as a player reads it: as the reader cleans it, with look-alike characters read
// as what they look like, without blanks around it and out of any quotes.
std::string ValueText(std::string_view value) {
    // A character that looks like a letter and a digit (Cyrillic "О", 0 or O) is the digit
    // where the value then reads as a number: it stands in one ("0x5О", "О.3").
    const std::string clean = CleanValue(value);
    const std::string asDigits = common::AsPlayerReads(clean, common::LookAlikeAs::Digit);
    const std::string_view digitsText = TrimBlanks(asDigits);
    const bool number = !digitsText.empty() &&
                        (IsDigit(digitsText[0]) ||
                         ((digitsText[0] == '.' || digitsText[0] == '-' || digitsText[0] == '+') &&
                          digitsText.size() > 1 && IsDigit(digitsText[1])));
    const std::string read = number ? asDigits : common::AsPlayerReads(clean);
    std::string_view text = TrimBlanks(read);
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
std::uint32_t ReadKeyCode(std::string_view text) {
    std::uint32_t key = 0;
    ParseToggleKey(std::string(text).c_str(), key);
    return key;
}

// The key's name for a player: its name, else its Windows constant's name; empty for none.
std::string NameOf(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    return std::string(name.empty() ? common::ConstantName(code) : name);
}

// Whether the text names a key (by its name or its Windows constant's), and whether that key
// is a modifier: Shift, Ctrl, Alt (either side) or Windows.
bool NamesKey(std::string_view text, bool& modifier) {
    std::uint32_t code = 0;
    const bool named = common::KeyCodeOfName(text, code) || common::KeyCodeOfConstant(text, code);
    const std::uint32_t sent = common::KeyMessageCode(code);
    modifier = (sent >= 0x10 && sent <= 0x12) || sent == 0x5B || sent == 0x5C;
    return named;
}

// Whether the text is a key combination: names of keys joined by "+", blanks allowed, all
// but the last a modifier ("Ctrl+T", "Shift + F5", "Ctrl+Alt+Delete").
bool IsCombination(std::string_view text) {
    std::size_t keys = 0;
    for (;;) {
        const std::size_t plus = text.find('+');
        bool modifier = false;
        if (!NamesKey(TrimBlanks(text.substr(0, plus)), modifier)) {
            return false;
        }
        ++keys;
        if (plus == std::string_view::npos) {
            return keys > 1;
        }
        if (!modifier) {
            return false;
        }
        text.remove_prefix(plus + 1);
    }
}

// The length of the number strtof reads at the text's start; 0 for none.
std::size_t NumberLength(const std::string& text) {
    char* end = nullptr;
    std::strtof(text.c_str(), &end);
    return static_cast<std::size_t>(end - text.c_str());
}

// A number written with letters in place of digits ("O.25", "0.l5"; "Ox74", "0x7l" in
// hexadecimal): the text with them read as the digits they stand for, and the first of them.
struct LettersForDigits {
    std::string text;
    char letter = '\0';
    char digit = '\0';
    std::size_t at = 0;  // where the letter is
};

// The text with the letters that stand in for digits (common::DigitLookAlike) read as those
// digits in the number it starts with, a decimal one or, for hex, a key code after "0x"
// (where a letter of A to F is a digit already); nullopt where the number has no such letter,
// a letter follows it, or it still is no number Tavrinel reads whole.
std::optional<LettersForDigits> WithLettersRead(std::string_view text, bool hex) {
    LettersForDigits read{std::string(text)};
    std::string& number = read.text;
    std::size_t end = 0;
    for (; end < number.size(); ++end) {
        const char c = number[end];
        const char digit = hex && IsHexDigit(c) ? '\0' : common::DigitLookAlike(c);
        if (digit != '\0') {
            if (read.letter == '\0') {
                read.letter = c;
                read.digit = digit;
                read.at = end;
            }
            number[end] = digit;
        } else if (!IsDigit(c) &&
                   !(hex ? IsHexDigit(c) || (end == 1 && (c == 'x' || c == 'X')) : c == '.')) {
            break;
        }
    }
    if (read.letter == '\0' || (end < number.size() && IsLetter(number[end]))) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(number).substr(0, end);
    const bool whole =
        hex ? HasHexPrefix(digits) && digits.size() > 2 : NumberLength(std::string(digits)) == end;
    return whole ? std::optional<LettersForDigits>(read) : std::nullopt;
}

// A hexadecimal number written as another notation writes it: the text before its digits
// and its value.
struct OtherNotation {
    std::string_view prefix;
    std::uint32_t code = 0;
};

// What other notations put before a hexadecimal number: Visual Basic ("&H74"), C strings
// ("\x74"), assembly and Pascal ("$74"), "x74" without its zero, and "0x 74" with a blank after
// 0x. In any case. ("Ox74", typed with the letter O for the digit zero, is a letter in place of
// a digit.)
constexpr std::string_view OTHER_HEX_PREFIXES[] = {"&H", "\\x", "0x ", "$", "x"};
// More hexadecimal digits than a code has are no code.
constexpr std::size_t MAX_CODE_DIGITS = 8;

// The other notation a value's hexadecimal number is written in; nullopt for none.
std::optional<OtherNotation> OtherHexNotation(std::string_view value) {
    for (const std::string_view prefix : OTHER_HEX_PREFIXES) {
        if (value.size() <= prefix.size() ||
            !common::SameIgnoringCase(value.substr(0, prefix.size()), prefix)) {
            continue;
        }
        const std::string_view digits = FirstWord(TrimBlanks(value.substr(prefix.size())));
        OtherNotation notation{value.substr(0, prefix.size())};
        if (digits.empty() || digits.size() > MAX_CODE_DIGITS ||
            !std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
            return std::nullopt;
        }
        std::from_chars(digits.data(), digits.data() + digits.size(), notation.code, 16);
        return notation;
    }
    return std::nullopt;
}

// How a toggleKey value names its key.
enum class KeyForm {
    None,         // it names no key: no key's code can be made out of it
    Code,         // a key's code, read as Tavrinel reads it ("0x54", "54", "FF")
    Name,         // a key's name ("Y", "F5", "Page Up"), which Tavrinel reads as 0 or another code
    Constant,     // the name of a Windows constant ("VK_F5"), which Tavrinel reads as 0
    Decimal,      // decimal digits ("116") whose hexadecimal reading is no key's code, but
                  // whose decimal one is
    Combination,  // keys joined by "+" ("Ctrl+T"): no single key
    Notation,     // a code in another notation ("$74", "&H74"), which Tavrinel reads as 0
    Letters,      // a code with letters in place of digits ("Ox74", "0x7l"), read otherwise
};

struct MeantKey {
    KeyForm form = KeyForm::None;
    std::uint32_t code = 0;  // the code named; from 0xFF on, the toggle switched off
    common::KeyConstants constants = common::KeyConstants::Windows;  // whose Constant it is
    std::string_view prefix;               // a Notation's text before its digits ("$", "&H")
    LettersForDigits letters;              // a Letters code's letters in place of digits
    bool decimalDigits = false;            // the first word is two or more decimal digits
    std::optional<std::uint32_t> decimal;  // the key code those digits are in decimal
};

// The key a player names by a toggleKey value, as read by ValueText.
MeantKey MeantKeyOf(std::string_view value) {
    MeantKey key;
    const auto named = [&key](KeyForm form, std::uint32_t code) {
        key.form = form;
        key.code = code;
        return key;
    };
    if (value.empty()) {
        return key;
    }
    if (IsCombination(value)) {
        return named(KeyForm::Combination, 0);
    }
    const std::string_view word = FirstWord(value);
    key.decimalDigits = AllDecimalDigits(word) && word.size() > 1;
    if (const std::optional<std::uint64_t> decimal = DecimalValue(word);
        key.decimalDigits && decimal && IsKeyCode(*decimal)) {
        key.decimal = static_cast<std::uint32_t>(*decimal);
    }
    std::uint32_t code = 0;
    for (const std::string_view candidate : {value, word}) {
        if (common::KeyCodeOfConstant(candidate, code, &key.constants)) {
            // A DirectInput constant starts with the digit D, which Tavrinel reads as 0x0D:
            // as meant where it names Enter.
            return named(code == ReadKeyCode(value) ? KeyForm::Code : KeyForm::Constant, code);
        }
    }
    const std::uint32_t read = ReadKeyCode(value);
    if (const std::optional<LettersForDigits> letters = WithLettersRead(word, true)) {
        if (const std::uint32_t digits = ReadKeyCode(letters->text);
            digits != read && IsKeyCode(digits)) {
            key.letters = *letters;
            return named(KeyForm::Letters, digits);
        }
    }
    if (const std::optional<OtherNotation> notation = OtherHexNotation(value);
        read == 0 && notation && notation->code != 0 &&
        !common::IsUnassignedKeyCode(notation->code)) {
        key.prefix = notation->prefix;
        return named(KeyForm::Notation, notation->code);
    }
    if (key.decimalDigits) {
        if (!IsKeyCode(read) && read != 0 && key.decimal) {
            return named(KeyForm::Decimal, *key.decimal);
        }
    } else if (!HasHexPrefix(value) && word != "0") {
        for (const std::string_view candidate : {value, word}) {
            if (common::KeyCodeOfName(candidate, code) && code != read) {
                return named(KeyForm::Name, code);
            }
        }
    }
    if (read == 0 || common::IsUnassignedKeyCode(read) || IsWord(word)) {
        return key;
    }
    return named(KeyForm::Code, read);
}

// Whether the key named can be the toggle key: a single key that comes as key messages, or
// a code of 0xFF and above, which switches the toggle off.
bool IsUsable(const MeantKey& key) {
    return key.form != KeyForm::None && key.form != KeyForm::Combination &&
           common::MouseButtonName(key.code).empty();
}

// "toggleKey=0x54": the line that sets the key code.
std::string KeyCodeLine(std::uint32_t code) {
    return std::string(TOGGLE_KEY_ENTRY) + "=" + HexCode(code);
}

// "the code of F5": what the code key messages carry for the key is, said beside its line
// (apart from the line, so that nobody types the name into it); empty for a key without a
// name.
std::string KeyWords(std::uint32_t code) {
    const std::uint32_t sent = common::KeyMessageCode(code);
    const std::string name = NameOf(sent);
    return name.empty() ? ""
                        : Say(sent != code ? Words::CodeOfEither : Words::CodeOf, {{"name", name}});
}

// A line to type with what it means: "toggleKey=0x74, the code of F5". A line to type has a
// blank only before the player's note, after which the meaning would read as part of the
// note: then the meaning comes first ("the code of F5, keeping your note: toggleKey=0x74 //
// mine").
std::string WithMeaning(const std::string& line, const std::string& meaning) {
    if (meaning.empty()) {
        return line;
    }
    return Say(line.find(' ') == std::string::npos ? Words::LineMeaning : Words::NotedLineMeaning,
               {{"line", line}, {"meaning", meaning}});
}

// An example of a key's line, given as one.
std::string KeyForExample() {
    return Say(Words::KeyForExample,
               {{"line", KeyCodeLine(DEFAULT_TOGGLE_KEY)}, {"name", NameOf(DEFAULT_TOGGLE_KEY)}});
}

std::string KeyExample() {
    return Say(Words::KeyExample, {{"forExample", KeyForExample()}});
}

bool IsSlowSpeed(double speed) {
    return speed > 0.0 && speed < NORMAL_TIME_SCALE;
}

std::string SpeedExample() {
    return Say(Words::SpeedExample,
               {{"line", std::string(SLOW_MO_SPEED_ENTRY) + "=" + DEFAULT_SLOW_MO_SPEED_TEXT},
                {"percent", Number(DEFAULT_SLOW_MO_SPEED * 100.0)}});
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
    bool percent = false;         // a "%" follows the number: "25%", "50 %"
    bool range = false;           // "-", "to", "~" or ":" and a second number follow: "0.1-1.0"
    std::string ends[2];          // and the range's two numbers, as written
    bool wordAfter = false;       // a word that may change its meaning follows: "0.5 slower"
    bool factor = false;          // a multiplication sign before the number: "x0.5", "×0.5"
    bool words = false;           // a part of normal speed in words: "half", "a quarter"
    char letter = '\0';           // a letter in place of a digit: "O.25", "0.l5"
    char digit = '\0';            // and the digit it stands for
    std::optional<double> meant;  // the number meant; nullopt for none the plug-in can use
};

// The marks that join the two numbers of a range ("0.1-1.0", "0.1 to 1.0"), and the words after
// a speed that may change what its number means ("0.5 slower"): the player knows which speed
// is meant, and the check only asks.
constexpr std::string_view RANGE_MARKS[] = {"-", "\xE2\x80\x93" /* en dash */, "~", ":", "to "};
constexpr std::string_view WORDS_AFTER_SPEED[] = {"slower", "faster", "times"};

// The length of the range's mark that text starts with; 0 for none.
std::size_t RangeMarkLength(std::string_view text) {
    for (const std::string_view mark : RANGE_MARKS) {
        if (common::SameIgnoringCase(text.substr(0, mark.size()), mark)) {
            return mark.size();
        }
    }
    return 0;
}

// Whether text starts with one of WORDS_AFTER_SPEED, as a word of its own.
bool IsWordAfterSpeed(std::string_view text) {
    return std::any_of(std::begin(WORDS_AFTER_SPEED), std::end(WORDS_AFTER_SPEED),
                       [&](std::string_view word) {
                           return common::SameIgnoringCase(text.substr(0, word.size()), word) &&
                                  (text.size() == word.size() || !IsLetter(text[word.size()]));
                       });
}

// A percentage written out: "50 percent".
constexpr std::string_view PERCENT_WORD = "percent";

// The signs players write before a factor of normal speed ("x0.5", "×0.5", "*0.5").
constexpr std::string_view FACTOR_SIGNS[] = {"x", "X", "\xC3\x97" /* × */, "*"};

// The length of the factor's sign text starts with, and the blanks after it, where a number
// follows; 0 for none.
std::size_t FactorSignLength(std::string_view text) {
    for (const std::string_view sign : FACTOR_SIGNS) {
        if (text.starts_with(sign)) {
            std::size_t at = sign.size();
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
                ++at;
            }
            const bool number = at < text.size() && (IsDigit(text[at]) || text[at] == '.');
            return number ? at : 0;
        }
    }
    return 0;
}

// What follows the number that ends at stop in a speed's text, and what it makes of the
// number: a percentage, a range, a word that may change it, a fraction.
void ReadAfterNumber(const std::string& text, std::size_t stop, SpeedText& speed) {
    std::size_t next = stop;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
        ++next;
    }
    const std::string_view after = std::string_view(text).substr(next);
    if (after.starts_with('%') ||
        common::SameIgnoringCase(after.substr(0, PERCENT_WORD.size()), PERCENT_WORD)) {
        speed.percent = true;
        if (speed.meant) {
            speed.meant = *speed.meant / 100.0;
        }
    } else if (const std::size_t mark = RangeMarkLength(after);
               mark > 0 && NumberLength(std::string(TrimBlanks(after.substr(mark)))) > 0) {
        speed.range = true;  // which number is meant, the player knows
        speed.meant.reset();
        const std::string second(TrimBlanks(after.substr(mark)));
        speed.ends[0] = text.substr(0, stop);
        speed.ends[1] = second.substr(0, NumberLength(second));
    } else if (IsWordAfterSpeed(after)) {
        speed.wordAfter = true;
        speed.meant.reset();
    } else if (next < text.size() && text[next] == '/') {
        const std::string below = text.substr(next + 1);
        if (NumberLength(below) > 0) {
            speed.fraction = true;
            const std::optional<double> divisor = UsableSpeed(below);
            if (speed.meant && divisor && *divisor != 0.0) {
                speed.meant = *speed.meant / *divisor;
            } else {
                speed.meant.reset();
            }
        }
    }
}

// The parts of normal speed players write in words, in the game's languages, with the speed
// each means: the word alone, after "a", "an" or "one", or before " speed".
struct SpeedWord {
    std::string_view word;
    double speed;
};
constexpr SpeedWord SPEED_WORDS[] = {
    // English
    {"half", 0.5},
    {"third", 1.0 / 3},
    {"quarter", 0.25},
    {"fifth", 0.2},
    {"tenth", 0.1},
    {"three quarters", 0.75},
    {"two thirds", 2.0 / 3},
    // German
    {"halb", 0.5},
    {"halbe", 0.5},
    {"H\xC3\xA4lfte", 0.5},
    {"Drittel", 1.0 / 3},
    {"Viertel", 0.25},
    // French
    {"moiti\xC3\xA9", 0.5},
    {"demi", 0.5},
    {"tiers", 1.0 / 3},
    {"quart", 0.25},
    // Spanish, Italian, Portuguese
    {"mitad", 0.5},
    {"medio", 0.5},
    {"tercio", 1.0 / 3},
    {"cuarto", 0.25},
    {"met\xC3\xA0", 0.5},
    {"mezzo", 0.5},
    {"terzo", 1.0 / 3},
    {"quarto", 0.25},  // and Portuguese
    {"metade", 0.5},
    {"meio", 0.5},
    {"ter\xC3\xA7o", 1.0 / 3},
    // Polish, Russian
    {"po\xC5\x82owa", 0.5},
    {"p\xC3\xB3\xC5\x82", 0.5},
    {"\xC4\x87wier\xC4\x87", 0.25},
    {"\xD0\xBF\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB8\xD0\xBD\xD0\xB0", 0.5},   // половина
    {"\xD1\x82\xD1\x80\xD0\xB5\xD1\x82\xD1\x8C", 1.0 / 3},                       // треть
    {"\xD1\x87\xD0\xB5\xD1\x82\xD0\xB2\xD0\xB5\xD1\x80\xD1\x82\xD1\x8C", 0.25},  // четверть
};

// The word for speed after such a word, in the game's languages ("half speed", "halbe
// Geschwindigkeit").
constexpr std::string_view SPEED_NOUNS[] = {
    " speed",
    " Geschwindigkeit",
    " Tempo",
    " vitesse",
    " velocidad",
    " velocit\xC3\xA0",
    " velocidade",
    " pr\xC4\x99"
    "dko\xC5\x9B\xC4\x87",
    " \xD1\x81\xD0\xBA\xD0\xBE\xD1\x80\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C" /* скорость */};

// The speed a value written in words means ("half", "a quarter", "half speed"); nullopt for
// any other value.
std::optional<double> SpeedInWords(std::string_view value) {
    value = TrimBlanks(value);
    for (const std::string_view article : {"a ", "an ", "one "}) {
        if (common::SameIgnoringCase(value.substr(0, article.size()), article)) {
            value = TrimBlanks(value.substr(article.size()));
        }
    }
    for (const std::string_view noun : SPEED_NOUNS) {
        if (value.size() > noun.size() &&
            common::SameIgnoringCase(value.substr(value.size() - noun.size()), noun)) {
            value = TrimBlanks(value.substr(0, value.size() - noun.size()));
        }
    }
    for (const SpeedWord& row : SPEED_WORDS) {
        if (common::SameIgnoringCase(value, row.word)) {
            return row.speed;
        }
    }
    return std::nullopt;
}

// How the value, as read by ValueText, is written, and the speed it means: the number at its
// start, with a decimal comma taken as a point ("0,5" is 0.5), or a fraction's value ("1/2"
// is 0.5), or a percentage's ("25%" or "25 percent" is 0.25).
SpeedText ReadSpeedText(std::string_view value) {
    SpeedText speed;
    if (const std::size_t sign = FactorSignLength(value); sign > 0) {
        speed = ReadSpeedText(value.substr(sign));
        speed.factor = true;
        return speed;
    }
    if (const std::optional<LettersForDigits> read = WithLettersRead(value, false)) {
        speed = ReadSpeedText(read->text);
        speed.letter = read->letter;
        speed.digit = read->digit;
        return speed;
    }
    std::string text(value);
    std::size_t stop = NumberLength(text);  // the number's end
    if (stop == 0) {
        speed.meant = SpeedInWords(value);
        speed.words = speed.meant.has_value();
        return speed;
    }
    speed.meant = UsableSpeed(text);
    std::string_view digits = value.substr(0, stop);
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        digits.remove_prefix(1);
    }
    if (stop + 1 < text.size() && text[stop] == ',' && IsDigit(text[stop + 1]) &&
        AllDecimalDigits(digits)) {
        speed.comma = true;
        text[stop] = '.';
        speed.meant = UsableSpeed(text);
        stop = NumberLength(text);
    }
    ReadAfterNumber(text, stop, speed);
    return speed;
}

// Text a player can type as it is: printable ASCII, short enough to be quoted whole.
bool IsPlain(std::string_view text) {
    return !text.empty() && text.size() <= MAX_QUOTED_CHARS &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// The speed's value to type for what the player means: as written where that is the plain
// number, else in everyday form.
std::string SpeedValue(std::string_view written, double meant) {
    const std::string text(written);
    const bool plainNumber =
        IsPlain(written) && NumberLength(text) == text.size() && UsableSpeed(text) == meant;
    if (plainNumber) {
        return text;
    }
    // Everyday form, unless its digits give the plug-in another float than the number the
    // value starts with, where that is the speed meant (a long number written out, with
    // something after it): then the player's own digits, which give the plug-in the float the
    // line as written gives it.
    const std::string everyday = Number(meant);
    const std::string number = text.substr(0, NumberLength(text));
    const bool sameFloat = ParseSlowMoSpeed(everyday.c_str(), 0.0F) == static_cast<float>(meant);
    return !sameFloat && IsPlain(number) && UsableSpeed(number) == meant ? number : everyday;
}

// Whether the text is a key code and nothing else: hexadecimal digits, "0x" or "0X" first or
// not.
bool IsCodeText(std::string_view text) {
    if (HasHexPrefix(text)) {
        text.remove_prefix(2);
    }
    return !text.empty() && std::all_of(text.begin(), text.end(), IsHexDigit);
}

// "quotes" or "brackets": the marks around a value, as the player reads it.
std::string Marks(std::string_view value) {
    const Enclosure* marks = EnclosureOf(value);
    return Say(marks == nullptr ? Words::Quotes : marks->words);
}

// "the code of F5"; "a key's code" for a key without a name.
std::string KeyOwner(std::uint32_t code) {
    const std::string name = NameOf(code);
    return name.empty() ? Say(Words::CodeWithoutName) : Say(Words::CodeOf, {{"name", name}});
}

// What Tavrinel gets from a key code: "0, a code no key sends", "0x116, which switches the
// toggle off", "0x65, the code of Numpad 5".
std::string ReadKeyWords(std::uint32_t code) {
    if (code == 0) {
        return Say(Words::ReadNoKey);
    }
    if (code > LAST_KEY_CODE) {
        return Say(Words::ReadToggleOff, {{"code", HexCode(code)}});
    }
    return Say(Words::ReadCode,
               {{"code", HexCode(code)},
                {"owner", IsKeyCode(code) ? KeyOwner(code) : Say(Words::NoKeySends)}});
}

// What a value is checked for, written as a player may write it and Tavrinel reads it, with
// the words of any finding on it.
struct CheckedValue : ValueFacts {
    explicit CheckedValue(const ValueFacts& facts) : ValueFacts(facts) {}
    Sentence::Arguments blanks;  // the blanks of the words of its findings, each with its text
};

// The facts about a toggleKey value that its rules test.
struct CheckedKey : CheckedValue {
    using CheckedValue::CheckedValue;
    std::uint32_t code = DEFAULT_TOGGLE_KEY;  // what Tavrinel reads
    MeantKey named;                           // the key the value names, and how
    std::string_view digits;                  // the first word of read
};

// The facts about a slowMoSpeed value that its rules test.
struct CheckedSpeed : CheckedValue {
    using CheckedValue::CheckedValue;
    bool unusable = false;      // Tavrinel reads no number it can use from it
    float used = 0.0F;          // what Tavrinel uses: its number, or the default
    SpeedText written;          // how its number is written
    bool asDefault = false;     // within marks, it is the default speed Tavrinel then uses
    bool wholePercent = false;  // two digits above 1.0: maybe a percentage without "%"
};

// A rule of a value's check: when it holds, the finding it makes, with its words, and what its
// fix is: a mistake's, a question's, or none as a hint. The first rule of a setting's table that
// holds is the value's finding. Its fix is the fix plan's line for the value.
template <typename Value>
struct ValueRule {
    bool (*holds)(const Value& value);
    FindingKind kind;
    Words words;
    Applies applies = Applies::Fix;
};

// Whether the text starts with a hexadecimal digit, after a sign.
bool StartsWithHexDigit(std::string_view text) {
    if (text.starts_with('+') || text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && IsHexDigit(text[0]);
}

bool IsNamed(const CheckedKey& k, KeyForm form) {
    return k.named.form == form;
}

bool InNotation(const CheckedKey& k, std::string_view prefix) {
    return IsNamed(k, KeyForm::Notation) && common::SameIgnoringCase(k.named.prefix, prefix);
}

// A toggleKey value's rules, in the order they are tried: written otherwise than it seems
// (in quotes or brackets, with look-alike characters); a key named in a form Tavrinel does
// not read (a combination, a mouse button, a name, a Windows constant, another notation);
// a code read that no key sends or that decimal digits give; and where decimal digits may
// mean another key, a hint.
constexpr ValueRule<CheckedKey> KEY_RULES[] = {
    {[](const CheckedKey& k) { return k.inner && k.quoted; }, FindingKind::ValueInQuotes,
     Words::KeyInMarks},
    {[](const CheckedKey& k) { return k.inner.has_value(); }, FindingKind::ValueLookAlikes,
     Words::KeyInMarks},
    {[](const CheckedKey& k) { return !k.lookAlikes.empty() && k.meant && *k.meant != k.code; },
     FindingKind::ValueLookAlikes, Words::KeyLookAlikes},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Combination); },
     FindingKind::KeyCombination, Words::KeyCombination},
    {[](const CheckedKey& k) {
         return !IsNamed(k, KeyForm::None) && !common::MouseButtonName(k.named.code).empty();
     },
     FindingKind::KeyMouseButton, Words::KeyMouseButton},
    {[](const CheckedKey& k) {
         return (IsNamed(k, KeyForm::Constant) || IsNamed(k, KeyForm::Name)) && k.code == 0;
     },
     FindingKind::KeyCodeZero, Words::KeyNameReadAsCode},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Constant) || IsNamed(k, KeyForm::Name); },
     FindingKind::KeyNameReadAsCode, Words::KeyNameReadAsCode},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Letters) && k.named.letters.at == 0; },
     FindingKind::KeyOtherNotation, Words::KeyLetterO},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Letters); },
     FindingKind::KeyOtherNotation, Words::KeyLetterForDigit},
    {[](const CheckedKey& k) { return InNotation(k, "0x "); }, FindingKind::KeyOtherNotation,
     Words::KeyBlankAfter0x},
    {[](const CheckedKey& k) { return InNotation(k, "x"); }, FindingKind::KeyOtherNotation,
     Words::KeyWithout0},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Notation); },
     FindingKind::KeyOtherNotation, Words::KeyOtherNotation},
    {[](const CheckedKey& k) { return k.code == 0 && !StartsWithHexDigit(k.text); },
     FindingKind::KeyCodeZero, Words::KeyNoHexDigit},
    {[](const CheckedKey& k) { return k.code == 0; }, FindingKind::KeyCodeZero, Words::KeyReadsAs},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::None) && IsWord(k.digits); },
     FindingKind::KeyWord, Words::KeyWord},
    {[](const CheckedKey& k) { return IsNamed(k, KeyForm::Decimal); },
     FindingKind::KeyDecimalDigits, Words::KeyDecimal},
    {[](const CheckedKey& k) { return k.named.decimalDigits && !IsKeyCode(k.code); },
     FindingKind::KeyDecimalDigits, Words::KeyDecimalNoKey},
    {[](const CheckedKey& k) {
         return common::IsUnassignedKeyCode(k.code) &&
                common::SameIgnoringCase(k.text, HexCode(k.code));
     },
     FindingKind::KeyCodeUnassigned, Words::KeyNoKeySends},
    {[](const CheckedKey& k) { return common::IsUnassignedKeyCode(k.code); },
     FindingKind::KeyCodeUnassigned, Words::KeyReadsAs},
    {[](const CheckedKey& k) {
         return IsNamed(k, KeyForm::Code) && k.meant && *k.meant != k.named.code;
     },
     FindingKind::KeyOneSide, Words::KeyOneSide},
    {[](const CheckedKey& k) {
         return k.named.decimalDigits && k.named.decimal && *k.named.decimal != k.code;
     },
     FindingKind::KeyDecimalReading, Words::KeyDecimalReading, Applies::Hint},
};

// A slowMoSpeed value's rules, in the order they are tried: written otherwise than it seems
// (a speed Tavrinel cannot read that is the default anyway only a hint); written as Tavrinel does
// not read it (a comma, a fraction, a percentage); no slow speed.
constexpr ValueRule<CheckedSpeed> SPEED_RULES[] = {
    {[](const CheckedSpeed& v) { return v.inner && v.quoted && v.asDefault; },
     FindingKind::ValueInQuotes, Words::SpeedInMarksAsDefault, Applies::Hint},
    {[](const CheckedSpeed& v) { return v.inner && v.asDefault; }, FindingKind::ValueLookAlikes,
     Words::SpeedInMarksAsDefault, Applies::Hint},
    {[](const CheckedSpeed& v) { return v.inner && v.quoted; }, FindingKind::ValueInQuotes,
     Words::SpeedInMarks},
    {[](const CheckedSpeed& v) { return v.inner.has_value(); }, FindingKind::ValueLookAlikes,
     Words::SpeedInMarks},
    {[](const CheckedSpeed& v) {
         return !v.lookAlikes.empty() && v.meant && v.unusable &&
                std::bit_cast<float>(*v.meant) == v.used;
     },
     FindingKind::ValueLookAlikes, Words::SpeedLookAlikesAsDefault, Applies::Hint},
    {[](const CheckedSpeed& v) { return !v.lookAlikes.empty() && v.meant && v.unusable; },
     FindingKind::ValueLookAlikes, Words::SpeedLookAlikesUnusable},
    {[](const CheckedSpeed& v) {
         return !v.lookAlikes.empty() && v.meant && std::bit_cast<float>(*v.meant) != v.used;
     },
     FindingKind::ValueLookAlikes, Words::SpeedLookAlikes},
    {[](const CheckedSpeed& v) {
         return (v.written.factor || v.written.words || v.written.letter != '\0') && v.meant &&
                v.unusable;
     },
     FindingKind::SpeedOtherNotation, Words::SpeedOtherNotationUnusable},
    {[](const CheckedSpeed& v) {
         return (v.written.factor || v.written.letter != '\0') && v.meant;
     },
     FindingKind::SpeedOtherNotation, Words::SpeedOtherNotation},
    {[](const CheckedSpeed& v) { return v.written.comma && v.meant; }, FindingKind::SpeedWithComma,
     Words::SpeedComma},
    {[](const CheckedSpeed& v) { return v.written.comma; }, FindingKind::SpeedWithComma,
     Words::SpeedCommaNoMeaning},
    {[](const CheckedSpeed& v) { return v.written.fraction && v.meant; },
     FindingKind::SpeedFraction, Words::SpeedFraction},
    {[](const CheckedSpeed& v) { return v.written.fraction; }, FindingKind::SpeedFraction,
     Words::SpeedFractionNoMeaning},
    {[](const CheckedSpeed& v) { return v.written.percent && v.meant; }, FindingKind::SpeedPercent,
     Words::SpeedPercent},
    {[](const CheckedSpeed& v) { return v.written.percent; }, FindingKind::SpeedPercent,
     Words::SpeedPercentNoMeaning},
    {[](const CheckedSpeed& v) { return v.written.range && !v.unusable && IsSlowSpeed(v.used); },
     FindingKind::TextAfterValue, Words::SpeedRange, Applies::Question},
    {[](const CheckedSpeed& v) {
         return v.written.wordAfter && !v.unusable && IsSlowSpeed(v.used);
     },
     FindingKind::TextAfterValue, Words::SpeedWordAfter, Applies::Question},
    {[](const CheckedSpeed& v) { return v.unusable; }, FindingKind::SpeedUnusable,
     Words::SpeedUnusable},
    {[](const CheckedSpeed& v) { return v.used <= 0.0F; }, FindingKind::SpeedNotPositive,
     Words::SpeedNotPositive},
    {[](const CheckedSpeed& v) { return v.used > NORMAL_TIME_SCALE && v.wholePercent; },
     FindingKind::SpeedAboveNormal, Words::SpeedAboveNormalPercent},
    {[](const CheckedSpeed& v) { return v.used > NORMAL_TIME_SCALE; },
     FindingKind::SpeedAboveNormal, Words::SpeedAboveNormal},
    {[](const CheckedSpeed& v) { return v.used == NORMAL_TIME_SCALE; }, FindingKind::SpeedNormal,
     Words::SpeedNormal},
};

// Fills in the blanks all of a value's findings share.
void SetSharedBlanks(CheckedValue& v) {
    const std::string echo = std::string(SETTING_NAMES[v.setting]) + " \"" + Quoted(v.text) + "\"";
    v.blanks.emplace_back("echo", echo);
    v.blanks.emplace_back("lookAlikes", v.lookAlikes);
    v.blanks.emplace_back("line", v.line);
    v.blanks.emplace_back("write", Advice(v));
    v.blanks.emplace_back("marks", Marks(v.read));
    v.blanks.emplace_back("kept", v.quoted
                                      ? Say(Words::MarksKept, {{"marks", Marks(v.text)}})
                                      : Say(Words::LookAlikeMarksKept,
                                            {{"echo", echo},
                                             {"lookAlikes", v.lookAlikes},
                                             {"marks", Marks(common::AsPlayerReads(v.text))}}));
}

// Adds the finding of the first rule that holds for the value, if one does, and returns its
// words (Words::Count for none).
template <typename Value, std::size_t N>
Words ApplyRules(const ValueRule<Value> (&rules)[N], const Value& v, std::size_t line,
                 CheckResult& result) {
    for (const ValueRule<Value>& rule : rules) {
        if (!rule.holds(v)) {
            continue;
        }
        (rule.applies == Applies::Hint ? result.hints : result.findings)
            .push_back({rule.kind, rule.applies, line, Said(rule.words, v.blanks)});
        return rule.words;
    }
    return Words::Count;
}

// The questions of a speed written as a range: whether each end that is a slow speed is the
// one meant, its line to type where it is.
void AskForTheRangesEnd(const CheckedSpeed& v, std::size_t line, CheckResult& result) {
    for (const std::string& end : v.written.ends) {
        const std::optional<double> speed = UsableSpeed(end);
        if (!speed || !IsSlowSpeed(*speed)) {
            continue;
        }
        // The line a yes writes, as the fix writes a value chosen: the end as the plug-in
        // reads it, in the report's digits ("0.222222" for "0.22222222222222222").
        const std::string value = Number(ParseSlowMoSpeed(SpeedValue(end, *speed).c_str(), 0.0F));
        const float chosen = ParseSlowMoSpeed(value.c_str(), 0.0F);
        result.questions.push_back({SPEED_SETTING, line, v.text,
                                    std::string(SLOW_MO_SPEED_ENTRY) + "=" + value,
                                    std::bit_cast<std::uint32_t>(chosen)});
    }
}

void CheckKey(const MeantValue& value, CheckResult& result) {
    CheckedKey k(value.facts);
    SetSharedBlanks(k);
    k.code = k.parsed.value_or(DEFAULT_TOGGLE_KEY);
    k.named = MeantKeyOf(k.read);
    k.digits = FirstWord(k.read);
    const std::uint32_t named = k.named.code;
    const std::uint32_t decimal = k.named.decimal.value_or(0);
    const std::string decimalName = NameOf(decimal);
    const std::string decimalLine = KeyCodeLine(common::KeyMessageCode(decimal));
    const bool constant = IsNamed(k, KeyForm::Constant);
    const bool directInput = constant && k.named.constants == common::KeyConstants::DirectInput;
    const bool letters =
        IsNamed(k, KeyForm::Code) || IsNamed(k, KeyForm::Notation) || IsNamed(k, KeyForm::Letters);
    Sentence::Arguments& b = k.blanks;
    b.emplace_back("read", ReadKeyWords(k.code));
    b.emplace_back("hexadecimal", Say(Words::Hexadecimal));
    b.emplace_back("example", KeyExample());
    b.emplace_back("forExample", KeyForExample());
    b.emplace_back("what", Say(letters       ? Words::TheCode
                               : directInput ? Words::TheDirectInputConstant
                               : constant    ? Words::TheWindowsConstant
                                             : Words::TheName));
    b.emplace_back("button", std::string(common::MouseButtonName(named)));
    b.emplace_back("nameKind", Say(directInput ? Words::ADirectInputConstantsName
                                   : constant  ? Words::AWindowsConstantsName
                                               : Words::AKeysName));
    b.emplace_back("readAs", k.code == 0 ? ReadKeyWords(0)
                                         : Say(Words::NotTheKey, {{"code", HexCode(k.code)},
                                                                  {"name", NameOf(named)}}));
    b.emplace_back("prefix", std::string(k.named.prefix));
    b.emplace_back("letter", std::string(1, k.named.letters.letter));
    b.emplace_back("digit", std::string(1, k.named.letters.digit));
    b.emplace_back("letters", std::string(HexStart(k.digits)));
    b.emplace_back("digits", std::string(k.digits));
    b.emplace_back("code", HexCode(decimal));
    b.emplace_back("owner", KeyOwner(decimal));
    b.emplace_back("decimalName", decimalName.empty() ? "that" : decimalName);
    b.emplace_back("decimalWrite", WithMeaning(decimalLine, KeyWords(decimal)));
    b.emplace_back("switchOff",
                   k.code > LAST_KEY_CODE
                       ? Say(Words::SwitchOff, {{"line", KeyCodeLine(LAST_KEY_CODE + 1)}})
                       : "");
    b.emplace_back("name", NameOf(named));
    b.emplace_back("side", NameOf(k.meant.value_or(0)));
    b.emplace_back("sideCode", HexCode(k.meant.value_or(0)));
    ApplyRules(KEY_RULES, k, value.line, result);
}

void CheckSpeed(const MeantValue& value, CheckResult& result) {
    CheckedSpeed v(value.facts);
    SetSharedBlanks(v);
    v.unusable = !v.parsed;
    v.used = v.unusable ? DEFAULT_SLOW_MO_SPEED : std::bit_cast<float>(*v.parsed);
    v.written = ReadSpeedText(v.read);
    if (v.inner) {
        const std::optional<double> within = ReadSpeedText(TrimBlanks(*v.inner)).meant;
        v.asDefault = within && static_cast<float>(*within) == v.used;
    }
    v.wholePercent = v.read.size() == 2 && AllDecimalDigits(v.read) && v.read[0] != '0';
    const std::string used = Number(v.used);
    const std::string readOrNone = v.unusable ? Say(Words::CannotUse) : used;
    Sentence::Arguments& b = v.blanks;
    b.emplace_back("usesDefault",
                   Say(Words::UsesTheDefault, {{"speed", DEFAULT_SLOW_MO_SPEED_TEXT}}));
    b.emplace_back("speed", used);
    b.emplace_back("fractionRead", readOrNone);
    b.emplace_back("percentRead",
                   v.unusable ? readOrNone : Say(Words::TimesNormalSpeed, {{"speed", used}}));
    b.emplace_back("example", SpeedExample());
    b.emplace_back("percent", v.read);
    b.emplace_back("firstLine", std::string(SLOW_MO_SPEED_ENTRY) + "=" + used);
    b.emplace_back("notation", Say(v.written.factor  ? Words::AsAFactor
                                   : v.written.words ? Words::InWords
                                                     : Words::LetterForDigit,
                                   {{"letter", std::string(1, v.written.letter)},
                                    {"digit", std::string(1, v.written.digit)}}));
    b.emplace_back("percentLine", std::string(SLOW_MO_SPEED_ENTRY) + "=" + Number(v.used / 100.0));
    if (ApplyRules(SPEED_RULES, v, value.line, result) == Words::SpeedRange) {
        AskForTheRangesEnd(v, value.line, result);
    }
}

// What the player means by a toggleKey value, as read by ValueText.
void ReadKeyMeaning(std::string_view seen, ValueFacts& facts) {
    const MeantKey key = MeantKeyOf(seen);
    if (!IsUsable(key)) {
        return;
    }
    const std::uint32_t code = common::KeyMessageCode(key.code);
    facts.meant = code;
    facts.line = IsCodeText(seen) && ReadKeyCode(seen) == code
                     ? std::string(TOGGLE_KEY_ENTRY) + "=" + std::string(seen)
                     : KeyCodeLine(code);
    facts.meaning = KeyWords(key.code);
}

// What the player means by a slowMoSpeed value, as read by ValueText: the speed as the line
// to type gives it, which may round it.
void ReadSpeedMeaning(std::string_view seen, ValueFacts& facts) {
    const std::optional<double> meant = ReadSpeedText(seen).meant;
    if (!meant || !IsSlowSpeed(*meant)) {
        return;
    }
    const std::string typed = SpeedValue(seen, *meant);
    const float speed = ParseSlowMoSpeed(typed.c_str(), 0.0F);
    if (IsSlowSpeed(speed)) {
        facts.meant = std::bit_cast<Reading>(speed);
        facts.line = std::string(SLOW_MO_SPEED_ENTRY) + "=" + typed;
    }
}

}  // namespace

const SettingRow SETTING_ROWS[2] = {
    {Words::TheToggleKey,
     [](const char* value) {
         std::uint32_t key = 0;
         return ParseToggleKey(value, key) ? std::optional<Reading>(key) : std::nullopt;
     },
     DEFAULT_TOGGLE_KEY, [](Reading reading) { return HexCode(reading); },
     [](const CheckResult& result) { return result.toggleKey; },
     [](const CheckResult& result) { return result.meantToggleKey; },
     [](CheckResult& result, Reading reading) { result.meantToggleKey = reading; },
     [](const CheckResult& result) -> const Setting& { return result.key; }, ReadKeyMeaning,
     KeyExample, CheckKey},
    {Words::TheSlowSpeed,
     [](const char* value) {
         const float speed = ParseSlowMoSpeed(value, std::numeric_limits<float>::quiet_NaN());
         return std::isnan(speed) ? std::nullopt
                                  : std::optional<Reading>(std::bit_cast<Reading>(speed));
     },
     std::bit_cast<Reading>(DEFAULT_SLOW_MO_SPEED),
     [](Reading reading) { return Number(std::bit_cast<float>(reading)); },
     [](const CheckResult& result) { return std::bit_cast<Reading>(result.slowMoSpeed); },
     [](const CheckResult& result) {
         return result.meantSlowMoSpeed
                    ? std::optional<Reading>(std::bit_cast<Reading>(*result.meantSlowMoSpeed))
                    : std::nullopt;
     },
     [](CheckResult& result, Reading reading) {
         result.meantSlowMoSpeed = std::bit_cast<float>(reading);
     },
     [](const CheckResult& result) -> const Setting& { return result.speed; }, ReadSpeedMeaning,
     SpeedExample, CheckSpeed},
};

ValueFacts ReadValueFacts(std::size_t setting, std::string_view value, std::string_view note) {
    ValueFacts facts;
    facts.setting = setting;
    const SettingRow& row = SETTING_ROWS[setting];
    const std::string cleaned = CleanValue(value);
    facts.parsed = row.parse(cleaned.c_str());
    facts.text = TrimBlanks(cleaned);
    facts.read = TrimBlanks(common::AsPlayerReads(facts.text));
    facts.lookAlikes = common::LookAlikeCharacters(facts.text);
    facts.quoted = Unquoted(facts.text).has_value();
    if (const auto inner = Unquoted(facts.read)) {
        facts.inner = std::string(*inner);
    }
    row.readMeaning(ValueText(value), facts);
    std::string line = facts.line;
    if (!note.empty() && value.ends_with(note)) {
        // A note after ";" or "//", which the reader keeps: the line is typed for the value
        // without it.
        value.remove_suffix(note.size());
        ValueFacts bare;
        row.readMeaning(ValueText(value), bare);
        line = bare.line;
    }
    if (!line.empty()) {
        facts.lineReads = LineReading(setting, line);
        // The note after one blank, however many blanks or tabs stood before it: a line the
        // report can print as it is to be typed.
        const std::string_view kept = TrimBlanks(note);
        facts.line = line + (kept.empty() ? "" : " " + std::string(kept));
    } else {
        facts.line.clear();
    }
    return facts;
}

std::string MeantLine(std::size_t setting, std::string_view value) {
    ValueFacts facts;  // the meaning alone, as the player's reading asks it of many lines
    SETTING_ROWS[setting].readMeaning(ValueText(value), facts);
    return facts.line;
}

bool IsProse(std::size_t setting, std::string_view value, bool spoken) {
    const std::string text = ValueText(value);
    const std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string::npos) {
        return false;
    }
    const std::string_view rest = TrimBlanks(std::string_view(text).substr(blank));
    if (rest.empty() || rest.starts_with('#') || rest.starts_with(';') || rest.starts_with("//")) {
        return false;
    }
    const std::string whole = MeantLine(setting, text);
    if (whole.empty()) {
        return spoken;
    }
    return MeantLine(setting, std::string_view(text).substr(0, blank)) == whole;
}

std::string Advice(const ValueFacts& facts) {
    return facts.line.empty() ? SETTING_ROWS[facts.setting].example()
                              : WithMeaning(facts.line, facts.meaning);
}

void FindValueMistakes(const std::array<std::optional<MeantValue>, 2>& values,
                       CheckResult& result) {
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        if (values[k] && !values[k]->facts.text.empty()) {
            SETTING_ROWS[k].check(*values[k], result);  // an empty value is the default
        }
    }
}

}  // namespace check
