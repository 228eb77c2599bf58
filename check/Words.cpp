#include "check/Words.h"

#include <algorithm>
#include <iterator>

namespace check {
namespace {

struct Message {
    Words words;
    std::string_view text;
};

// The blanks:
//   {echo}       the setting and its value as the report quotes them: toggleKey "F5"
//   {read}       what Tavrinel reads of a key code (ReadNoKey, ReadToggleOff, ReadCode)
//   {write}      what to write: the line to type with what it means, or a value to choose
//   {line}       the line to type alone
//   {example}    an example of a line, given as one (KeyExample, SpeedExample)
//   {marks}      "quotes" or "brackets"
//   {lookAlikes} the characters that look like others, in a player's words
//   {typed}      the line to type where only its form is at fault
//   {spelt}      a setting's name as the player wrote it; {written} the line up to its value
//   {code}       a key code: 0x74
//   {name}       a key's or a setting's name: F5, toggleKey
//   {meaning}    what a line to type means: the code of F5
//   {mended}     how the file will be once its whole-file mistake is mended; {finding} a
//                finding's sentence
//   {number}     a line's number: 3; {count} how many: 2; {counts} findings counted: 1
//                mistake and 1 question
//   {file}       a file's name or path as the report gives it: Tavrinel.ini
//   {textFile}   the settings file's name with ".txt" at its end: Tavrinel.ini.txt
//   {settingsFile}, {gameProgram}, {section}, {extension}, {program}
//                the names the system gives them: Tavrinel.ini, RDR2.exe, TavrinelSettings,
//                .txt, tavrinel-check
//   {subfolder}  a folder below the game folder, as a player finds it: ScriptHookRDR2_v1.0\bin
//   {fault}      what is wrong with a Tavrinel.asi the game cannot load (PluginEmpty, ...)
//   {key}        a key code with its key's name: 0x74 (F5); {sent} the one Windows sends
//                in its place
//   {limit}      the first code that switches the toggle off: 0xFF
//   {button}     a mouse button's name: left mouse button
//   {quoted}     a value as the report quotes it: "0.5"; {speed} a speed: 0.5; {percent} a
//                speed in percent: 50
//   {value}      what Tavrinel uses for a setting, as the report gives it; {origin} where it
//                comes from (FromLine, TheDefault, ...)
//   {reason}     why a file cannot be checked or written; {problem} why a file written is
//                put back
//   {before}     a line before a change, as the report quotes it; {after} the line written
//   {entry}      the toggleKey line written: toggleKey=0x75
//   {backup}     the copy of the file before a change: Tavrinel.ini.bak
//   {folder}     a folder's path: /tmp; {suffix} what a file's name ends with: .bak
//   {system}     the system's own words for a failure: No space left on device; {error}
//                the number of a Windows error: 5
constexpr Message MESSAGES[] = {
    {Words::Hexadecimal,
     "a hexadecimal number (counted in sixteens, with the digits 0 to 9 and A to F)"},
    {Words::ReadNoKey, "0, a code no key sends"},
    {Words::ReadToggleOff, "{code}, which switches the toggle off"},
    {Words::ReadCode, "{code}, {owner}"},
    {Words::CodeOf, "the code of {name}"},
    {Words::CodeWithoutName, "a key's code"},
    {Words::NoKeySends, "a code no key sends"},
    {Words::CodeOfEither, "the code of {name}, which Windows sends for either {name} key"},
    {Words::LineMeaning, "{line}, {meaning}"},
    {Words::NotedLineMeaning, "{meaning}, keeping your note: {line}"},
    {Words::KeyForExample, "for example {line} for the {name} key"},
    {Words::KeyExample, "the code of the key you want, {forExample}"},
    {Words::SpeedExample, "a number above 0 and below 1.0, for example {line} for {percent} %"},
    {Words::MarksKept, "Tavrinel does not take the {marks} around a value away"},
    {Words::LookAlikeMarksKept, "{echo} has {lookAlikes}, and Tavrinel does not take {marks} away"},
    {Words::UsesTheDefault, "uses the default {speed}"},
    {Words::CannotUse, "which it cannot use"},
    {Words::TimesNormalSpeed, "{speed} times normal speed"},
    {Words::TheCode, "the code"},
    {Words::TheWindowsConstant, "the Windows constant"},
    {Words::TheName, "the name"},
    {Words::AWindowsConstantsName, "a Windows constant's name"},
    {Words::AKeysName, "a key's name"},
    {Words::NotTheKey, "{code}, not the {name} key"},
    {Words::SwitchOff, ", or {line} to switch the toggle off"},

    {Words::KeyInMarks,
     "{kept}, so toggleKey reads as {read}: write it without the {marks}, as "
     "{write}."},
    {Words::KeyLookAlikes,
     "{echo} has {lookAlikes}, so Tavrinel reads it as {read}: write "
     "{write}."},
    {Words::KeyCombination,
     "{echo} is a key combination, but the toggle key is a single key, and Tavrinel reads only "
     "the start of it, as {hexadecimal}: {read}. Choose one key and write its code, "
     "{forExample}."},
    {Words::KeyMouseButton,
     "{echo} is {what} of the {button}, but Tavrinel hears only the keyboard: a mouse button "
     "never reaches it as a key press. Choose a keyboard key and write its code, {forExample}."},
    {Words::KeyNameReadAsCode,
     "{echo} is {nameKind}, but Tavrinel reads a key's code, {hexadecimal}, so it reads "
     "{readAs}: write {write}."},
    {Words::KeyLetterO,
     "{echo} starts with the letter O, not the digit 0, so Tavrinel reads it as {read}: write "
     "{write}."},
    {Words::KeyBlankAfter0x,
     "{echo} has a blank after 0x, so Tavrinel reads it as {read}: write {write}."},
    {Words::KeyWithout0,
     "{echo} lacks the 0 of 0x, so Tavrinel reads it as {read}: write {write}."},
    {Words::KeyOtherNotation,
     "{echo} is a hexadecimal number written as some programming languages write it, with "
     "\"{prefix}\" before it, where Tavrinel knows only 0x, so Tavrinel reads it as {read}: "
     "write {write}."},
    {Words::KeyNoHexDigit,
     "{echo} does not start with a hexadecimal digit (0 to 9 or A to F), so Tavrinel reads it "
     "as {read}: write {example}."},
    {Words::KeyReadsAs, "{echo} reads as {read}: write {example}."},
    {Words::KeyWord,
     "{echo} is a word, not a key's code, and Tavrinel reads only the letters it starts with, "
     "\"{letters}\", as {hexadecimal}, so it reads {read}: write {example}."},
    {Words::KeyDecimal,
     "{echo} is read as {hexadecimal}, {read}; as a decimal number, {digits} is {code}, "
     "{owner}: write it in hexadecimal, {write}."},
    {Words::KeyDecimalNoKey,
     "{echo} is read as {hexadecimal}, {read}: write {example}{switchOff}."},
    {Words::KeyNoKeySends, "{echo} is a code no key sends: write {example}."},
    {Words::KeyOneSide,
     "{echo} is the code of {name}, which never reaches Tavrinel, as Windows reports either "
     "{side} key as {side}, {sideCode}: write {line}."},
    {Words::KeyDecimalReading,
     "{echo} is read as {hexadecimal}, {read}; as a decimal number, {digits} would be {code}, "
     "{owner}: if you meant {decimalName}, write {decimalWrite}."},

    {Words::SpeedInMarksAsDefault,
     "{kept}, so it cannot read slowMoSpeed and {usesDefault}, which is the speed written; so "
     "that another speed takes effect too, write it without the {marks}, as {write}."},
    {Words::SpeedInMarks,
     "{kept}, so it cannot read slowMoSpeed as a number and {usesDefault}: write it without the "
     "{marks}, as {write}."},
    {Words::SpeedLookAlikesAsDefault,
     "{echo} has {lookAlikes}, so Tavrinel cannot read it as a number and {usesDefault}, which "
     "is the speed written; so that another speed takes effect too, write {line}."},
    {Words::SpeedLookAlikesUnusable,
     "{echo} has {lookAlikes}, so Tavrinel cannot read it as a number and {usesDefault}: write "
     "{line}."},
    {Words::SpeedLookAlikes,
     "{echo} has {lookAlikes}, so Tavrinel reads it as {speed}: write {line}."},
    {Words::SpeedComma,
     "{echo} has a comma, so Tavrinel reads it as {speed}: write it with a point, {line}."},
    {Words::SpeedCommaNoMeaning,
     "{echo} has a comma, so Tavrinel reads it as {speed}: write {example}."},
    {Words::SpeedFraction,
     "{echo} is a fraction, and Tavrinel reads only the number before the \"/\", {fractionRead}: "
     "write the fraction as a decimal number, {line}."},
    {Words::SpeedFractionNoMeaning,
     "{echo} is a fraction, and Tavrinel reads only the number before the \"/\", {fractionRead}: "
     "write {example}."},
    {Words::SpeedPercent,
     "{echo} is a percentage, but Tavrinel reads only the number, {percentRead}: write it as a "
     "decimal number, {line}."},
    {Words::SpeedPercentNoMeaning,
     "{echo} is a percentage, but Tavrinel reads only the number, {percentRead}: write {example}."},
    {Words::SpeedUnusable,
     "{echo} is not a number Tavrinel can use, so it {usesDefault}: write {example}."},
    {Words::SpeedNotPositive,
     "{echo} is 0 or below, which gives the game no usable speed: write {example}."},
    {Words::SpeedAboveNormal,
     "{echo} is above 1.0, so slow motion would run the game faster than normal: write "
     "{example}."},
    {Words::SpeedAboveNormalPercent,
     "{echo} is above 1.0, so slow motion would run the game faster than normal: if you meant "
     "{percent} %, write {percentLine}; else write {example}."},
    {Words::SpeedNormal,
     "{echo} reads as 1, normal speed, so the toggle would switch between normal speed and "
     "normal speed: write {example}."},
    {Words::Quotes, "quotes"},
    {Words::Brackets, "brackets"},
    {Words::SaveWithoutBom,
     "save the file as ANSI, or as UTF-8 without BOM (in Notepad, \"UTF-8\", not \"UTF-8 with "
     "BOM\")"},
    {Words::SaveWithWindowsLineEnds,
     "save the file with Windows line ends (CR LF), for example in Notepad++ with \"Edit > EOL "
     "Conversion > Windows (CR LF)\""},
    {Words::CtrlZCharacter,
     "a Ctrl-Z character (code 26, which old DOS programs put at a file's end and most editors "
     "do not show)"},
    {Words::Line, "line {number}"},
    {Words::TheBlank, "the blank"},
    {Words::TheBlanks, "the blanks"},
    {Words::TheTab, "the tab"},
    {Words::TheTabs, "the tabs"},
    {Words::TheToggleKey, "the toggle key"},
    {Words::TheSlowSpeed, "the slow speed"},
    {Words::TheSectionLine, "the section line"},
    {Words::SectionLineOn, "the section line on {line}"},
    {Words::SettingOn, "{name} on {line}"},
    {Words::DeleteLooksEmpty, "delete this line, which looks empty"},
    {Words::RetypeLine, "retype this line in a plain text editor"},
    {Words::WriteOnThisLine, "write {line} on this line and "},
    {Words::FollowedByAValue, "{name}= followed by a value Tavrinel can use"},

    {Words::Utf16File,
     "the file is saved as Unicode (UTF-16, with two bytes for every letter), which Tavrinel "
     "cannot read: {saveWithoutBom}."},
    {Words::GivenNeither,
     "{name} is given again, and Tavrinel reads neither this line nor {line}: delete the one "
     "you do not want."},
    {Words::GivenSecondTime,
     "{name} is given a second time, and Tavrinel uses only the first, on {line}: delete the "
     "one you do not want."},
    {Words::GivenAgain,
     "{name} is given again, and Tavrinel uses only the one on {line}: delete the one you do "
     "not want."},
    {Words::GuessInSection,
     "Tavrinel reads no {name} from this line. If it is meant as {setting}, write it as "
     "{write}."},
    {Words::GuessBelowSection,
     "Tavrinel reads no {name} from this line. If it is meant as {setting}, put it under the "
     "[TavrinelSettings] line ({line}) as {write}."},
    {Words::GuessNoSection,
     "Tavrinel reads no {name} from this line. If it is meant as {setting}, put "
     "[TavrinelSettings] on a line of its own above it and write it as {write}."},
    {Words::GuessNotRead,
     "Tavrinel does not read this line as {name}: it uses {line}. If this line is meant as "
     "{setting}, write {typed} on {line} instead."},
    {Words::UnknownSetting,
     "Tavrinel has no setting named \"{other}\", so it ignores this line: its settings are "
     "toggleKey, the toggle key's code, and slowMoSpeed, the slow speed."},
    {Words::EmptyLineInSection,
     "this empty line ends the section for Tavrinel, so it does not read {name} on {line}: "
     "delete the empty line."},
    {Words::NulBytes,
     "the line holds NUL bytes (invisible characters of code 0, left by some broken editors), "
     "which hide what follows them from Tavrinel: retype the line in a plain text editor."},
    {Words::SecondSectionOnceMended,
     "once the section line on {line} is mended, Tavrinel reads only that section and ignores "
     "this one: move its settings there."},
    {Words::SecondSectionAfter,
     "Tavrinel reads only the first [TavrinelSettings] section, on {line}, and ignores this "
     "one: move its settings there."},
    {Words::SecondSectionBefore,
     "Tavrinel reads its settings only under [TavrinelSettings], on {line}, and ignores this "
     "one: move its settings there."},
    {Words::SectionLookAlikes,
     "Tavrinel does not see this section line: it has {lookAlikes}. Delete the line and type "
     "[TavrinelSettings] anew."},
    {Words::FileStartsWithBom,
     "the file starts with a byte-order mark (three invisible bytes that some editors put "
     "first in a file), which hides this section line from Tavrinel: {saveWithoutBom}."},
    {Words::SectionLineBom,
     "this section line starts with a byte-order mark (three invisible bytes that text pasted "
     "from elsewhere can bring), which hides it from Tavrinel: delete the line and type "
     "[TavrinelSettings] anew."},
    {Words::SectionNotSquare,
     "Tavrinel sees a section line only with the name in square brackets: write "
     "[TavrinelSettings]."},
    {Words::SectionUnclosed,
     "Tavrinel does not see this section line, as it lacks its closing \"]\": write "
     "[TavrinelSettings]."},
    {Words::SectionUnclosedOtherName,
     "Tavrinel does not see this section line, as it lacks its closing \"]\", and Tavrinel "
     "knows its section only by the name TavrinelSettings: write [TavrinelSettings]."},
    {Words::SectionCase,
     "Tavrinel does not see the section line [{name}], as its case differs: write "
     "[TavrinelSettings]."},
    {Words::SectionOtherName,
     "Tavrinel does not see the section line [{name}], as it knows its section only by the "
     "name TavrinelSettings: write [TavrinelSettings]."},
    {Words::SectionWithText,
     "Tavrinel does not see this section line because of the blanks or other text on it: "
     "write [TavrinelSettings] alone on the line."},
    {Words::SectionWithSettings,
     "Tavrinel does not see this section line, as settings stand on it too: write {lines} "
     "each on a line of its own."},
    {Words::OutsideSection,
     "{name} stands outside the [TavrinelSettings] section, so Tavrinel ignores it: move it "
     "under the [TavrinelSettings] line."},
    {Words::OutsideSectionWritten,
     "{name} stands outside the [TavrinelSettings] section, so Tavrinel ignores it: move it "
     "under the [TavrinelSettings] line, written as {typed}."},
    {Words::NoSection,
     "the file has no [TavrinelSettings] section line, so Tavrinel ignores {name}: put "
     "[TavrinelSettings] on a line of its own above it."},
    {Words::NoSectionWritten,
     "the file has no [TavrinelSettings] section line, so Tavrinel ignores {name}: put "
     "[TavrinelSettings] on a line of its own above it, and write it as {typed}."},
    {Words::NameLookAlikes,
     "Tavrinel skips {name} here: before its value the line has {lookAlikes}. Write it anew as "
     "{typed}."},
    {Words::NameInQuotes,
     "Tavrinel reads a setting's name only without quotes, as in {typed}: write it so."},
    {Words::NameMisspelt,
     "Tavrinel knows this setting only as {name}, not \"{spelt}\": write it as {typed}."},
    {Words::SeparatorBlank,
     "Tavrinel reads a setting only with \"=\" between its name and its value, not a blank "
     "alone: write it as {typed}."},
    {Words::SeparatorOther,
     "Tavrinel reads a setting only with \"=\" between its name and its value, not "
     "\"{separator}\": write it as {typed}."},
    {Words::BlankBeforeEquals,
     "Tavrinel skips \"{written}\" because of {blanks} before \"=\": write it as {typed}."},
    {Words::NameCase,
     "Tavrinel skips {spelt} because it differs in case from {name}: write it as {typed}."},
    {Words::Indented,
     "Tavrinel skips {name} here because blanks come before it: write it at the very start of "
     "the line, as {typed}."},
    {Words::BomBeforeName,
     "Tavrinel skips {name} here because a byte-order mark (an invisible mark that some "
     "editors put first in a file) comes before it: write it at the very start of the line, "
     "as {typed}."},
    {Words::LaterSetting,
     "{names} stands on the same line as {name}, and Tavrinel reads only one setting on a "
     "line: {own}put {typed} on a line of its own."},
    {Words::LaterSettings,
     "{names} stand on the same line as {name}, and Tavrinel reads only one setting on a line: "
     "{own}put {typed} each on a line of its own."},
    {Words::LineEndsDoubled,
     "each line of this file ends in an extra carriage return (an invisible character: CR CR "
     "LF where Windows has CR LF), so Tavrinel does not see {hidden}: {save}, then delete the "
     "empty lines this leaves between the lines."},
    {Words::LineEndsMac,
     "lines of this file end in a carriage return alone (CR, as old Mac editors save them), "
     "which Windows does not take as a line end, so Tavrinel does not see {hidden}: {save}."},
    {Words::LineSeparators,
     "lines of this file are joined by {separator} characters (invisible characters that "
     "phones' notes apps and some web pages put between lines, and editors show as line "
     "breaks), which Windows does not take as a line end, so Tavrinel does not see {hidden}: "
     "in a plain text editor, put each line on a line of its own with Enter."},
    {Words::Decorations,
     "every line of this file has {marks}, as chat apps and web pages paste lines, so "
     "Tavrinel does not see {hidden}: delete them from every line."},
    {Words::ListMarks, "a list mark before it (\"* \", \"- \")"},
    {Words::LineNumbers, "a line number before it"},
    {Words::QuoteMarks, "a quote mark before it (\">\")"},
    {Words::InlineCodeMarks, "a mark of code around it (\"`\")"},
    {Words::HiddenByCtrlZ,
     "this line holds {ctrlZ}, which ends the file for Tavrinel, so it does not see {hidden}: "
     "{mend}."},
    {Words::TextAfterCtrlZ,
     "this line holds {ctrlZ}, which ends the file for Tavrinel; nothing after it is a "
     "setting, but a setting added there would be unseen: {mend}."},
    {Words::LineTooLong,
     "the line has {count} characters, and Tavrinel reads only the first {max}, so it reads "
     "{name} as {used}, not {read}: shorten the line: write {write}."},
    {Words::Unproven,
     "Tavrinel does not read this line as you mean it, and this check cannot tell which line "
     "to type instead: see SETTINGS in Tavrinel-ReadMe.txt."},
    {Words::UnprovenLine, "line {number}: {typed}"},
    {Words::Utf16Before, "saved as UTF-16"},
    {Words::Utf16After, "saved as plain text"},
    {Words::Utf16Once, "the file is saved as plain text"},
    {Words::NulBytesBefore, "NUL bytes"},
    {Words::NulBytesOnce, "the NUL bytes are gone"},
    {Words::CtrlZBefore, "a Ctrl-Z character"},
    {Words::CtrlZOnce, "the Ctrl-Z is gone"},
    {Words::LineEndsBefore, "lines ending in a carriage return alone or two"},
    {Words::LineEndsAfter, "Windows line ends"},
    {Words::LineEndsOnce, "the file has Windows line ends"},
    {Words::LineSeparatorsBefore, "lines joined by Unicode line separators"},
    {Words::LineSeparatorsAfter, "a line each"},
    {Words::LineSeparatorsOnce, "each line is on a line of its own"},
    {Words::DecorationsBefore, "marks pasted before or around every line"},
    {Words::DecorationsAfter, "the lines alone"},
    {Words::DecorationsOnce, "the marks pasted around every line are gone"},
    {Words::MendedNone, "none"},
    {Words::FolderMissing, "its folder does not exist"},
    {Words::IsAFolder, "it is a folder, not a file"},
    {Words::NotARegularFile, "it is not a regular file"},
    {Words::FileTooLarge, "it is larger than {size} MiB, far too large for a settings file"},
    {Words::CopyPathTooLong, "the path of its temporary copy, {file}, is too long"},
    {Words::CopyUnreadable, "its temporary copy {file} cannot be read"},
    {Words::ReadsKeyWorse, "Tavrinel would read the toggle key {read} from it, not {wanted}"},
    {Words::ReadsSpeedWorse, "Tavrinel would read the slow speed {read} from it, not {wanted}"},
    {Words::DropsPlayersLine,
     "your line \"{line}\" would be gone from it, and Tavrinel would not read its {name}"},
    {Words::OnceMended, "once {mended}, {finding}"},

    {Words::AsTavrinelReadsIt, "{file}, as Tavrinel reads it:"},
    {Words::NotCreatedYet,
     "{file} does not exist yet: Tavrinel creates it with the defaults at the game's next "
     "start."},
    {Words::NotWritablePointer,
     "If it is still missing once the game has started, see \"WHEN THE GAME FOLDER IS NOT "
     "WRITABLE\" in Tavrinel-ReadMe.txt."},
    {Words::NoMistakes, "No mistakes found."},
    {Words::FindingsListed, "{counts}:"},
    {Words::OneMistake, "1 mistake"},
    {Words::Mistakes, "{count} mistakes"},
    {Words::OneQuestion, "1 question"},
    {Words::Questions, "{count} questions"},
    {Words::FindingOnLine, "line {number}: {finding}"},
    {Words::MoreOfTheSame, "and {count} more lines with the same mistake as line {number}"},
    {Words::HintOnLine, "Hint: line {number}: {finding}"},

    {Words::ToggleKeyOff, "{code}, toggle off (codes of {limit} and above)"},
    {Words::ToggleKeyNoKey, "{code}, a code no key sends"},
    {Words::ToggleKeyMouseButton, "{code} (the {button}, which never arrives as a key)"},
    {Words::ToggleKeyOneSide, "{key}, which never arrives: Windows sends {sent} for either side"},
    {Words::SpeedAsWritten, "{quoted} ({percent} % of normal speed)"},
    {Words::SpeedReadAs, "{quoted}, read as {speed} ({percent} % of normal speed)"},
    {Words::FromLine, "from line {number}"},
    {Words::TheDefault, "the default"},
    {Words::DefaultNoSection, "the default, as the file has no [{section}] section"},
    {Words::DefaultNoEntry, "the default, as the [{section}] section has no {name} entry"},
    {Words::DefaultEmptyEntry, "the default, as {name} on line {number} is empty"},
    {Words::DefaultUnusable,
     "the default, as {name} on line {number} is not a number Tavrinel can use"},
    {Words::FromUntracedLine, "read from the file, though this check cannot tell from which line"},
    {Words::UsesToggleKey, "toggle key: {value}, {origin}"},
    {Words::UsesSlowSpeed, "slow speed: {value}, {origin}"},

    {Words::TextFileInstead,
     "{file} does not exist, but {textFile} does, which Explorer by default shows as "
     "{settingsFile}: Tavrinel reads only a file named {settingsFile}."},
    {Words::TextFileChecked,
     "Tavrinel reads only a file named {settingsFile}, not this one, which Explorer by default "
     "shows under that name, hiding the \"{extension}\" at its end."},
    {Words::RenameInExplorer, "To rename {textFile} to {settingsFile} in Explorer:"},
    {Words::RenameShowExtensions,
     "1. Show the extensions of file names: on Windows 11 click View, then Show, then \"File "
     "name extensions\"; on Windows 10 tick \"File name extensions\" on the View tab."},
    {Words::RenameDeleteExtension,
     "2. Click {textFile}, press F2, delete the \"{extension}\" at the end of the name, press "
     "Enter, and answer Yes when Windows asks about changing the extension."},
    {Words::ThenCheckAgain, "Then check again."},

    {Words::PluginEmpty, "is empty"},
    {Words::PluginWebPage, "is a web page saved under that name, not the plug-in"},
    {Words::PluginNoDll, "is no Windows DLL, so it is not the plug-in"},
    {Words::PluginCutShort,
     "is cut short, as a download or a copy that did not finish leaves it, so the game cannot "
     "load it"},
    {Words::PluginFor32Bit,
     "is made for 32-bit Windows, so the game, a 64-bit program, cannot load it"},
    {Words::PluginOtherProcessor,
     "is made for another kind of processor, so the game cannot load it"},
    {Words::PluginProgram, "is a Windows program, not a DLL, so the game cannot load it"},
    {Words::AsiLoaderNamed, "{file}, the ASI loader that starts .asi plug-ins,"},
    {Words::InTheGameFolder, "In the game folder (the folder with {gameProgram}):"},
    {Words::FileThere, "{file} is there."},
    {Words::FileInSubfolder,
     "{file} is missing, but the subfolder \"{subfolder}\" holds one: move it into the game "
     "folder itself, beside {gameProgram}."},
    {Words::PluginUnreadable,
     "{file} is there, but this check cannot read it to see whether it is whole."},
    {Words::PluginUnloadable,
     "{file} {fault}: download Tavrinel again from where you got it, and copy the {file} from "
     "its archive into the game folder, beside {gameProgram}."},
    {Words::PluginMissing,
     "{file} is missing: copy it from Tavrinel's archive into the game folder, beside "
     "{gameProgram}."},
    {Words::ScriptHostMissing,
     "{file} is missing: install Script Hook RDR2 in the game folder as its own instructions "
     "say; Tavrinel runs only with it."},
    {Words::AsiLoaderMissing,
     "{file} is missing: it is the ASI loader, which comes with Script Hook RDR2 and starts "
     ".asi plug-ins such as Tavrinel. Install Script Hook RDR2 again with its {file}. Antivirus "
     "programs sometimes remove it: if yours did, restore it from its quarantine."},

    {Words::FileIsPlugin, "{file} is Tavrinel itself, the plug-in, not its settings file."},
    {Words::FileIsProgram, "{file} is a Windows program, not a settings file."},
    {Words::FileIsLibrary,
     "{file} is a Windows DLL (program code that a program loads), not a settings file."},
    {Words::FileIsZipArchive,
     "{file} is a zip archive (files packed into one, as downloads come), not a settings "
     "file."},
    {Words::FileIsSevenZipArchive,
     "{file} is a 7z archive (files packed into one, as downloads come), not a settings file."},
    {Words::FileIsRarArchive,
     "{file} is a RAR archive (files packed into one, as downloads come), not a settings "
     "file."},
    {Words::FileIsGzipArchive,
     "{file} is a gzip archive (a file packed, as downloads come), not a settings file."},
    {Words::FileIsNulBytes,
     "{file} is no text: more than half of its bytes are NUL bytes (invisible characters of "
     "code 0), as a crash or a broken copy leaves a file."},
    {Words::FileIsSettings, "{file} is a settings file."},
    {Words::SettingsFileWhere,
     "Tavrinel's settings file is {settingsFile}, in the game folder, beside {gameProgram}."},
    {Words::DeleteNoSettingsText,
     "Delete it: Tavrinel then creates a new {settingsFile} with the default settings at the "
     "game's next start."},
    {Words::CannotCheck, "Cannot check {file}: {reason}."},
    {Words::CannotCheckMissing, "Cannot check {file}: it does not exist."},
    {Words::MissingHereOutsideGameFolder,
     "Cannot check {file}: it does not exist, and this folder is not the game folder (the "
     "folder with {gameProgram})."},
    {Words::MissingOutsideGameFolder,
     "Cannot check {file}: it does not exist, and its folder is not the game folder (the "
     "folder with {gameProgram})."},
    {Words::HowToCheckTheGamesFile,
     "To check the game's settings, drop the {settingsFile} in the game folder on this "
     "program, or start this program in the game folder."},

    {Words::NothingChanged, "{reason}. Nothing changed"},
    {Words::StillNotAsMeant, "Tavrinel would still not read line {number} as you mean it"},
    {Words::KeyFromNoLine, "Tavrinel reads the toggle key from no line of it"},
    {Words::KeyNotWritable,
     "this program cannot write the key so that Tavrinel reads it; the plain check says what "
     "stands in the way"},
    {Words::TemporaryFileNotWritten, "the temporary file {file} cannot be written"},
    {Words::CannotFix, "Cannot fix {file}: {reason}."},
    {Words::CannotChange, "Cannot change {file}: {reason}."},
    {Words::CannotCreate, "Cannot create {file}: {reason}."},
    {Words::DidNotFix, "Did not fix {file}: written, {problem}, so the file is back as it was."},
    {Words::DidNotChange,
     "Did not change {file}: written, {problem}, so the file is back as it was."},
    {Words::DidNotCreate,
     "Did not create {file}: written, {problem}, so the file is back as it was."},
    {Words::ChangedWholeFile, "the whole file: {before}  ->  {after}"},
    {Words::ChangedLine, "line {number}: {before}  ->  {after}"},
    {Words::RemovedEmptyLine, "line {number} removed: an empty line"},
    {Words::RemovedLine, "line {number} removed: {before}"},
    {Words::AddedAtStart, "added at the start: {after}"},
    {Words::AddedAfterLine, "added after line {number}: {after}"},
    {Words::NothingToFix, "Nothing to fix."},
    {Words::NothingToFixWritable, "Nothing to fix that this program can write."},
    {Words::Fixed, "Fixed {file}:"},
    {Words::BackupKept, "The file before is kept as {backup}."},
    {Words::NotFixed, "Not fixed: {counts}, which only you can settle, as the report below says."},
    {Words::NeedsKeyboard,
     "Choosing a key needs a keyboard: start {program} --pick-key\nin a console window or a "
     "terminal, with nothing redirected to its input."},
    {Words::PickCancelled, "Cancelled: {file} is unchanged."},
    {Words::KeyAlreadyWritten, "{file} has {entry} already: nothing changed."},
    {Words::CreatedWithKey, "Created {file} with {entry} and the default slow speed."},
    {Words::WroteKey, "Wrote {entry} to {file}:"},
    {Words::KeyInUse, "toggle key: {key}"},
    {Words::KeyInUseFromNextStart, "toggle key: {key}, from the game's next start"},

    {Words::NoReadableTemporaryFolder,
     "no temporary folder can be made whose path Tavrinel's reader can open"},
    {Words::NoTemporaryFolder, "no temporary folder: {system}"},
    {Words::TemporaryFolderPathTooLong,
     "the temporary folder's path, {folder}, is too long for Tavrinel's reader"},
    {Words::TemporaryFolderNotMade, "no temporary folder can be made in {folder}: {system}"},
    {Words::MayNotCreateFiles, "this program may not create files in its folder"},
    {Words::DriveReadOnly, "its folder is on a drive that cannot be written to"},
    {Words::DriveFull, "the drive is full"},
    {Words::TooManyNumberedFiles,
     "its folder holds {count} files named {file}...{suffix} already: remove the ones you do "
     "not need"},
    {Words::OpenInAnotherProgram,
     "another program has it open: close that program (an editor, perhaps) and try again"},
    {Words::ReplaceDenied,
     "Windows does not let this program replace it: close any program that has it open (an "
     "editor, perhaps) and try again; if the file is read-only, clear that in its Properties"},
    {Words::ReplaceFailed, "Windows cannot replace it (error {error})"},
    {Words::MayNotReplace, "this program may not replace it"},

    {Words::CannotCheckAnyMore, "it cannot be checked any more: {reason}"},
    {Words::NotWhatWasWritten, "it does not hold what was written"},
    {Words::CannotBeRead, "it cannot be read"},
    {Words::ChangedMeanwhile, "it changed while this program was running: check it again"},
    {Words::CreatedMeanwhile, "it was created while this program was running: check it again"},
    {Words::CannotPutBack, "{problem}, and it cannot be put back: the file before is {backup}"},
    {Words::CannotRemoveAgain, "{problem}, and it cannot be removed again"},

    {Words::Usage,
     "Usage: {program} [FILE]\n"
     "       {program} --fix [FILE]\n"
     "       {program} --pick-key [FILE]\n"
     "       {program} --install [GAME_FOLDER]\n"
     "       {program} --uninstall [GAME_FOLDER]\n"
     "\n"
     "Checks a Tavrinel settings file, FILE or else Tavrinel.ini in the current folder, as\n"
     "Tavrinel reads it: prints the toggle key and slow speed Tavrinel will use, where each\n"
     "comes from, and what to fix. FILE may be the game folder: then it checks the\n"
     "Tavrinel.ini in it. Given a file that is no settings text (a program, an archive), it\n"
     "says so and checks the Tavrinel.ini beside it. In the game folder it also says whether\n"
     "Tavrinel.asi, ScriptHookRDR2.dll and the ASI loader dinput8.dll are there, and whether\n"
     "the game can load that Tavrinel.asi. The plain check only reads the file.\n"
     "\n"
     "--fix        writes the fixes of the mistakes found into the file, keeping a copy of\n"
     "             it before (Tavrinel.ini.bak, or Tavrinel.ini.1.bak and so on), then checks\n"
     "             it again.\n"
     "--pick-key   waits for the key you press (Esc cancels) and writes it as the toggle key,\n"
     "             with a copy as --fix makes; a missing file is created with the defaults.\n"
     "--install    copies the Tavrinel.asi beside this program (else the one in the current\n"
     "             folder) into the game folder: GAME_FOLDER, or the one the records of\n"
     "             Steam, the Epic Games Launcher and the Rockstar Games Launcher name (with\n"
     "             several, it asks, or lists them). A different Tavrinel.asi there is kept\n"
     "             as Tavrinel.asi.bak; Tavrinel.ini is never written. Then it says what\n"
     "             the game folder still lacks, and on Linux whether Steam's launch options\n"
     "             let Proton load the ASI loader.\n"
     "--uninstall  removes Tavrinel.asi from the game folder; Tavrinel.ini and the copies\n"
     "             kept stay.\n"
     "\n"
     "Exit status: 0 no mistakes found (--fix: none left; --pick-key: the key written, or\n"
     "cancelled), 1 mistakes found (in the file, its name, or the game folder; --fix: a\n"
     "mistake only you can fix is left), 2 the file cannot be checked or written, or does not\n"
     "exist outside the game folder; nothing was changed. For a file that is no settings\n"
     "text, the status of the check of the Tavrinel.ini beside it. --install: 0 installed\n"
     "and nothing missing, 1 installed and something missing, 2 nothing installed.\n"
     "--uninstall: 0 removed, or none there; 2 not removed.\n"},
    {Words::OneFileAtATime, "{program} checks one file at a time."},
    {Words::MenuClose, "Press Enter to close this window."},
    {Words::MenuFixPickClose,
     "F: fix these mistakes · K: choose another toggle key · Enter: close"},
    {Words::MenuPickClose, "K: choose another toggle key · Enter: close"},
};

// The message's text with its blanks; empty for one the table lacks.
std::string_view TextOf(Words message) {
    const auto* found = std::find_if(std::begin(MESSAGES), std::end(MESSAGES),
                                     [&](const Message& m) { return m.words == message; });
    return found == std::end(MESSAGES) ? std::string_view() : found->text;
}

}  // namespace

std::string Say(Words message, std::span<const Blank> blanks) {
    const std::string_view text = TextOf(message);
    std::string said;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            said += text.substr(at);
            break;
        }
        said += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto blank = std::find_if(blanks.begin(), blanks.end(),
                                        [&](const Blank& b) { return b.first == name; });
        said += blank != blanks.end() ? blank->second : text.substr(open, close + 1 - open);
        at = close + 1;
    }
    return said;
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

std::string LineWord(std::size_t index) {
    return Say(Words::Line, {{"number", std::to_string(index + 1)}});
}

std::string Sentence::Text() const {
    const std::vector<Blank> blanks(arguments.begin(), arguments.end());
    return Say(words, blanks);
}

Sentence Said(Words message, std::initializer_list<Blank> blanks) {
    Sentence sentence{message, {}};
    for (const Blank& blank : blanks) {
        sentence.arguments.emplace_back(blank.first, std::string(blank.second));
    }
    return sentence;
}

Sentence Said(Words message, std::span<const std::pair<std::string_view, std::string>> arguments) {
    const std::string_view text = TextOf(message);
    Sentence sentence{message, {}};
    for (const auto& [name, value] : arguments) {
        if (text.find("{" + std::string(name) + "}") != std::string_view::npos) {
            sentence.arguments.emplace_back(name, value);
        }
    }
    return sentence;
}

}  // namespace check
