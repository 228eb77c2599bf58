// The settings check: reads a settings file as the plug-in reads it on Windows, with the
// plug-in's own reader and parsers, says where each value comes from, and finds the
// mistakes that make the plug-in read something other than what the player meant.
//
// The file is taken as the Windows C runtime hands it to the plug-in in text mode (a
// carriage return before a line feed belongs to the line end, a Ctrl-Z ends the text), on
// every system: a file checks the same here as in the Windows build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Where a setting's value comes from.
enum class Origin {
    Line,        // the entry on `line`
    NoFile,      // the default: the file does not exist, and the plug-in creates it so
    NoSection,   // the default: the file has no [TavrinelSettings] section line
    NoEntry,     // the default: the section has no entry of the setting
    EmptyEntry,  // the default: the entry on `line` has an empty value
    Unusable,    // the default: the entry on `line` gives no usable number
    Untraced,    // the file, but the check cannot tell which line (its own view of the
                 // lines and the reader disagree: a safety net no known file reaches)
};

struct Setting {
    std::string text;  // the value as the reader delivers it (the default when it finds none)
    Origin origin = Origin::NoFile;
    std::size_t line = 0;  // the entry's line for Line, EmptyEntry and Unusable, else 0
};

// What the check finds, in the order the report lists the findings: the mistake players
// make most, a blank before "=", first. A mistake is a line that makes the plug-in use
// something other than what the player evidently meant, or that it cannot read.
enum class FindingKind {
    KeyBlankBeforeEquals,
    Utf16File,
    LineEnds,  // carriage returns alone, or two before a line feed, hide a line's start
    SectionAfterByteOrderMark,
    SectionWithBlanks,
    SettingsOnOneLine,  // a setting after the section line or after another setting
    SectionCase,
    SecondSection,
    EmptyLineInSection,
    HiddenByCtrlZ,  // a Ctrl-Z ends the text before a section line or a setting
    KeyOutsideSection,
    KeyCase,
    KeyIndented,
    KeyGivenTwice,
    ValueInQuotes,
    KeyCodeZero,
    KeyNameReadAsCode,
    KeyDecimalDigits,   // decimal digits whose hexadecimal reading is no key's code
    KeyCodeUnassigned,  // a code that no key sends
    SpeedNotPositive,
    SpeedAboveNormal,
    SpeedNormal,    // exactly 1: the toggle would change nothing
    SpeedFraction,  // "1/2": read up to the "/"
    SpeedWithComma,
    SpeedUnusable,
    LineTooLong,  // the reader's cut changes a value the plug-in uses
    NulBytes,
    // Hints, no mistakes (an oddity that changes nothing may also take a mistake's kind):
    KeyDecimalReading,  // decimal digits whose decimal reading is another key than is read
    TextAfterCtrlZ,     // a Ctrl-Z ends the text before lines that change nothing
};

// One finding or hint: its line and one sentence saying what is wrong and what to do.
struct Finding {
    FindingKind kind;
    std::size_t line;
    std::string text;
};

struct CheckResult {
    bool fileExists = false;
    std::uint32_t toggleKey = 0;  // the key code the plug-in loads
    Setting key;
    float slowMoSpeed = 0.0F;  // the time scale the plug-in loads
    Setting speed;
    std::vector<Finding> findings;  // in report order: by kind, then by line
    std::vector<Finding> hints;
};

// Text from the file as the report quotes it: invisible characters by name, at most
// MAX_QUOTED_CHARS characters shown (then "..."), as common::Visible shows it. An echo, never
// text to type.
inline constexpr std::size_t MAX_QUOTED_CHARS = 40;
std::string Quoted(std::string_view text);

// The key code with its key's name where it has one: "0x59 (Y)", or "0x89".
std::string DescribeKey(std::uint32_t code);

// Largest file the check reads. A settings file holds a few lines; this only keeps a file
// that is something else entirely from being read into memory whole.
inline constexpr std::uintmax_t MAX_CHECKED_BYTES = 64 * 1024 * 1024;

// Checks the settings file at path (UTF-8); a missing file checks as the file the plug-in
// creates. Returns false, with the reason in words, when the file cannot be checked: its
// folder does not exist, or it is a folder, not a regular file, unreadable, larger than
// MAX_CHECKED_BYTES. Only reads the file; its temporary copy for the plug-in's reader goes
// to the system's temporary folder.
bool CheckSettingsFile(const std::string& path, CheckResult& result, std::string& reason);

}  // namespace check
