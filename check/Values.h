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
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"
#include "check/Words.h"

namespace check {

// A value of one of the settings as the plug-in reads it, to compare bit for bit: the key
// code, or the slow speed's float bits.
using Reading = std::uint32_t;

// What the checker makes of one value of a setting, read once: the value's rules and every
// line to type read this record, so that nothing reads the value again.
struct ValueFacts {
    std::size_t setting = KEY_SETTING;
    std::optional<Reading> parsed;     // what Tavrinel's parser reads; nullopt: nothing it uses
    std::string text;                  // as the reader cleans it, without blanks around it
    std::string read;                  // as the player reads it (common::AsPlayerReads)
    std::string lookAlikes;            // its characters that look like others, in words
    std::optional<std::string> inner;  // as read, within quotes or brackets around it
    bool quoted = false;               // the quotes or brackets are as written
    // What the player means by it: the key code (as a key message carries it: Left Shift is
    // Shift, 0x10; from 0xFF on, the toggle switched off) or the slow speed's float bits; nullopt
    // where it names no key a key message can carry, or no slow speed (above 0 and below 1.0).
    std::optional<Reading> meant;
    // The line to type for what the player means, with the player's note: the value as
    // written where it is a plain code or number that the plug-in reads as meant, else the
    // meant value in the settings' form ("toggleKey=0x74 // mine"). Empty for no meaning.
    std::string line;
    Reading lineReads = 0;  // what the plug-in reads from that line
    // What the meant value is, said beside the line ("the code of F5", "the code of Shift,
    // which Windows sends for either Shift key"); empty for a speed or no meaning.
    std::string meaning;
};

// Reads a value of the setting (as written after the separator, or as the reader cleans it)
// with the player's note that ends it, which the line to type keeps; the value is the one
// meant without it. A key is read as a code ("0x54"), a key's name ("F5"), a Windows
// constant's name ("VK_F5") or decimal digits whose hexadecimal reading is no key's ("116");
// a speed as the number at its start, with a decimal comma taken as a point ("0,5"), a
// fraction's value ("1/2") or a percentage's ("25%" is 0.25).
ValueFacts ReadValueFacts(std::size_t setting, std::string_view value, std::string_view note = {});

// The line to type for a value without a note (ValueFacts::line).
std::string MeantLine(std::size_t setting, std::string_view value);

// What to write for a value: its line to type with what it means beside it ("toggleKey=0x74,
// the code of F5"; "the code of F5, keeping your note: toggleKey=0x74 // mine" for a line
// with a note); where it has none, what to write with an example given as one ("a number
// above 0 and below 1.0, for example slowMoSpeed=0.40 for 40 %").
std::string Advice(const ValueFacts& facts);

// Whether a setting's value reads as prose around the setting's name rather than as its
// value: words follow a value whose first word alone means what the whole does ("0.25 is
// slow", "0x74 (F5)"), or, where spoken (a separator other than "="), several words mean
// nothing Tavrinel can use ("press it in game"). A note after "#", ";" or "//" is no prose.
bool IsProse(std::size_t setting, std::string_view value, bool spoken);

// The line a player means for a setting, counted from 1, and what its value says (the value
// as the reader cleans it, with the line the fix writes for it).
struct MeantValue {
    std::size_t line;
    ValueFacts facts;
};

// Adds the mistakes in the values to result.findings and the hints to result.hints, for each
// setting (by KEY_SETTING and SPEED_SETTING) with a value: each value is compared with what
// the plug-in's parsers read from the same text, as the plug-in reads the entry. The line a
// finding gives to type is the value's line to type, which the fix plan writes; an empty value
// is no mistake.
void FindValueMistakes(const std::array<std::optional<MeantValue>, 2>& values, CheckResult& result);

// What the checker needs of each setting, one row each (by KEY_SETTING and SPEED_SETTING),
// so that no code asks which setting it is.
struct SettingRow {
    Words words;  // how a player speaks of it: "the toggle key"
    // The plug-in's parse of a value (as the reader cleans values), nullopt where it reads
    // nothing it can use and uses the setting's default, which is defaultReading; a reading as
    // the report writes it ("0x74", "0.25").
    std::optional<Reading> (*parse)(const char* value);
    Reading defaultReading;
    std::string (*format)(Reading reading);
    // The value a check's result has loaded, and meant; setting what is meant; and where the
    // plug-in's value comes from.
    Reading (*loaded)(const CheckResult& result);
    std::optional<Reading> (*meant)(const CheckResult& result);
    void (*mean)(CheckResult& result, Reading reading);
    const Setting& (*setting)(const CheckResult& result);
    // What the player means by a value, as ValueFacts has it: its meant, line and meaning,
    // from its text as ValueFacts reads it; an example of a line, given as one; and the
    // value's check.
    void (*readMeaning)(std::string_view seen, ValueFacts& facts);
    std::string (*example)();
    void (*check)(const MeantValue& value, CheckResult& result);
};
extern const SettingRow SETTING_ROWS[2];

// What the plug-in reads of setting k's value: its parse, else the setting's default.
inline Reading ReadingOf(std::size_t k, const char* value) {
    return SETTING_ROWS[k].parse(value).value_or(SETTING_ROWS[k].defaultReading);
}

// What the plug-in reads from a line to type for setting k ("toggleKey=0x74").
inline Reading LineReading(std::size_t k, const std::string& line) {
    return ReadingOf(k, line.c_str() + std::strlen(SETTING_NAMES[k]) + 1);
}

}  // namespace check
