// What a player means by a setting's value, however they wrote it, and the line to type for
// it; and the mistakes in the values of the two settings.
//
// A value is read for its meaning as the player reads it: as the reader cleans it, with the
// characters that editors, web pages and input methods put in read as the characters they
// look like (common::AsPlayerReads: a no-break space as a blank, curly quotes as straight
// ones, "０x５４" as "0x54"), without blanks around it and out of any quotes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/SettingsCheck.h"
#include "check/Words.h"

namespace check {

// The key code the player means by a toggleKey value (as the reader cleans values): a code,
// a key's name ("F5"), a Windows constant's name ("VK_F5") or decimal digits whose
// hexadecimal reading is no key's ("116"), as the code a key message carries (Left Shift is
// Shift, 0x10); codes of 0xFF and above switch the toggle off. Nullopt where the value names
// no key a key message can carry: nothing readable, a code no key sends, a mouse button, a
// key combination.
std::optional<std::uint32_t> MeantKeyCode(std::string_view value);

// The slow speed the player means by a slowMoSpeed value (as the reader cleans values): the
// number at its start, with a decimal comma taken as a point ("0,5"), a fraction's value
// ("1/2") or a percentage's ("25%" is 0.25). Nullopt where that is no slow speed (above 0 and
// below 1.0) or there is no number.
std::optional<float> MeantSpeed(std::string_view value);

// Text a player can type as it is: printable ASCII, short enough to be quoted whole.
bool IsPlain(std::string_view text);

// The line to type for what the player means by the value, the exact text of the line
// ("toggleKey=0x54", "slowMoSpeed=0.25"): the value as written where it is a plain code or
// number that the plug-in reads as meant, else the meant value in the settings' form. Empty
// where MeantKeyCode or MeantSpeed has no meaning for the value.
std::string MeantLine(std::size_t setting, std::string_view value);

// What to write for a value: the line to type (as the fix writes it: MeantLine, with the
// player's note) with what it means beside it ("toggleKey=0x74, the code of F5"; "the code of
// F5, keeping your note: toggleKey=0x74 // mine" for a line with a note); where line is
// empty, as the value means nothing usable, what to write with an example given as one ("a
// number above 0 and below 1.0, for example slowMoSpeed=0.40 for 40 %").
std::string Advice(std::size_t setting, std::string_view value, const std::string& line);

// Whether a setting's value reads as prose around the setting's name rather than as its
// value: words follow a value whose first word alone means what the whole does ("0.25 is
// slow", "0x74 (F5)"), or, where spoken (a separator other than "="), several words mean
// nothing Tavrinel can use ("press it in game"). A note after "#", ";" or "//" is no prose.
bool IsProse(std::size_t setting, std::string_view value, bool spoken);

// The line a player means for a setting, counted from 1, its value (what follows the
// separator on that line, as the reader cleans it: CleanValue), and the line the fix writes
// for it (empty where the value has no reading).
struct MeantValue {
    std::size_t line;
    std::string text;
    std::string typed;
};

// Adds the mistakes in the values to result.findings and the hints to result.hints, for each
// setting (by KEY_SETTING and SPEED_SETTING) with a value: each value is compared with what
// the plug-in's parsers read from the same text, as the plug-in reads the entry. The line a
// finding gives to type is MeantValue::typed, which the fix plan writes; an empty value is no
// mistake.
void FindValueMistakes(const std::array<std::optional<MeantValue>, 2>& values, CheckResult& result);

// A value of one of the settings as the plug-in reads it, to compare bit for bit: the key
// code, or the slow speed's float bits.
using Reading = std::uint32_t;

// What the checker needs of each setting, one row each (by KEY_SETTING and SPEED_SETTING),
// so that no code asks which setting it is.
struct SettingRow {
    Words words;  // how a player speaks of it: "the toggle key"
    // The plug-in's parse of a value (as the reader cleans values), with the setting's default
    // where it extracts nothing; whether it extracts anything; a reading as the report writes
    // it ("0x74", "0.25").
    Reading (*read)(const char* value);
    bool (*extracts)(const char* value);
    std::string (*format)(Reading reading);
    // The value a check's result has loaded, and meant; setting what is meant; and where the
    // plug-in's value comes from.
    Reading (*loaded)(const CheckResult& result);
    std::optional<Reading> (*meant)(const CheckResult& result);
    void (*mean)(CheckResult& result, Reading reading);
    const Setting& (*setting)(const CheckResult& result);
    // MeantLine; what a line to type means, said beside it ("the code of F5", "the code of
    // Shift, which Windows sends for either Shift key"; empty for a speed or a value with no
    // reading); an example of a line, given as one; and the value's check.
    std::string (*meantLine)(std::string_view value);
    std::string (*meantWords)(std::string_view value);
    std::string (*example)();
    void (*check)(const MeantValue& value, CheckResult& result);
};
extern const SettingRow SETTING_ROWS[2];

}  // namespace check
