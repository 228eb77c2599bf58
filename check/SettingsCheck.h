// The settings check: reads a settings file as the plug-in reads it on Windows, with the
// plug-in's own reader and parsers, says where each value comes from, and finds the
// mistakes that make the plug-in read something other than what the player meant.
//
// The file is taken as the Windows C runtime hands it to the plug-in in text mode (a
// carriage return before a line feed belongs to the line end, a Ctrl-Z ends the text), on
// every system: a file checks the same here as in the Windows build.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Words.h"
#include "common/UnicodeTable.h"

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

// What the check finds; on one line, the report lists the findings in this order. A mistake is a
// line that makes the plug-in use something other than what the player evidently meant, or that it
// cannot read.
enum class FindingKind {
    BlankBeforeEquals,
    Utf16File,
    LineEnds,  // carriage returns alone or two before a line feed, or line separators, hide a line
    Decorations,  // marks pasted before or around every line: list marks, line numbers
    SectionAfterByteOrderMark,
    SectionWithBlanks,
    SettingsOnOneLine,  // a setting after the section line or after another setting
    SectionCase,
    SecondSection,
    EmptyLineInSection,
    HiddenByCtrlZ,  // a Ctrl-Z ends the text before a section line or a setting
    SettingOutsideSection,
    SettingGuess,  // no setting is read, and a line may be meant as it: a question
    NameMisspelt,  // a setting's name in quotes, or "_", "-" or blanks in it
    Separator,     // ":", "==", "=>" or blanks alone between a setting's name and its value
    NameCase,
    SettingIndented,
    SettingGivenTwice,
    UnknownSetting,   // a setting Tavrinel does not have, in its section
    ValueInQuotes,    // a value in quotes or brackets, which Tavrinel reads with them
    ValueLookAlikes,  // characters that look like blanks, quotes, digits or nothing
    KeyCodeZero,
    KeyNameReadAsCode,
    KeyOtherNotation,   // a code written as other notations write one ("$74", "&H74", "Ox74")
    KeyWord,            // a word that names no key, read up to its first letter past A to F
    KeyDecimalDigits,   // decimal digits whose hexadecimal reading is no key's code
    KeyCodeUnassigned,  // a code that no key sends
    KeyMouseButton,     // a mouse button's code, which never comes as a key event
    KeyOneSide,         // the code of Left or Right Shift, Ctrl or Alt, which never arrives
    KeyCombination,     // "Ctrl+T": a combination, where the toggle takes a single key
    SpeedNotPositive,
    SpeedAboveNormal,
    SpeedNormal,         // exactly 1: the toggle would change nothing
    SpeedFraction,       // "1/2": read up to the "/"
    SpeedPercent,        // "25%": read as 25
    SpeedOtherNotation,  // "x0.5" as a factor, "O.25" with the letter O: no number, or another
    SpeedWithComma,
    SpeedUnusable,
    TextAfterValue,  // a range or a word after the number, which may change its meaning: a question
    LineTooLong,     // the reader's cut changes a value the plug-in uses
    NulBytes,
    // Hints, no mistakes (an oddity that changes nothing may also take a mistake's kind):
    GuessNotRead,       // a line that may be meant as a setting Tavrinel reads from another
    KeyDecimalReading,  // decimal digits whose decimal reading is another key than is read
    TextAfterCtrlZ,     // a Ctrl-Z ends the text before lines that change nothing
    OtherSection,       // a section named for Tavrinel that it never reads ("Profile2")
    NotedSetting,       // a setting read as its default written in a note ("; toggleKey=0x54")
};

// One change to the file's lines that mends a mistake: the line to type in place of a line,
// the line's deletion, or a new line before it. Lines are counted from 1; a new line before
// the line after the last is added at the file's end.
enum class EditKind { Replace, Delete, InsertBefore };
struct LineEdit {
    EditKind kind;
    std::size_t line;
    std::string text;  // the line to type, without its line end (Replace, InsertBefore)
};

// What is done with a finding: the one field --fix, the questions at a terminal and the report
// read, set where the finding is made and where its fix is planned.
enum class Applies {
    Fix,       // a mistake --fix mends: by its edits, or by the mend of the whole file
    Advice,    // a mistake --fix leaves to the player: its lines to type, if any, are advice
    Unproven,  // a mistake whose lines to type did not read as meant: the report says so instead
    Question,  // a line or value that may be meant otherwise: asked, and written only on a yes
    Hint,      // no mistake: an oddity that changes nothing (CheckResult::hints)
};

// One finding or hint, as data: its kind, what is done with it, its line, the sentence saying
// what is wrong and what to do (a message of the table of words, with its arguments), and the
// lines to type that mend it (none for a question, or where the player must choose a value).
struct Finding {
    FindingKind kind;
    Applies applies;
    std::size_t line;
    Sentence sentence;
    std::vector<LineEdit> edits = {};
    // For a finding that holds once something else is mended: what ("the Ctrl-Z is gone", for
    // one made on the file once its mistakes of the whole file are mended; "Tavrinel reads this
    // line", for a value on a line it does not read now), which the report says first. Empty
    // for none.
    std::string once = {};
    // The sentence as the report tells it, its blanks filled.
    std::string Text() const {
        return applies == Applies::Unproven ? Say(Words::Unproven) : sentence.Text();
    }
};

// A finding the report counts but does not list: its kind, what is done with it and its line,
// all that counting it and proving a fix read. A damaged file may hold a mistake on each of
// millions of lines, which the report lists MAX_LISTED_PER_KIND of for each kind and counts
// the rest of: none of those keeps its sentence and lines to type.
struct CountedFinding {
    FindingKind kind;
    Applies applies;
    std::size_t line;
};
inline constexpr std::size_t MAX_LISTED_PER_KIND = 3;

// Puts findings in line order; on a line, those that speak of the file as it is before those
// that speak of it once mended, each in the order of their kinds.
void InLineOrder(std::vector<Finding>& findings);

// Puts findings in line order, as InLineOrder does, and moves those of a kind beyond the first
// MAX_LISTED_PER_KIND to counted, which it keeps in line order.
void ListedAndCounted(std::vector<Finding>& findings, std::vector<CountedFinding>& counted);

// The file as the player means it, and how it differs from the file checked: what --fix
// writes. Lines without mistakes stay byte for byte.
struct LineChange {
    // The line in the file checked, from 1; for an added line, the line after which it is
    // added (0: at the start); 0 with both texts set for a change of the whole file.
    std::size_t line;
    std::string before;  // the line's bytes without its line end; empty for an added line
    std::string after;   // the line as written now; empty for a deleted line
};
struct FixPlan {
    std::string bytes;                       // the fixed file; its bytes, when changes is not empty
    std::vector<LineChange> changes;         // empty: nothing to change
    std::vector<CountedFinding> withoutFix;  // the mistakes no change mends, as the report has them
};

// A line the player's reading takes for a setting: the setting (by KEY_SETTING and
// SPEED_SETTING), the line's text as the reader gets it, and the value the player means by it
// (the key code, or the slow speed's float bits; nullopt where it has no reading).
struct PlayersLine {
    std::size_t setting;
    std::string text;
    std::optional<std::uint32_t> reading;
};

// A question the check asks, which the player may answer: whether a line is meant as a
// setting, or whether a value (an end of a range written as a speed) is the one meant. The
// setting (by KEY_SETTING and SPEED_SETTING), the line (from 1), its text as the reader gets it
// (for a value, the value as written), the line to type if the answer is yes, and the value
// that answer chooses (nullopt for a line meant).
struct Question {
    std::size_t setting;
    std::size_t line;
    std::string text;
    std::string typed;
    std::optional<std::uint32_t> value = std::nullopt;
};

// What the player chose beyond what the file says, per setting: a value (a key pressed as the
// toggle key), and the text of a line the player answered is meant for it (a question's line).
// A value answered for a line's value (an end of a range) is written on that line even where
// Tavrinel reads that value from it already; a key pressed is not.
struct Choices {
    std::optional<std::uint32_t> values[2];
    std::optional<std::string> meantLines[2];
    bool answered[2] = {false, false};
    // Whether nothing is chosen beyond what the file says.
    bool None() const { return !values[0] && !values[1] && !meantLines[0] && !meantLines[1]; }
};

// The choices the answers to questions make, as --fix asks them: each question in order, the
// first of a setting answered yes (yes(question) true) settling that setting, as a line meant
// for it or, for an end of a range, as its value; the setting's later questions are not
// asked. Empty where no answer is yes.
Choices AnswersOf(const std::vector<Question>& questions,
                  const std::function<bool(const Question& question)>& yes);

struct CheckResult {
    bool fileExists = false;
    std::string bytes;  // the file's bytes as checked
    // The legacy code page its bytes that are no UTF-8 are read in, and its texts shown in.
    common::CodePage codePage = common::CODE_PAGES[0];
    std::uint32_t toggleKey = 0;  // the key code the plug-in loads
    Setting key;
    float slowMoSpeed = 0.0F;  // the time scale the plug-in loads
    Setting speed;
    // The findings the report lists, in report order: by line, then by kind; of each kind the
    // first MAX_LISTED_PER_KIND. The rest, which it counts, in line order.
    std::vector<Finding> findings;
    std::vector<CountedFinding> counted;
    std::vector<Finding> hints;  // each Applies::Hint, told after the findings
    // What the player means, where a line gives the setting and its value has a reading: the
    // values the fixed file gives the plug-in.
    std::optional<std::uint32_t> meantToggleKey;
    std::optional<float> meantSlowMoSpeed;
    // Every line the player's reading takes for a setting (the line meant, and each other line
    // that may be meant for it), with the value it means: what no write may lose.
    std::vector<PlayersLine> playersLines;
    // The questions of findings that a yes answers with a line to type.
    std::vector<Question> questions;
    // Tavrinel reads each setting the player means from the line meant, as meant: a file
    // that works, which --fix never writes.
    bool readsAsMeant = false;
    FixPlan fix;  // the fixed file, proven to read as meant with the plug-in's own code
};

// Adds the finding to result.findings where it may be among the first MAX_LISTED_PER_KIND of
// its kind in report order, else to result.counted; one of its kind that it comes before in
// report order goes to result.counted in its place. Findings are then kept whole only where
// the report may list them.
void AddFinding(CheckResult& result, Finding finding);

// Whether a finding of the check, listed or counted, is one for which is returns true, given
// what is counted of it; or one with that applicability.
template <typename Is>
bool AnyFinding(const CheckResult& result, Is is) {
    return std::any_of(result.findings.begin(), result.findings.end(),
                       [&](const Finding& f) {
                           return is(CountedFinding{f.kind, f.applies, f.line});
                       }) ||
           std::any_of(result.counted.begin(), result.counted.end(), is);
}
inline bool AnyFinding(const CheckResult& result, Applies applies) {
    return AnyFinding(result, [&](const CountedFinding& f) { return f.applies == applies; });
}

// Each finding of the check, listed or counted, in line order: what is counted of them.
std::vector<CountedFinding> AllCounted(const CheckResult& result);

// Text from the file as the report quotes it: invisible characters by name, at most
// MAX_QUOTED_CHARS characters shown (then "..."), as common::Visible shows it. An echo, never
// text to type.
inline constexpr std::size_t MAX_QUOTED_CHARS = 40;
std::string Quoted(std::string_view text);

// The proof every write of the file must pass: each setting of after (the file as written)
// reads the value the player means where key or speed gives it, and otherwise exactly what
// it read in before (the file as it was); and each of before's playersLines is still in the
// file as written, or its value is what Tavrinel reads of its setting. Empty when it does,
// else why not, in a player's words.
std::string ReadsWorse(const CheckResult& before, const CheckResult& after,
                       std::optional<std::uint32_t> key, std::optional<float> speed);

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

// The check of a settings file's bytes, as CheckSettingsFile checks a file that exists.
bool CheckSettingsBytes(const std::string& bytes, CheckResult& result, std::string& reason);

// The check of a settings file's bytes with the player's answers to its questions: each line
// answered is read as surely meant, so the fix writes it as the line to type.
bool CheckWithAnswers(const std::string& bytes, const Choices& answers, CheckResult& result,
                      std::string& reason);

// The check of a settings file's bytes with the toggle key chosen as code (a key pressed for
// --pick-key): the player means that key, so the fix writes its line where the player has
// one for the key, else under the section line (with one added where there is none). False,
// with the reason, as CheckSettingsFile.
bool CheckWithKeyChosen(const std::string& bytes, std::uint32_t code, CheckResult& result,
                        std::string& reason);

}  // namespace check
