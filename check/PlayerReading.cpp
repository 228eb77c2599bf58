#include "check/PlayerReading.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "check/Values.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "settings/IniFile.h"

namespace check {

std::string_view NoteMark(std::string_view text) {
    for (const std::string_view mark : {"#", ";", "//", "--"}) {
        if (text.starts_with(mark)) {
            return mark;
        }
    }
    return {};
}
namespace {

using common::IsDigit;
using common::IsLetter;
using common::SameIgnoringCase;

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Whether a line is a note by its first characters, as INI files and scripts mark one.
bool IsNoteLine(std::string_view text) {
    return !NoteMark(text).empty();
}

// The letters of a name as a player's eye compares them: in lower case, without the "_", "-"
// and blanks players put between its words.
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name) {
        if (IsLetter(c)) {
            folded += common::Lower(c);
        }
    }
    return folded;
}

// How far a name may be from a setting's and still be taken for it: a letter or two wrong,
// dropped, doubled or swapped.
constexpr std::size_t MAX_NAME_EDITS = 2;
// Shorter folded names are words of their own ("key", "speed"), never a setting's name.
constexpr std::size_t MIN_NAME_LETTERS = 7;
// Longest name, as written, that may be a setting's: the longest one with blanks and a few
// letters too many.
constexpr std::size_t MAX_NAME_CHARS = 24;

// The edits (a letter changed, added, dropped, or two neighbours swapped) that turn a into b,
// counted row by row of a's letters: the row before the last, the last, and this one.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> twoBack(b.size() + 1);
    std::vector<std::size_t> back(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        back[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({back[j] + 1, row[j - 1] + 1, back[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], twoBack[j - 2] + 1);
            }
        }
        std::swap(twoBack, back);
        std::swap(back, row);
    }
    return back[b.size()];
}

// The names players give each setting, folded: its own, and the long form of "slowMo".
constexpr std::array<std::array<std::string_view, 2>, 2> FOLDED_NAMES = {{
    {"togglekey", "togglekey"},
    {"slowmospeed", "slowmotionspeed"},
}};

// Other words players use for each setting, folded: a line named so may be meant as it, a
// guess.
constexpr std::array<std::array<std::string_view, 4>, 2> PLAYERS_WORDS = {{
    {"hotkey", "key", "keybind", "slowmokey"},
    {"speed", "timescale", "slowspeed", "slowmo"},
}};

// The setting a name stands for, and how many edits away (a word of PLAYERS_WORDS counts as
// more than any name a letter or two off); nullopt for none.
struct NamedSetting {
    std::size_t setting;
    std::size_t edits;
};
constexpr std::size_t PLAYERS_WORD_EDITS = MAX_NAME_EDITS + 1;
std::optional<NamedSetting> SettingNamed(std::string_view name) {
    const std::string folded = Folded(name);
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        if (std::find(PLAYERS_WORDS[k].begin(), PLAYERS_WORDS[k].end(), folded) !=
            PLAYERS_WORDS[k].end()) {
            return NamedSetting{k, PLAYERS_WORD_EDITS};
        }
    }
    if (folded.size() < MIN_NAME_LETTERS) {
        return std::nullopt;
    }
    std::optional<NamedSetting> best;
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        for (std::string_view known : FOLDED_NAMES[k]) {
            if (std::max(folded.size(), known.size()) - std::min(folded.size(), known.size()) >
                MAX_NAME_EDITS) {
                continue;  // more letters apart than edits allowed
            }
            const std::size_t edits = EditDistance(folded, known);
            if (edits <= MAX_NAME_EDITS && (!best || edits < best->edits)) {
                best = NamedSetting{k, edits};
            }
        }
    }
    return best;
}

// The separators players put between a name and its value, longest first.
constexpr std::string_view SEPARATORS[] = {"==", "=>", ":=", "->", "=", ":"};

// Per setting, whether a word names a value of it, beyond a number: a key's name or a Windows
// constant's for the toggle key ("toggleKey F5"); none for the speed.
constexpr bool (*VALUE_WORDS[2])(std::string_view word) = {
    [](std::string_view word) {
        std::uint32_t code = 0;
        return common::KeyCodeOfName(word, code) || common::KeyCodeOfConstant(word, code);
    },
    [](std::string_view /*word*/) { return false; },
};

// Where the separator after a name ends, at text[start]; 0 for none. Blanks alone separate
// only from a value that starts like one (a digit, a sign, a point, a quote, or a character
// beyond ASCII such as a full-width digit), or, for the toggle key, a key's name:
// "toggleKey 0x54", not "toggleKey is the key to press".
std::size_t SeparatorEnd(std::string_view text, std::size_t start, std::size_t setting) {
    std::size_t at = start;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    for (std::string_view separator : SEPARATORS) {
        if (text.substr(at).starts_with(separator)) {
            return at + separator.size();
        }
    }
    if (at == start || at == text.size()) {
        return 0;
    }
    const char first = text[at];
    const bool valueLike = IsDigit(first) || first == '-' || first == '+' || first == '.' ||
                           first == '"' || first == '\'' ||
                           static_cast<unsigned char>(first) >= 0x80;
    const std::string_view word = text.substr(at, text.find_first_of(" \t#;", at) - at);
    return valueLike || VALUE_WORDS[setting](word) ? at : 0;
}

}  // namespace

Shape ShapeOf(std::string_view text) {
    Shape shape;
    text = text.substr(0, text.find_first_of(std::string_view("\0\r", 2)));
    // A byte-order mark starts a file saved with one; pasted text carries it anywhere.
    if (text.starts_with(UTF8_BOM)) {
        shape.bom = true;
        text.remove_prefix(UTF8_BOM.size());
    }
    while (shape.indent < text.size() && IsBlank(text[shape.indent])) {
        ++shape.indent;
    }
    shape.text = text.substr(shape.indent);
    return shape;
}

namespace {

// Brackets players put around a section's name in place of "[" and "]".
constexpr std::string_view OTHER_BRACKETS[] = {"()", "<>", "{}"};

// A line alone that a player means as Tavrinel's section line, though its name has other
// brackets ("(TavrinelSettings)", "<TavrinelSettings>") or none ("TavrinelSettings"); nullopt
// for any other line, which the player does not take for a section line.
std::optional<SectionLine> OtherSectionLine(std::string_view text) {
    std::string_view inner = text;
    for (const std::string_view brackets : OTHER_BRACKETS) {
        if (text.starts_with(brackets[0])) {
            if (!text.ends_with(brackets[1]) || text.size() < 2) {
                return std::nullopt;
            }
            inner = text.substr(1, text.size() - 2);
            break;
        }
    }
    SectionLine line{common::TrimBlanks(inner), false, true, false, {}};
    if (inner.size() == text.size() &&
        !std::all_of(inner.begin(), inner.end(), [](char c) { return IsLetter(c) || c == ' '; })) {
        return std::nullopt;  // a name alone holds only letters and blanks
    }
    return IsTavrinelSection(&line) ? std::optional<SectionLine>(line) : std::nullopt;
}

}  // namespace

std::optional<SectionLine> AsSectionLine(const Shape& shape) {
    if (!shape.text.starts_with('[')) {
        return OtherSectionLine(common::TrimBlanks(shape.text));
    }
    const std::size_t close = shape.text.find(']');
    const std::string_view inner =
        shape.text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    std::string_view name = common::TrimBlanks(inner);
    // "[[TavrinelSettings]]", as TOML writes the name of a list of tables.
    while (name.starts_with('[')) {
        name = common::TrimBlanks(name.substr(1));
    }
    const bool exactForm = shape.indent == 0 && close != std::string_view::npos &&
                           inner.size() == name.size() && close + 1 == shape.text.size();
    const std::string_view rest =
        close == std::string_view::npos ? std::string_view() : shape.text.substr(close + 1);
    return SectionLine{name, exactForm, close != std::string_view::npos, true, rest};
}

bool IsTavrinelSection(const SectionLine* section) {
    if (section == nullptr) {
        return false;
    }
    // A file's name given as the section's: "[TavrinelSettings.ini]", "[Tavrinel.asi]".
    std::string_view name = section->name;
    for (const std::string_view extension : {".ini", ".asi"}) {
        if (name.size() > extension.size() &&
            SameIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
            name.remove_suffix(extension.size());
        }
    }
    const std::string folded = Folded(name);
    const std::string wanted = Folded(SETTINGS_SECTION);
    const std::string_view plugin = "tavrinel";
    // Names longer by more letters than the edits allow are no match, however long they are.
    return folded == plugin || (folded.size() <= wanted.size() + MAX_NAME_EDITS &&
                                EditDistance(folded, wanted) <= MAX_NAME_EDITS);
}

namespace {

// The line's reading as setting k's, with the name text[nameStart, nameEnd) (within quotes
// where quoted) and the separator from after the name (and its closing quote) to valueStart.
SettingLine SettingLineOf(std::string_view text, std::size_t nameStart, std::size_t nameEnd,
                          bool quoted, std::size_t valueStart, const NamedSetting& named) {
    const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
    SettingLine line{named.setting, name, text.substr(valueStart), named.edits};
    line.exactName = SameIgnoringCase(name, SETTING_NAMES[named.setting]);
    line.quotedName = quoted;
    return line;
}

}  // namespace

std::optional<SettingLine> AsSettingLine(const Shape& shape) {
    const std::string_view text = shape.text;
    // A name in quotes, as JSON writes it ("toggleKey": "0x54").
    if (!text.empty() && (text[0] == '"' || text[0] == '\'')) {
        const std::size_t close = text.find(text[0], 1);
        const std::size_t length = close == std::string_view::npos ? 0 : close - 1;
        const std::optional<NamedSetting> named = length == 0 || length > MAX_NAME_CHARS
                                                      ? std::nullopt
                                                      : SettingNamed(text.substr(1, length));
        const std::size_t valueStart = named ? SeparatorEnd(text, close + 1, named->setting) : 0;
        return valueStart == 0
                   ? std::nullopt
                   : std::optional(SettingLineOf(text, 1, close, true, valueStart, *named));
    }
    if (text.empty() || !IsLetter(text[0])) {
        return std::nullopt;  // a name starts with a letter: "-- toggleKey=0x54" is a comment
    }
    // The name that is the fewest edits from a setting's, of those a separator follows.
    std::optional<SettingLine> best;
    std::size_t bestEdits = PLAYERS_WORD_EDITS;
    for (std::size_t end = 1; end <= std::min(text.size(), MAX_NAME_CHARS); ++end) {
        const char last = text[end - 1];
        if (!IsLetter(last) && last != '_' && last != '-' && last != ' ') {
            break;  // no name holds it
        }
        const bool nameEnds =
            end == text.size() || IsBlank(text[end]) || text[end] == '=' || text[end] == ':';
        const std::optional<NamedSetting> named =
            nameEnds && last != ' ' ? SettingNamed(text.substr(0, end)) : std::nullopt;
        const std::size_t valueStart =
            named && named->edits <= bestEdits ? SeparatorEnd(text, end, named->setting) : 0;
        if (valueStart != 0) {
            bestEdits = named->edits;
            best = SettingLineOf(text, 0, end, false, valueStart, *named);
        }
    }
    return best;
}

namespace {

// A value without the blanks around it and the commas or semicolons after it that list it
// with the next setting on its line.
std::string_view WithoutListMarks(std::string_view value) {
    value = common::TrimBlanks(value);
    while (value.ends_with(',') || value.ends_with(';')) {
        value = common::TrimBlanks(value.substr(0, value.size() - 1));
    }
    return value;
}

}  // namespace

std::optional<SettingAt> SettingAtStart(std::string_view text) {
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        const std::size_t length = std::strlen(SETTING_NAMES[k]);
        if (text.size() <= length || !SameIgnoringCase(text.substr(0, length), SETTING_NAMES[k])) {
            continue;
        }
        std::size_t equals = length;
        while (equals < text.size() && (text[equals] == ' ' || text[equals] == '\t')) {
            ++equals;
        }
        if (equals < text.size() && text[equals] == '=') {
            return SettingAt{k, equals + 1};
        }
    }
    return std::nullopt;
}

std::vector<LaterSetting> SettingsIn(std::string_view text, bool atStart) {
    text = text.substr(0, text.find('#'));
    // A ";" starts a comment, as in other programs' INI files, unless a setting follows it:
    // "toggleKey=0x54;slowMoSpeed=0.5".
    for (std::size_t semicolon = text.find(';'); semicolon != std::string_view::npos;
         semicolon = text.find(';', semicolon + 1)) {
        if (!SettingAtStart(common::TrimBlanks(text.substr(semicolon + 1)))) {
            text = text.substr(0, semicolon);
            break;
        }
    }
    // A setting starts after a blank, a comma or a semicolon, and also right after a number:
    // "slowMoSpeed=0.40toggleKey=0x74", as a line appended to a file without a last line end;
    // or after line breaks written as escapes, a backslash and a letter, as a string in a
    // program's source or a chat bot's answer pastes them: "0x54\nslowMoSpeed=0.25".
    std::vector<LaterSetting> settings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t escapes = 0;  // the length of the escapes right before i
        while (escapes + 2 <= i && text[i - escapes - 2] == '\\' &&
               std::string_view("nrt").find(text[i - escapes - 1]) != std::string_view::npos) {
            escapes += 2;
        }
        const bool starts = i == 0
                                ? atStart
                                : text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == ',' ||
                                      text[i - 1] == ';' || IsDigit(text[i - 1]) || escapes > 0;
        const std::optional<SettingAt> at = starts ? SettingAtStart(text.substr(i)) : std::nullopt;
        if (!at) {
            continue;
        }
        if (!settings.empty()) {
            std::string_view& previous = settings.back().value;
            previous = previous.substr(
                0, i - escapes - static_cast<std::size_t>(previous.data() - text.data()));
        }
        settings.push_back({at->setting, text.substr(i + at->afterEquals), i});
        i += at->afterEquals - 1;
    }
    for (LaterSetting& setting : settings) {
        setting.value = WithoutListMarks(setting.value);
    }
    return settings;
}

std::optional<std::string_view> OtherSettingName(const Shape& shape) {
    const std::string_view text = shape.text;
    const std::size_t separator = text.find_first_of("=:");
    const std::string_view name = common::TrimBlanks(text.substr(0, separator));
    // Letters of any alphabet: "Taste", "клавиша".
    const auto letterAt = [&](std::size_t at) {
        return IsLetter(name[at]) ? 1 : common::LetterBeyondAsciiAt(name, at);
    };
    bool nameLike = !name.empty() && letterAt(0) > 0 && name.size() <= MAX_NAME_CHARS;
    for (std::size_t at = 0; nameLike && at < name.size();) {
        const char c = name[at];
        const std::size_t letter = letterAt(at);
        nameLike = letter > 0 || IsDigit(c) || c == ' ' || c == '_' || c == '-' || c == '.';
        at += std::max<std::size_t>(letter, 1);
    }
    // A number standing as a word of its own makes it prose ("speed 0.25 = a quarter").
    const bool numberWord = std::adjacent_find(name.begin(), name.end(), [](char a, char b) {
                                return IsBlank(a) && IsDigit(b);
                            }) != name.end();
    if (separator == std::string_view::npos || !nameLike || numberWord) {
        return std::nullopt;
    }
    return name;
}

std::array<bool, 2> SettingsNamedIn(std::string_view line) {
    std::array<bool, 2> named = {false, false};
    const std::string_view text = common::TrimBlanks(line);
    if (IsNoteLine(text)) {
        return named;
    }
    // The setting's own name anywhere, in any case and spacing ...
    const std::string folded = Folded(text);
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        for (const std::string_view known : FOLDED_NAMES[k]) {
            named[k] = named[k] || folded.find(known) != std::string::npos;
        }
    }
    // ... or a letter or two off, in a word of letters, "_" and "-", or in two words in a row.
    std::string_view before;  // the word before, where only a blank stands between
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool inWord =
            at < text.size() && (IsLetter(text[at]) || text[at] == '_' || text[at] == '-');
        if (inWord) {
            continue;
        }
        const std::string_view word = text.substr(start, at - start);
        const std::size_t joined = before.empty() ? 0 : word.size() + (word.data() - before.data());
        for (const std::string_view name :
             {word, joined == 0 ? std::string_view() : std::string_view(before.data(), joined)}) {
            if (const std::optional<NamedSetting> setting = SettingNamed(name);
                setting && setting->edits <= MAX_NAME_EDITS) {
                named[setting->setting] = true;
            }
        }
        before = at < text.size() && IsBlank(text[at]) && !word.empty() ? word : std::string_view();
        start = at + 1;
    }
    return named;
}

bool NamesTavrinel(std::string_view name) {
    return Folded(name).find("tavrinel") != std::string::npos;
}

bool HasSettings(const PlayerReading& reading, std::size_t line) {
    if (!SettingsIn(reading.Section(line)->rest, true).empty()) {
        return true;
    }
    for (std::size_t i = line + 1; i < reading.LineCount() && !reading.Section(i); ++i) {
        if (reading.Setting(i) && reading.Setting(i)->sure) {
            return true;
        }
    }
    return false;
}

std::string_view TextBeforeLaterSettings(std::string_view content) {
    const std::vector<LaterSetting> later = SettingsIn(content, false);
    if (later.empty()) {
        return content;
    }
    content = content.substr(0, later.front().at);
    return content.substr(0, content.find_last_not_of(" \t,") + 1);
}

namespace {

// Settings named in a line of prose ("Press F5, or set toggleKey=0x74 here", "Use toggle
// key: F5"), in any form a setting's own line takes, where a word starts up to a name's
// length before a separator; only those with a value that means something. Guesses all.
std::vector<LaterSetting> SettingsInProse(std::string_view text) {
    std::vector<LaterSetting> settings;
    if (IsNoteLine(text)) {
        return settings;
    }
    bool seen[2] = {false, false};
    for (std::size_t at = 1; at < text.size(); ++at) {
        const std::size_t separator = text.find_first_of("=:", at);
        if (separator == std::string_view::npos) {
            break;
        }
        if (separator > at + MAX_NAME_CHARS) {
            at = separator - MAX_NAME_CHARS - 1;  // no name reaches the separator from here
            continue;
        }
        // A word starts after a blank, or after a quote or an inline-code mark around the
        // setting ("`toggleKey=0x54`", "\"slowMoSpeed=0.25\"").
        const bool wordStart = IsBlank(text[at - 1]) || text[at - 1] == '"' || text[at - 1] == '`';
        if (!wordStart || !IsLetter(text[at])) {
            continue;
        }
        const Shape shape{false, 0, text.substr(at), {}};
        const std::optional<SettingLine> named = AsSettingLine(shape);
        if (named && !seen[named->setting] && !MeantLine(named->setting, named->value).empty()) {
            seen[named->setting] = true;
            settings.push_back({named->setting, named->value, at});
        }
    }
    return settings;
}

// Chooses where the player means setting k among its readings: in Tavrinel's sections
// (found) and elsewhere, each in line order.
void ChooseMeant(PlayerReading& reading, const ReaderModel& model, std::size_t k,
                 const std::vector<MeantSetting>& found,
                 const std::vector<MeantSetting>& elsewhere) {
    const std::size_t entry =
        model.header != NO_LINE && !model.entries[k].empty() ? model.entries[k].front() : NO_LINE;
    // The entry Tavrinel reads, in Tavrinel's sections; else the first sure reading, there first.
    const auto wanted = [&](const MeantSetting& m) {
        return entry != NO_LINE ? m.line == entry && m.ownLine : m.sure;
    };
    auto chosen = std::find_if(found.begin(), found.end(), wanted);
    const bool inFound = chosen != found.end();
    if (!inFound && entry == NO_LINE) {
        chosen = std::find_if(elsewhere.begin(), elsewhere.end(), wanted);
    }
    if (inFound || (entry == NO_LINE && chosen != elsewhere.end())) {
        reading.meant[k] = *chosen;
        if (entry != NO_LINE) {
            // An entry Tavrinel reads is surely the setting, whatever words follow its value.
            reading.meant[k].sure = true;
            reading.Setting(entry)->sure = true;
        }
    } else if (entry != NO_LINE && reading.Setting(entry)) {
        reading.meant[k] = {entry, true, reading.Setting(entry)->value, true};
    }
    for (const std::vector<MeantSetting>* group : {&found, &elsewhere}) {
        for (const MeantSetting& other : *group) {
            if (other.line == reading.meant[k].line && other.ownLine == reading.meant[k].ownLine) {
                continue;
            }
            if (other.sure && group == &found && reading.meant[k].line != NO_LINE) {
                // Where Tavrinel reads the setting from an entry, a line whose value has no
                // reading ("Toggle Key = see below", a range) is a note on it, not the setting
                // given again.
                if (entry == NO_LINE || !MeantLine(k, other.value).empty()) {
                    reading.twice[k].push_back(other.line);
                }
            } else if (std::string typed = other.sure ? "" : MeantLine(k, other.value);
                       !typed.empty()) {
                reading.guesses[k].push_back({other, std::move(typed)});
            }
        }
    }
    // No sure reading anywhere: the first guess with a value is asked about.
    if (entry == NO_LINE && reading.meant[k].line == NO_LINE && !reading.guesses[k].empty()) {
        reading.meant[k] = reading.guesses[k].front();
        reading.guesses[k].erase(reading.guesses[k].begin());
    }
}

// A value alone on a line, with no name ("0x54", "0.25"), in the one form only one setting
// takes: a key's code in hexadecimal, or a decimal number with a point that is a slow speed.
// Only where Tavrinel takes that setting from its default: a guess, which the report asks about.
std::vector<LaterSetting> BareValue(std::string_view text, const ReaderModel& model) {
    const std::string_view value = common::TrimBlanks(text);
    const bool code = value.size() > 2 && (value.starts_with("0x") || value.starts_with("0X"));
    const bool number = value.find('.') != std::string_view::npos &&
                        value.find_first_not_of("0123456789.") == std::string_view::npos;
    const std::size_t k = code ? KEY_SETTING : SPEED_SETTING;
    const bool fromDefault = model.header == NO_LINE || model.entries[k].empty();
    if ((!code && !number) || !fromDefault || MeantLine(k, value).empty()) {
        return {};
    }
    return {{k, value, 0}};
}

// A setting's own value on its line: up to where another setting starts, or where a ";"
// starts a note, as in other programs' INI files ("0.3 ; 30 percent").
std::string_view OwnValue(const SettingLine& line, const std::vector<LaterSetting>& later) {
    std::string_view own = line.value;
    if (!later.empty()) {
        own = WithoutListMarks(own.substr(0, later.front().at));
    } else if (const std::string_view before =
                   common::TrimBlanks(own.substr(0, std::min(own.find(';'), own.find('#'))));
               !before.empty() && own.find(';') < own.find('#')) {
        own = before;
    }
    return own;
}

// Each line's readings of the settings, in line order, into found (in a section meant as
// Tavrinel's) and elsewhere: on lines of their own, on a Tavrinel section line, after another
// setting on its line, inside prose. Marks each SettingLine sure or a guess. readsEntry: Tavrinel
// reads an entry under its section line, beside which another section is only a guess.
void GatherSettings(PlayerReading& reading, const ReaderModel& model, bool readsEntry,
                    std::vector<MeantSetting> found[2], std::vector<MeantSetting> elsewhere[2]) {
    bool guessSection = false;  // the lines stand in a section that may be meant as Tavrinel's
    for (std::size_t i = 0; i < reading.LineCount(); ++i) {
        const SectionLine* section = reading.Section(i);
        const bool tavrinelLine = IsTavrinelSection(section);
        if (section) {
            guessSection = tavrinelLine && i != reading.header && readsEntry &&
                           Folded(section->name) != Folded(SETTINGS_SECTION);
        }
        const bool sureHere =
            !guessSection || (readsEntry && i > model.header && i < model.bodyEnd);
        std::vector<MeantSetting>* group =
            reading.inTavrinel[i] || tavrinelLine ? found : elsewhere;
        std::vector<LaterSetting> later;
        const Shape shape = reading.ShapeAt(i);
        if (tavrinelLine && !section->exactForm) {
            later = SettingsIn(section->rest, true);
        } else if (reading.Setting(i)) {
            SettingLine& line = *reading.Setting(i);
            later = SettingsIn(line.value.substr(0, line.value.find('#')), false);
            std::erase_if(later, [&](const LaterSetting& s) { return s.setting == line.setting; });
            const std::string_view own = OwnValue(line, later);
            // A line in the form the reader takes as an entry is the setting, whatever words
            // follow its value: Tavrinel reads it so once it stands in its section.
            const bool entryForm =
                shape.indent == 0 && !shape.bom && shape.lookAlikes.empty() &&
                shape.text.starts_with(std::string(SETTING_NAMES[line.setting]) + "=");
            const bool spoken = common::TrimBlanks(line.Separator()) != "=";
            line.sure = sureHere && line.nameEdits == 0 &&
                        (entryForm || !IsProse(line.setting, own, spoken));
            group[line.setting].push_back({i, true, own, line.sure});
        } else if (!section) {
            later = SettingsInProse(shape.text);
            if (later.empty()) {
                later = BareValue(shape.text, model);
            }
        }
        const bool inProse = !reading.Setting(i) && !tavrinelLine;
        for (const LaterSetting& setting : later) {
            group[setting.setting].push_back({i, false, setting.value, sureHere && !inProse});
        }
    }
}

// Each line's shape, as a section line or a setting's line, and whether it lies in a
// section meant as Tavrinel's (or in the body of the one Tavrinel reads).
void ReadLines(const std::vector<Line>& lines, const ReaderModel& model, PlayerReading& reading) {
    const std::size_t count = lines.size();
    bool inTavrinel = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Blanks and invisible characters pasted before the value, where a player sees blanks
        // or nothing: the line is shaped as the player reads it.
        const std::string_view content = lines[i].content;
        const std::size_t bom = content.starts_with(UTF8_BOM) ? UTF8_BOM.size() : 0;
        const std::string_view head = content.substr(bom, content.find_first_of("=:", bom) - bom);
        if (std::string lookAlikes = common::LookAlikeCharacters(head); !lookAlikes.empty()) {
            PlayerReading::SeenAs& seen = reading.seenAs[i];
            seen.text = std::string(content.substr(0, bom)) + common::AsPlayerReads(head) +
                        std::string(content.substr(bom + head.size()));
            seen.lookAlikes = std::move(lookAlikes);
        }
        const Shape shape = reading.ShapeAt(i);
        if (std::optional<SectionLine> section = AsSectionLine(shape)) {
            inTavrinel = IsTavrinelSection(section);
            if (inTavrinel && reading.header == NO_LINE) {
                reading.header = i;
            }
            reading.lineReadings[i] = *section;
            continue;
        }
        const bool inBody = model.header != NO_LINE && i > model.header && i < model.bodyEnd;
        reading.inTavrinel[i] = inTavrinel || inBody;
        if (std::optional<SettingLine> setting = AsSettingLine(shape)) {
            reading.lineReadings[i] = *setting;
        }
    }
}

// The section line the player means as Tavrinel's, and where that section ends.
void ChooseSection(PlayerReading& reading, const ReaderModel& model, bool readsEntry) {
    const std::size_t count = reading.LineCount();
    // The section line Tavrinel reads a setting under is the one the player means: a fix
    // never moves what Tavrinel reads. Else the first one meant as Tavrinel's, unless it is
    // a heading without settings above the section line Tavrinel reads.
    if (readsEntry || (reading.header != NO_LINE && model.header != NO_LINE &&
                       !HasSettings(reading, reading.header))) {
        reading.header = model.header;
    }
    if (reading.header != NO_LINE) {
        reading.sectionEnd = count;
        for (std::size_t i = reading.header + 1; i < count; ++i) {
            if (reading.Section(i)) {
                // Another program's section line that Tavrinel does not see (an indented one)
                // ends the section only where Tavrinel's reading of it ends: the lines under
                // it are read as Tavrinel's.
                const bool unseen = !IsTavrinelSection(reading.Section(i)) &&
                                    model.header == reading.header && i < model.bodyEnd;
                reading.sectionEnd = unseen ? model.bodyEnd : i;
                break;
            }
        }
    }
}

}  // namespace

PlayerReading ReadAsPlayer(const std::vector<Line>& lines, const ReaderModel& model) {
    PlayerReading reading;
    const std::size_t count = lines.size();
    reading.lines = &lines;
    reading.lineReadings.resize(count);
    reading.inTavrinel.assign(count, false);
    ReadLines(lines, model, reading);
    const bool readsEntry = model.header != NO_LINE && (!model.entries[KEY_SETTING].empty() ||
                                                        !model.entries[SPEED_SETTING].empty());
    ChooseSection(reading, model, readsEntry);
    // The settings' readings, in Tavrinel's sections and elsewhere, each sure or a guess.
    std::vector<MeantSetting> found[2];
    std::vector<MeantSetting> elsewhere[2];
    GatherSettings(reading, model, readsEntry, found, elsewhere);
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        ChooseMeant(reading, model, k, found[k], elsewhere[k]);
    }
    return reading;
}

Shape PlayerReading::ShapeAt(std::size_t i) const {
    const auto seen = seenAs.find(i);
    if (seen == seenAs.end()) {
        return ShapeOf((*lines)[i].content);
    }
    Shape shape = ShapeOf(seen->second.text);
    shape.lookAlikes = seen->second.lookAlikes;
    return shape;
}

std::string NoteOf(std::string_view content) {
    content = content.substr(0, content.find_first_of(std::string_view("\0\r", 2)));
    std::size_t note = content.find('#');
    for (std::size_t at = 1; at < std::min(note, content.size()); ++at) {
        const std::string_view rest = content.substr(at);
        const std::size_t mark = rest.starts_with(';') ? 1 : rest.starts_with("//") ? 2 : 0;
        if (mark != 0 && (content[at - 1] == ' ' || content[at - 1] == '\t') &&
            !SettingAtStart(common::TrimBlanks(rest.substr(mark)))) {
            note = at;
            break;
        }
    }
    if (note == std::string_view::npos) {
        return "";
    }
    const std::size_t start = content.find_last_not_of(" \t", note - 1);
    return std::string(content.substr(start == std::string_view::npos ? 0 : start + 1));
}

}  // namespace check
