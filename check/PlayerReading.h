// The player's reading of a settings text: which lines a player takes for a section line or
// a setting, and which they mean for Tavrinel. A player writes a setting's name in any case,
// with "_", "-" or a blank between its words, with a letter or two wrong, dropped or doubled,
// and separates it from its value with "=", "==", ":", "=>" or blanks alone; and takes any
// section line that names Tavrinel for Tavrinel's. The checker sets this reading beside the
// plug-in's (ReaderModel): a mistake is where they part.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "check/ReaderModel.h"

namespace check {

// The start of a line as an editor shows it, split into what comes before its text and the
// text: up to the first NUL (which hides the rest from the reader) or carriage return (which
// ends the line in an editor).
struct Shape {
    bool bom = false;        // a UTF-8 byte-order mark starts it
    std::size_t indent = 0;  // blanks before the text
    std::string_view text;   // the rest
    // The characters before a setting's value (or on a section line) that look like blanks or
    // like nothing, in a player's words; the text reads them as the player does. Empty for
    // none. Set by ReadAsPlayer, viewing its own copy (PlayerReading::seenAs).
    std::string_view lookAlikes;
};
Shape ShapeOf(std::string_view text);

// A line a player means as a section line: it starts with "[" after any blanks.
struct SectionLine {
    std::string_view name;  // between "[" and "]", without blanks around it
    bool exactForm;         // "[", the name, "]" and nothing else: no blanks anywhere
    bool closed;            // a "]" ends the name
    bool squareBrackets;    // the name stands in "[" and "]", not in others or none
    std::string_view rest;  // what follows the "]"
};
std::optional<SectionLine> AsSectionLine(const Shape& shape);

// Whether a player means the section line as Tavrinel's: its name names Tavrinel in any case
// and spacing ("[Tavrinel]", "[Tavrinel Settings]", "[tavrinelsetting]"). False for none.
bool IsTavrinelSection(const SectionLine* section);
inline bool IsTavrinelSection(const std::optional<SectionLine>& section) {
    return IsTavrinelSection(section ? &*section : nullptr);
}

// A line a player means as one of the two settings.
struct SettingLine {
    std::size_t setting;     // index into SETTING_NAMES
    std::string_view name;   // the name as written
    std::string_view value;  // what follows the separator
    // Letters wrong, dropped, doubled or swapped in the name; more than two for another word
    // players use for the setting ("Hotkey", "Speed").
    std::size_t nameEdits = 0;
    bool exactName = false;   // the name is the setting's own, in any case
    bool quotedName = false;  // the name stands in quotes, as JSON writes it
    // The line is surely meant as the setting: its name is the setting's in any case and
    // spacing (not a letter or two off, nor another word for it), and the line is in the form
    // of an entry or no prose around the name (words after the value, "Name: text"). Set by
    // ReadAsPlayer; a guess otherwise.
    bool sure = true;

    // From the name (with its quotes) to the value, as written ("toggleKey ="), and between the
    // name (and its closing quote) and the value: the line's text between its two views.
    std::string_view Written() const { return Between(name.data() - (quotedName ? 1 : 0)); }
    std::string_view Separator() const {
        return Between(name.data() + name.size() + (quotedName ? 1 : 0));
    }
    // The text from start up to the value.
    std::string_view Between(const char* start) const {
        return {start, static_cast<std::size_t>(value.data() - start)};
    }
};
std::optional<SettingLine> AsSettingLine(const Shape& shape);

// Where text holds one of the two settings' names, in any case, then any blanks and "=": the
// setting's index into SETTING_NAMES and the position just past the "="; nullopt for none. The
// strict form, for settings after other text on a line.
struct SettingAt {
    std::size_t setting;
    std::size_t afterEquals;
};
std::optional<SettingAt> SettingAtStart(std::string_view text);

// A setting written after other text on the same line: which one, and its value.
struct LaterSetting {
    std::size_t setting;
    std::string_view value;
    std::size_t at;  // where its name starts in the text
};

// The settings that text holds after its start, each starting at a blank or comma (or at
// text's very start where atStart), up to a comment ("#", or ";" as other INI files have it).
std::vector<LaterSetting> SettingsIn(std::string_view text, bool atStart);

// A line's text up to the first setting written after its start, without the blanks and
// commas before that setting: what the line says of its own setting. The whole text where no
// setting follows.
std::string_view TextBeforeLaterSettings(std::string_view content);

// Where the player means a setting: a line of its own, or a place after other text on a line
// (on a section line, or after another setting).
struct MeantSetting {
    std::size_t line = NO_LINE;  // index of the line
    bool ownLine = true;         // the line is the setting's own (a SettingLine of its own)
    std::string_view value;      // the value as written
    // Surely meant as the setting; else a guess (a name a letter or two off, prose around
    // a name, a section that may be meant as Tavrinel's beside the one it reads), which the
    // report asks about and no fix writes.
    bool sure = true;
};

struct PlayerReading {
    PlayerReading() = default;
    PlayerReading(PlayerReading&&) = default;
    PlayerReading& operator=(PlayerReading&&) = default;
    // The views below may point into texts, which a copy would not carry along.
    PlayerReading(const PlayerReading&) = delete;
    PlayerReading& operator=(const PlayerReading&) = delete;
    ~PlayerReading() = default;

    // The lines whose part before the value holds characters that look like blanks or like
    // nothing, by index: the line as the player reads it, and those characters in a player's
    // words, which the line's shape views. Few lines have any: a map, not a string per line.
    struct SeenAs {
        std::string text;
        std::string lookAlikes;
    };
    std::map<std::size_t, SeenAs> seenAs;
    const std::vector<Line>* lines = nullptr;  // the lines read
    // Per line, what the player takes it for: a section line, a setting's line, or neither.
    std::vector<std::variant<std::monostate, SectionLine, SettingLine>> lineReadings;
    std::vector<bool> inTavrinel;  // the line lies in a section meant as Tavrinel's

    std::size_t LineCount() const { return lineReadings.size(); }
    // Line i as a section line or a setting's line; null where the player reads it otherwise.
    const SectionLine* Section(std::size_t i) const {
        return std::get_if<SectionLine>(&lineReadings[i]);
    }
    const SettingLine* Setting(std::size_t i) const {
        return std::get_if<SettingLine>(&lineReadings[i]);
    }
    SettingLine* Setting(std::size_t i) { return std::get_if<SettingLine>(&lineReadings[i]); }
    // Line i's shape as the player reads it: with its look-alike characters (seenAs) read as
    // they look. Shaped again on each call, which takes less than keeping a shape per line.
    Shape ShapeAt(std::size_t i) const;

    std::size_t header = NO_LINE;  // the first section line meant as Tavrinel's
    std::size_t sectionEnd = 0;    // index past the lines of that section
    // Per setting, where the player means it; NO_LINE: nowhere. Where the plug-in reads an
    // entry of the setting, that entry: a file that works is never read otherwise. Else the
    // first sure reading, in Tavrinel's sections first; else the first guess with a value.
    MeantSetting meant[2];
    std::vector<std::size_t>
        twice[2];  // per setting, other lines that surely give it in Tavrinel's sections
    // A guess with a value, and the line to type for it.
    struct Guess : MeantSetting {
        std::string typed;
    };
    std::vector<Guess> guesses[2];  // per setting, the other guesses with a value
};

// The name of a setting Tavrinel does not have, where the line reads as one: a name of
// letters, digits, blanks, "_", "-" or "." that starts with a letter, then "=" or ":"
// ("version=2", "Mode: slow"); nullopt for any other line.
std::optional<std::string_view> OtherSettingName(const Shape& shape);

// The settings whose names a line holds anywhere, in any mark, in a form the player's reading
// takes for a setting's own name (any case, "_", "-" or blanks between its words, a letter or
// two off); not in a note (a line starting with "#", ";", "//" or "--"). Per setting, whether
// it is named.
std::array<bool, 2> SettingsNamedIn(std::string_view line);

// The mark that makes a line a note, as INI files and scripts mark one ("#", ";", "//",
// "--"), where the text starts with one; empty for none.
std::string_view NoteMark(std::string_view text);

// Whether a name, as written, names Tavrinel: "TavrinelSettings Profile2", "tavrinel".
bool NamesTavrinel(std::string_view name);

// Whether the section line at line has settings on it or under it (sure readings), before
// the next section line. A section line meant as Tavrinel's without any is a heading, no section of
// its own.
bool HasSettings(const PlayerReading& reading, std::size_t line);

// Reads the lines as a player does; model is the plug-in's reading of the same lines, whose
// section body also counts as Tavrinel's.
PlayerReading ReadAsPlayer(const std::vector<Line>& lines, const ReaderModel& model);

// The player's note at the end of a setting's line, with the blanks before it, which a line
// written anew keeps: from a "#" (where the reader's value ends), or a ";" or "//" after a
// blank (as other programs' INI files and code start a note) that no setting follows. Empty
// for none.
std::string NoteOf(std::string_view content);

}  // namespace check
