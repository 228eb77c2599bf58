#include "check/Mistakes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/KeyNames.h"
#include "common/Text.h"
#include "settings/IniFile.h"

namespace check {
namespace {

using common::HexCode;
using common::KeyCodeOfName;
using common::KeyName;
using common::Number;
using common::SameIgnoringCase;

// The player's view of the text: section lines and settings lines as a player would write
// them, with blanks, in another case, after a byte-order mark.

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A line's text up to its first NUL, split into what comes before it and the rest.
struct Shape {
    bool bom = false;        // a UTF-8 byte-order mark starts it (the file's first line only)
    std::size_t indent = 0;  // blanks before the text
    std::string_view text;   // the rest
};

Shape ShapeOf(const Line& line, bool firstLine) {
    Shape shape;
    std::string_view text = line.content.substr(0, line.content.find('\0'));
    if (firstLine && text.starts_with(UTF8_BOM)) {
        shape.bom = true;
        text.remove_prefix(UTF8_BOM.size());
    }
    while (shape.indent < text.size() && IsBlank(text[shape.indent])) {
        ++shape.indent;
    }
    shape.text = text.substr(shape.indent);
    return shape;
}

// A line a player means as a section line: it starts with "[" after any blanks.
struct SectionLine {
    std::string_view name;  // between "[" and "]", without blanks around it
    bool exactForm;         // "[", the name, "]" and nothing else: no blanks anywhere
};

std::optional<SectionLine> AsSectionLine(const Shape& shape) {
    if (!shape.text.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = shape.text.find(']');
    const std::string_view inner =
        shape.text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    const std::string_view name = TrimBlanks(inner);
    const bool exactForm = shape.indent == 0 && close != std::string_view::npos &&
                           inner.size() == name.size() && close + 1 == shape.text.size();
    return SectionLine{name, exactForm};
}

// A line a player means as a setting of one of the two keys: after any blanks, the key in
// any case, any blanks, then "=".
struct KeyLine {
    std::size_t key;           // index into KNOWN_KEYS
    std::string_view written;  // from the key to the "=", as written
    std::string_view name;     // the key as written
    bool blankBeforeEquals;
    std::string_view value;  // what follows the "="
};

std::optional<KeyLine> AsKeyLine(const Shape& shape) {
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        const std::size_t length = std::strlen(KNOWN_KEYS[k]);
        if (shape.text.size() <= length ||
            !SameIgnoringCase(shape.text.substr(0, length), KNOWN_KEYS[k])) {
            continue;
        }
        std::size_t equals = length;
        while (equals < shape.text.size() &&
               (shape.text[equals] == ' ' || shape.text[equals] == '\t')) {
            ++equals;
        }
        if (equals < shape.text.size() && shape.text[equals] == '=') {
            return KeyLine{k, shape.text.substr(0, equals + 1), shape.text.substr(0, length),
                           equals > length, shape.text.substr(equals + 1)};
        }
    }
    return std::nullopt;
}

// "line 3" for the line of index 2.
std::string LineWord(std::size_t index) {
    return "line " + std::to_string(index + 1);
}

// "0x59 for Y": the default key, as an example of a key code.
std::string DefaultKeyExample() {
    const std::uint32_t key = DEFAULT_TOGGLE_KEY;
    return HexCode(key) + " for " + std::string(KeyName(key));
}

// The setting as it should be written: the key, "=" and the value without comment or blanks.
std::string Corrected(const KeyLine& line) {
    return std::string(KNOWN_KEYS[line.key]) + "=" + Quoted(TrimBlanks(CleanValue(line.value)));
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllDecimalDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Classifies every line as a player means it, then looks at each line, at the entries the
// reader finds, and at the values it delivers.
class MistakeFinder {
  public:
    MistakeFinder(const std::vector<Line>& lines, const ReaderModel& model, CheckResult& result)
        : lines_(lines), model_(model), result_(result) {}

    void FindAll() {
        Classify();
        if (!lines_.empty() && (lines_[0].content.starts_with("\xFF\xFE") ||
                                lines_[0].content.starts_with("\xFE\xFF"))) {
            utf16_ = true;
            Add(FindingKind::Utf16File, 0,
                "the file is saved as Unicode (UTF-16), which Tavrinel cannot read: save it as "
                "UTF-8 or ANSI.");
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            CheckLine(i);
        }
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const std::vector<std::size_t>& entries = model_.entries[k];
            for (std::size_t n = 1; n < entries.size(); ++n) {
                Add(FindingKind::KeyGivenTwice, entries[n],
                    std::string(KNOWN_KEYS[k]) +
                        " is given a second time, and Tavrinel uses only the first, on " +
                        LineWord(entries[0]) + ": delete the one you do not want.");
            }
        }
        CheckKeyValue();
        CheckSpeedValue();
        const auto order = [](const Finding& a, const Finding& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.line < b.line;
        };
        std::stable_sort(result_.findings.begin(), result_.findings.end(), order);
    }

  private:
    // What each line is to a player, and whether it lies in a section they mean as
    // [TavrinelSettings] (or in the body the reader reads).
    void Classify() {
        shapes_.resize(lines_.size());
        sections_.resize(lines_.size());
        keys_.resize(lines_.size());
        inSection_.assign(lines_.size(), false);
        bool inPlayerSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            shapes_[i] = ShapeOf(lines_[i], i == 0);
            sections_[i] = AsSectionLine(shapes_[i]);
            if (sections_[i]) {
                inPlayerSection = SameIgnoringCase(sections_[i]->name, SETTINGS_SECTION);
                tavrinelSectionLine_ = tavrinelSectionLine_ || inPlayerSection;
                continue;
            }
            keys_[i] = AsKeyLine(shapes_[i]);
            const bool inBody = model_.header != NO_LINE && i > model_.header && i < model_.bodyEnd;
            inSection_[i] = inPlayerSection || inBody;
        }
        // The next settings line after each line in the same section, for the empty lines.
        nextKeyLine_.assign(lines_.size() + 1, NO_LINE);
        for (std::size_t i = lines_.size(); i-- > 0;) {
            nextKeyLine_[i] = sections_[i] ? NO_LINE : keys_[i] ? i : nextKeyLine_[i + 1];
        }
    }

    void CheckLine(std::size_t i) {
        const Line& line = lines_[i];
        if (sections_[i]) {
            CheckSectionLine(i);
        } else if (keys_[i]) {
            CheckKeyLine(i);
        }
        if (inSection_[i] && line.content.empty() && line.ended && nextKeyLine_[i + 1] != NO_LINE) {
            const std::size_t hidden = nextKeyLine_[i + 1];
            Add(FindingKind::EmptyLineInSection, i,
                "this empty line ends the section for Tavrinel, so it does not read " +
                    std::string(KNOWN_KEYS[keys_[hidden]->key]) + " on " + LineWord(hidden) +
                    ": delete the empty line.");
        }
        const std::size_t maxRead = static_cast<std::size_t>(INI_MAX_READ_CHARS);
        if (inSection_[i] && CleanValue(line.content).size() > maxRead) {
            Add(FindingKind::LineTooLong, i,
                "the line has " + std::to_string(line.content.size()) +
                    " characters, and Tavrinel reads only the first " + std::to_string(maxRead) +
                    " of a line: shorten it (only a comment may run past them).");
        }
        if (!utf16_ && line.content.find('\0') != std::string_view::npos) {
            Add(FindingKind::NulBytes, i,
                "the line holds NUL bytes (code 0), which hide what follows them from Tavrinel: "
                "retype the line in a plain text editor.");
        }
    }

    void CheckSectionLine(std::size_t i) {
        const SectionLine& section = *sections_[i];
        if (i == model_.header || !SameIgnoringCase(section.name, SETTINGS_SECTION)) {
            return;
        }
        if (FirstRead(lines_[i]) == HeaderText()) {
            Add(FindingKind::SecondSection, i,
                "Tavrinel reads only the first [TavrinelSettings] section, on " +
                    LineWord(model_.header) + ", and ignores this one: move its settings there.");
            return;
        }
        if (shapes_[i].bom) {
            Add(FindingKind::SectionAfterByteOrderMark, i,
                "the file starts with a byte-order mark, which hides this section line from "
                "Tavrinel: save the file as UTF-8 without BOM, or as ANSI.");
        }
        if (section.name != SETTINGS_SECTION) {
            Add(FindingKind::SectionCase, i,
                "Tavrinel does not see the section line [" + Quoted(section.name) +
                    "], as its case differs: write [TavrinelSettings].");
        }
        if (!section.exactForm) {
            Add(FindingKind::SectionWithBlanks, i,
                "Tavrinel does not see this section line because of the blanks or other text on "
                "it: write [TavrinelSettings] alone on the line.");
        }
    }

    void CheckKeyLine(std::size_t i) {
        const KeyLine& key = *keys_[i];
        const std::string name = KNOWN_KEYS[key.key];
        if (!inSection_[i]) {
            Add(FindingKind::KeyOutsideSection, i,
                tavrinelSectionLine_
                    ? name +
                          " stands outside the [TavrinelSettings] section, so Tavrinel ignores "
                          "it: move it under the [TavrinelSettings] line."
                    : "the file has no [TavrinelSettings] section line, so Tavrinel ignores " +
                          name + ": put [TavrinelSettings] on a line of its own above it.");
            return;
        }
        if (key.blankBeforeEquals) {
            Add(FindingKind::KeyBlankBeforeEquals, i,
                "Tavrinel skips \"" + Quoted(key.written) +
                    "\" because of the blank before \"=\": write it as " + Corrected(key) + ".");
        }
        if (key.name != name) {
            Add(FindingKind::KeyCase, i,
                "Tavrinel skips " + Quoted(key.name) + " because it differs in case from " + name +
                    ": write it as " + Corrected(key) + ".");
        }
        if (shapes_[i].indent > 0 || shapes_[i].bom) {
            Add(FindingKind::KeyIndented, i,
                "Tavrinel skips " + name + " here because blanks come before it: write it as " +
                    Corrected(key) + " at the very start of the line.");
        }
    }

    void CheckKeyValue() {
        const Setting& key = result_.key;
        if (key.origin != Origin::Line) {
            return;
        }
        const std::size_t i = key.line - 1;
        const std::string_view text = TrimBlanks(key.text);
        const std::uint32_t code = result_.toggleKey;
        std::uint32_t named = 0;
        const bool isName = KeyCodeOfName(text, named);
        if (code == 0) {
            std::string_view digits = text;
            if (digits.starts_with('+') || digits.starts_with('-')) {
                digits.remove_prefix(1);
            }
            const bool noDigit = digits.empty() || !IsHexDigit(digits[0]);
            Add(FindingKind::KeyCodeZero, i,
                noDigit ? "toggleKey \"" + Quoted(text) +
                              "\" has no hexadecimal digit at its start, so it reads as 0, a code "
                              "no key sends: write the key's code, " +
                              (isName ? HexCode(named) + " for " + std::string(KeyName(named))
                                      : "such as " + DefaultKeyExample()) +
                              "."
                        : "toggleKey reads as 0, a code no key sends: write the key's code, " +
                              ("such as " + DefaultKeyExample()) + ".");
        } else if (AllDecimalDigits(text)) {
            result_.hints.push_back({FindingKind::KeyDigitsAreHex, key.line,
                                     "toggleKey " + Quoted(text) +
                                         " is read as hexadecimal, giving " + DescribeKey(code) +
                                         ", not as the decimal number " + Quoted(text) + "."});
        } else if (isName && !HasHexPrefix(text) && named != code) {
            Add(FindingKind::KeyNameReadAsCode, i,
                "toggleKey \"" + Quoted(text) + "\" is read as the hexadecimal code " +
                    HexCode(code) + ", not as the " + std::string(KeyName(named)) + " key: write " +
                    HexCode(named) + " for " + std::string(KeyName(named)) + ".");
        }
    }

    void CheckSpeedValue() {
        const Setting& speed = result_.speed;
        if (speed.origin != Origin::Line && speed.origin != Origin::Unusable) {
            return;
        }
        const std::size_t i = speed.line - 1;
        const std::string text(TrimBlanks(speed.text));
        const std::string example = "such as " + std::string(DEFAULT_SLOW_MO_SPEED_TEXT);
        char* end = nullptr;
        std::strtof(text.c_str(), &end);
        const std::size_t stop = static_cast<std::size_t>(end - text.c_str());
        if (stop + 1 < text.size() && text[stop] == ',' && text[stop + 1] >= '0' &&
            text[stop + 1] <= '9') {
            std::string point = text;
            point[stop] = '.';
            Add(FindingKind::SpeedWithComma, i,
                "slowMoSpeed \"" + Quoted(text) + "\" has a comma, so Tavrinel reads it as " +
                    Number(result_.slowMoSpeed) + ": write " + Quoted(point) + " with a point.");
        } else if (speed.origin == Origin::Unusable) {
            Add(FindingKind::SpeedUnusable, i,
                "slowMoSpeed \"" + Quoted(text) +
                    "\" is no number Tavrinel can use, so it takes the default " +
                    DEFAULT_SLOW_MO_SPEED_TEXT + ": write a decimal number " + example + ".");
        } else if (result_.slowMoSpeed <= 0.0F) {
            Add(FindingKind::SpeedNotPositive, i,
                "slowMoSpeed \"" + Quoted(text) +
                    "\" is 0 or below, which gives the game no usable speed: write a number "
                    "above 0 and at most 1.0, " +
                    example + ".");
        } else if (result_.slowMoSpeed > 1.0F) {
            Add(FindingKind::SpeedAboveNormal, i,
                "slowMoSpeed \"" + Quoted(text) +
                    "\" is above 1.0, so slow motion would run the game faster than normal: "
                    "write a number above 0 and at most 1.0, " +
                    example + ".");
        }
    }

    void Add(FindingKind kind, std::size_t index, std::string text) {
        result_.findings.push_back({kind, index + 1, std::move(text)});
    }

    const std::vector<Line>& lines_;
    const ReaderModel& model_;
    CheckResult& result_;
    std::vector<Shape> shapes_;
    std::vector<std::optional<SectionLine>> sections_;
    std::vector<std::optional<KeyLine>> keys_;
    std::vector<bool> inSection_;           // the line lies in a [TavrinelSettings] section
    std::vector<std::size_t> nextKeyLine_;  // the next settings line in the same section
    bool tavrinelSectionLine_ = false;      // some line is meant as [TavrinelSettings]
    bool utf16_ = false;                    // the file is UTF-16: its NUL bytes are no mistake
};

}  // namespace

void FindMistakes(const std::vector<Line>& lines, const ReaderModel& model, CheckResult& result) {
    MistakeFinder(lines, model, result).FindAll();
}

}  // namespace check
