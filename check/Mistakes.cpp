#include "check/Mistakes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check/Values.h"
#include "common/Text.h"
#include "common/TextMode.h"
#include "settings/IniFile.h"

namespace check {
namespace {

using common::SameIgnoringCase;

// The player's view of the text: section lines and settings lines as a player would write
// them, with blanks, in another case, after a byte-order mark; and lines as an editor shows
// them, where a carriage return alone also ends a line.

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr char CARRIAGE_RETURN = '\r';

// How the report speaks of a byte-order mark, and what to save the file as instead.
constexpr const char* SAVE_WITHOUT_BOM =
    "save the file as ANSI, or as UTF-8 without BOM (in Notepad, \"UTF-8\", not \"UTF-8 with "
    "BOM\")";

// How to give a file Windows line ends.
constexpr const char* SAVE_WITH_WINDOWS_LINE_ENDS =
    "save the file with Windows line ends (CR LF), for example in Notepad++ with "
    "\"Edit > EOL Conversion > Windows (CR LF)\"";

// How the report speaks of a Ctrl-Z character.
constexpr const char* CTRL_Z_CHARACTER =
    "a Ctrl-Z character (code 26, which old DOS programs put at a file's end and most editors "
    "do not show)";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The start of a line as an editor shows it, split into what comes before its text and the
// text: up to the first NUL (which hides the rest from the reader) or carriage return (which
// ends the line in an editor).
struct Shape {
    bool bom = false;        // a UTF-8 byte-order mark starts it (the file's first line only)
    std::size_t indent = 0;  // blanks before the text
    std::string_view text;   // the rest
};

Shape ShapeOf(std::string_view text, bool firstLine) {
    Shape shape;
    text = text.substr(0, text.find_first_of(std::string_view("\0\r", 2)));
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
    std::string_view rest;  // what follows the "]"
};

std::optional<SectionLine> AsSectionLine(const Shape& shape) {
    if (!shape.text.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = shape.text.find(']');
    const std::string_view inner =
        shape.text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    const std::string_view name = common::TrimBlanks(inner);
    const bool exactForm = shape.indent == 0 && close != std::string_view::npos &&
                           inner.size() == name.size() && close + 1 == shape.text.size();
    const std::string_view rest =
        close == std::string_view::npos ? std::string_view() : shape.text.substr(close + 1);
    return SectionLine{name, exactForm, rest};
}

bool IsTavrinelSection(const std::optional<SectionLine>& section) {
    return section && SameIgnoringCase(section->name, SETTINGS_SECTION);
}

// Where text starting at start holds one of the two keys, in any case, then any blanks and
// "=": the key's index into KNOWN_KEYS and the position just past the "="; nullopt for none.
struct KeyAt {
    std::size_t key;
    std::size_t afterEquals;
};

std::optional<KeyAt> KeyAtStart(std::string_view text) {
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        const std::size_t length = std::strlen(KNOWN_KEYS[k]);
        if (text.size() <= length || !SameIgnoringCase(text.substr(0, length), KNOWN_KEYS[k])) {
            continue;
        }
        std::size_t equals = length;
        while (equals < text.size() && (text[equals] == ' ' || text[equals] == '\t')) {
            ++equals;
        }
        if (equals < text.size() && text[equals] == '=') {
            return KeyAt{k, equals + 1};
        }
    }
    return std::nullopt;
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
    const std::optional<KeyAt> at = KeyAtStart(shape.text);
    if (!at) {
        return std::nullopt;
    }
    const std::size_t length = std::strlen(KNOWN_KEYS[at->key]);
    return KeyLine{at->key, shape.text.substr(0, at->afterEquals), shape.text.substr(0, length),
                   at->afterEquals > length + 1, shape.text.substr(at->afterEquals)};
}

// A setting written after other text on the same line: its key and its value.
struct LaterSetting {
    std::size_t key;
    std::string_view value;
};

// The settings that text holds after its start, each starting at a blank or comma (or at
// text's very start where atStart), up to a comment ("#", or ";" as other INI files have it).
std::vector<LaterSetting> SettingsIn(std::string_view text, bool atStart) {
    text = text.substr(0, text.find('#'));
    // A ";" starts a comment, as in other programs' INI files, unless a setting follows it:
    // "toggleKey=0x54;slowMoSpeed=0.5".
    for (std::size_t semicolon = text.find(';'); semicolon != std::string_view::npos;
         semicolon = text.find(';', semicolon + 1)) {
        if (!KeyAtStart(common::TrimBlanks(text.substr(semicolon + 1)))) {
            text = text.substr(0, semicolon);
            break;
        }
    }
    std::vector<LaterSetting> settings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = i == 0 ? atStart
                                   : text[i - 1] == ' ' || text[i - 1] == '\t' ||
                                         text[i - 1] == ',' || text[i - 1] == ';';
        const std::optional<KeyAt> at = starts ? KeyAtStart(text.substr(i)) : std::nullopt;
        if (!at) {
            continue;
        }
        if (!settings.empty()) {
            std::string_view& previous = settings.back().value;
            previous =
                previous.substr(0, i - static_cast<std::size_t>(previous.data() - text.data()));
        }
        settings.push_back({at->key, text.substr(i + at->afterEquals)});
        i += at->afterEquals - 1;
    }
    for (LaterSetting& setting : settings) {
        setting.value = common::TrimBlanks(setting.value);
        while (setting.value.ends_with(',') || setting.value.ends_with(';')) {
            setting.value.remove_suffix(1);
            setting.value = common::TrimBlanks(setting.value);
        }
    }
    return settings;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

// "line 3" for the line of index 2.
std::string LineWord(std::size_t index) {
    return "line " + std::to_string(index + 1);
}

// Blanks by name: "the blank", "the blanks", "the tab", "the tabs".
std::string BlanksByName(std::string_view blanks) {
    const std::string word = blanks.find(' ') == std::string_view::npos ? "tab" : "blank";
    return "the " + word + (blanks.size() > 1 ? "s" : "");
}

// Classifies every line as a player means it, then looks at each line, at the entries the
// reader finds, and at the values it delivers.
class MistakeFinder {
  public:
    MistakeFinder(std::string_view bytes, const std::vector<Line>& lines, const ReaderModel& model,
                  CheckResult& result)
        : bytes_(bytes), lines_(lines), model_(model), result_(result) {}

    void FindAll() {
        Classify();
        if (!lines_.empty() && (lines_[0].content.starts_with("\xFF\xFE") ||
                                lines_[0].content.starts_with("\xFE\xFF"))) {
            utf16_ = true;
            Add(FindingKind::Utf16File, 0,
                "the file is saved as Unicode (UTF-16, with two bytes for every letter), which "
                "Tavrinel cannot read: " +
                    std::string(SAVE_WITHOUT_BOM) + ".");
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            CheckLine(i);
        }
        CheckLineEnds();
        CheckCtrlZ();
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const std::vector<std::size_t>& entries = model_.entries[k];
            for (std::size_t n = 1; n < entries.size(); ++n) {
                Add(FindingKind::KeyGivenTwice, entries[n],
                    std::string(KNOWN_KEYS[k]) +
                        " is given a second time, and Tavrinel uses only the first, on " +
                        LineWord(entries[0]) + ": delete the one you do not want.");
            }
        }
        bool cut[2] = {CheckCut(KEY_SETTING), CheckCut(SPEED_SETTING)};
        FindValueMistakes(result_, cut);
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
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            shapes_[i] = ShapeOf(lines_[i].content, i == 0);
            sections_[i] = AsSectionLine(shapes_[i]);
            if (sections_[i]) {
                inPlayerSection_ = IsTavrinelSection(sections_[i]);
                tavrinelSectionLine_ = tavrinelSectionLine_ || inPlayerSection_;
                continue;
            }
            keys_[i] = AsKeyLine(shapes_[i]);
            const bool inBody = model_.header != NO_LINE && i > model_.header && i < model_.bodyEnd;
            inSection_[i] = inPlayerSection_ || inBody;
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
        if (!utf16_ && line.content.find('\0') != std::string_view::npos) {
            Add(FindingKind::NulBytes, i,
                "the line holds NUL bytes (invisible characters of code 0, left by some broken "
                "editors), which hide what follows them from Tavrinel: retype the line in a "
                "plain text editor.");
        }
    }

    void CheckSectionLine(std::size_t i) {
        const SectionLine& section = *sections_[i];
        if (i == model_.header || !IsTavrinelSection(sections_[i])) {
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
                "the file starts with a byte-order mark (three invisible bytes that some editors "
                "put first in a file), which hides this section line from Tavrinel: " +
                    std::string(SAVE_WITHOUT_BOM) + ".");
        }
        if (section.name != SETTINGS_SECTION) {
            Add(FindingKind::SectionCase, i,
                "Tavrinel does not see the section line [" + Quoted(section.name) +
                    "], as its case differs: write [TavrinelSettings].");
        }
        if (section.exactForm) {
            return;  // but for what follows a carriage return: CheckLineEnds
        }
        const std::vector<LaterSetting> settings = SettingsIn(section.rest, true);
        if (settings.empty()) {
            Add(FindingKind::SectionWithBlanks, i,
                "Tavrinel does not see this section line because of the blanks or other text on "
                "it: write [TavrinelSettings] alone on the line.");
            return;
        }
        std::vector<std::string> typed{"[" + std::string(SETTINGS_SECTION) + "]"};
        for (const LaterSetting& setting : settings) {
            typed.push_back(SettingAsWritten(setting.key, setting.value));
        }
        Add(FindingKind::SettingsOnOneLine, i,
            "Tavrinel does not see this section line, as settings stand on it too: write " +
                Listed(typed) + " each on a line of its own.");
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
        const std::string corrected = SettingAsWritten(key.key, key.value);
        if (key.blankBeforeEquals) {
            Add(FindingKind::KeyBlankBeforeEquals, i,
                "Tavrinel skips \"" + Quoted(key.written) + "\" because of " +
                    BlanksByName(key.written.substr(key.name.size(),
                                                    key.written.size() - key.name.size() - 1)) +
                    " before \"=\": write it as " + corrected + ".");
        }
        if (key.name != name) {
            Add(FindingKind::KeyCase, i,
                "Tavrinel skips " + Quoted(key.name) + " because it differs in case from " + name +
                    ": write it as " + corrected + ".");
        }
        if (shapes_[i].indent > 0 || shapes_[i].bom) {
            Add(FindingKind::KeyIndented, i,
                "Tavrinel skips " + name + " here because blanks come before it: write it as " +
                    corrected + " at the very start of the line.");
        }
        const std::string value = CleanValue(key.value);
        std::vector<LaterSetting> later = SettingsIn(value, false);
        std::erase_if(later, [&](const LaterSetting& setting) { return setting.key == key.key; });
        if (!later.empty()) {
            std::vector<std::string> names;
            std::vector<std::string> typed;
            for (const LaterSetting& setting : later) {
                names.push_back(KNOWN_KEYS[setting.key]);
                typed.push_back(SettingAsWritten(setting.key, setting.value));
            }
            const bool one = later.size() == 1;
            Add(FindingKind::SettingsOnOneLine, i,
                Listed(names) + (one ? " stands" : " stand") + " on the same line as " + name +
                    ", and Tavrinel reads only one setting on a line: put " + Listed(typed) +
                    (one ? " on a line of its own." : " each on a line of its own."));
        }
    }

    // A carriage return that ends a line in an editor but not for the reader: alone (as old
    // Mac editors end lines) or a second one before a line feed. A mistake where it hides a
    // section line or a setting; one finding for the file, as one save mends every line.
    void CheckLineEnds() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view content = lines_[i].content;
            const std::size_t cr = content.find(CARRIAGE_RETURN);
            if (cr == std::string_view::npos || utf16_) {
                continue;
            }
            std::string hidden;
            if (IsTavrinelSection(sections_[i]) && sections_[i]->exactForm && i != model_.header) {
                hidden = "the section line";
            }
            bool inSection = inSection_[i] || IsTavrinelSection(sections_[i]);
            for (std::size_t start = cr + 1; hidden.empty() && start < content.size();) {
                const Shape piece = ShapeOf(content.substr(start), false);
                const std::optional<SectionLine> section = AsSectionLine(piece);
                const std::optional<KeyLine> key = section ? std::nullopt : AsKeyLine(piece);
                inSection = section ? IsTavrinelSection(section) : inSection;
                if (IsTavrinelSection(section)) {
                    hidden = "the section line";
                } else if (key && inSection) {
                    hidden = KNOWN_KEYS[key->key];
                }
                const std::size_t next = content.find(CARRIAGE_RETURN, start);
                start = next == std::string_view::npos ? content.size() : next + 1;
            }
            if (hidden.empty()) {
                continue;
            }
            const bool doubled = cr + 1 == content.size() && lines_[i].ended;
            Add(FindingKind::LineEnds, i,
                doubled ? "each line of this file ends in an extra carriage return (an invisible "
                          "character: CR CR LF where Windows has CR LF), so Tavrinel does not "
                          "see " +
                              hidden + ": " + SAVE_WITH_WINDOWS_LINE_ENDS +
                              ", then delete the empty lines this leaves between the lines."
                        : "lines of this file end in a carriage return alone (CR, as old Mac "
                          "editors save them), which Windows does not take as a line end, so "
                          "Tavrinel does not see " +
                              hidden + ": " + SAVE_WITH_WINDOWS_LINE_ENDS + ".");
            return;
        }
    }

    // A Ctrl-Z ends the text for the reader: a mistake where a section line or a setting
    // follows it, a hint where other text does.
    void CheckCtrlZ() {
        const std::size_t end = bytes_.find(common::TEXT_MODE_END);
        if (end == std::string_view::npos || utf16_) {
            return;
        }
        // The line the Ctrl-Z is on: the last line, or a line after the last line feed.
        const std::size_t line = lines_.empty()        ? 0
                                 : lines_.back().ended ? lines_.size()
                                                       : lines_.size() - 1;
        std::string after(bytes_.substr(end + 1));
        std::erase(after, common::TEXT_MODE_END);
        const std::string text = common::TranslateTextMode(after);
        const std::vector<Line> hiddenLines = SplitLines(text);
        std::vector<std::string> hidden;
        bool anyText = false;
        bool inSection = inPlayerSection_;
        for (std::size_t j = 0; j < hiddenLines.size(); ++j) {
            const Shape shape = ShapeOf(hiddenLines[j].content, false);
            const std::optional<SectionLine> section = AsSectionLine(shape);
            const std::optional<KeyLine> key = section ? std::nullopt : AsKeyLine(shape);
            anyText = anyText || !shape.text.empty();
            inSection = section ? IsTavrinelSection(section) : inSection;
            if (IsTavrinelSection(section)) {
                hidden.push_back("the section line on " + LineWord(line + j));
            } else if (key && inSection) {
                hidden.push_back(std::string(KNOWN_KEYS[key->key]) + " on " + LineWord(line + j));
            }
        }
        const std::string_view before = line < lines_.size() ? lines_[line].content : "";
        const bool looksEmpty =
            common::TrimBlanks(before).empty() &&
            (hiddenLines.empty() || common::TrimBlanks(hiddenLines[0].content).empty());
        const std::string mend = looksEmpty ? "delete this line, which looks empty"
                                            : "retype this line in a plain text editor";
        if (!hidden.empty()) {
            Add(FindingKind::HiddenByCtrlZ, line,
                "this line holds " + std::string(CTRL_Z_CHARACTER) +
                    ", which ends the file for Tavrinel, so it does not see " + Listed(hidden) +
                    ": " + mend + ".");
        } else if (anyText) {
            result_.hints.push_back(
                {FindingKind::TextAfterCtrlZ, line + 1,
                 "this line holds " + std::string(CTRL_Z_CHARACTER) +
                     ", which ends the file for Tavrinel; nothing after it is a setting, but a "
                     "setting added there would be unseen: " +
                     mend + "."});
        }
    }

    // A line longer than the reader's read: only its start counts, which is a mistake where
    // the cut changes the value the plug-in uses. Returns whether it does.
    bool CheckCut(std::size_t k) {
        if (model_.entries[k].empty()) {
            return false;
        }
        const std::size_t i = model_.entries[k].front();
        const std::size_t maxRead = static_cast<std::size_t>(INI_MAX_READ_CHARS);
        const std::string_view content = lines_[i].content;
        if (content.size() <= maxRead) {
            return false;
        }
        const std::string_view value =
            content.substr(0, content.find('\0')).substr(std::strlen(KNOWN_KEYS[k]) + 1);
        if (SameValueAsUsed(k, value, result_)) {
            return false;
        }
        Add(FindingKind::LineTooLong, i,
            "the line has " + std::to_string(content.size()) +
                " characters, and Tavrinel reads only the first " + std::to_string(maxRead) +
                ", so it reads " + KNOWN_KEYS[k] + " as " + ValueUsed(k, result_) + ", not " +
                ValueRead(k, value) + ": shorten the line: write " + SettingAsMeant(k, value) +
                ".");
        return true;
    }

    void Add(FindingKind kind, std::size_t index, std::string text) {
        result_.findings.push_back({kind, index + 1, std::move(text)});
    }

    std::string_view bytes_;
    const std::vector<Line>& lines_;
    const ReaderModel& model_;
    CheckResult& result_;
    std::vector<Shape> shapes_;
    std::vector<std::optional<SectionLine>> sections_;
    std::vector<std::optional<KeyLine>> keys_;
    std::vector<bool> inSection_;           // the line lies in a [TavrinelSettings] section
    std::vector<std::size_t> nextKeyLine_;  // the next settings line in the same section
    bool tavrinelSectionLine_ = false;      // some line is meant as [TavrinelSettings]
    bool inPlayerSection_ = false;          // the last section line is meant as [TavrinelSettings]
    bool utf16_ = false;                    // the file is UTF-16: its NUL bytes are no mistake
};

}  // namespace

void FindMistakes(std::string_view bytes, const std::vector<Line>& lines, const ReaderModel& model,
                  CheckResult& result) {
    MistakeFinder(bytes, lines, model, result).FindAll();
}

}  // namespace check
