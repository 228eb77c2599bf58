// The words of the checker's findings and hints, in one table: each message a text with
// blanks in braces ("{echo}") that a finding's arguments fill. A sentence of the report is
// written in the table whole, never cut or glued together from others; a blank may take a
// piece that is itself a message of the table (what Tavrinel reads of a key code, an
// example of a line).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace check {

enum class Words {
    // Pieces that fill the blanks of the sentences below.
    Hexadecimal,
    ReadNoKey,
    ReadToggleOff,
    ReadCode,
    CodeOf,
    CodeWithoutName,
    NoKeySends,
    CodeOfEither,
    LineMeaning,
    NotedLineMeaning,
    KeyForExample,
    KeyExample,
    SpeedExample,
    MarksKept,
    LookAlikeMarksKept,
    UsesTheDefault,
    CannotUse,
    TimesNormalSpeed,
    TheCode,
    TheWindowsConstant,
    TheName,
    AWindowsConstantsName,
    AKeysName,
    NotTheKey,
    SwitchOff,
    // The values' findings and hints, a sentence each.
    KeyInMarks,
    KeyLookAlikes,
    KeyCombination,
    KeyMouseButton,
    KeyNameReadAsCode,
    KeyLetterO,
    KeyBlankAfter0x,
    KeyWithout0,
    KeyOtherNotation,
    KeyNoHexDigit,
    KeyReadsAs,
    KeyWord,
    KeyDecimal,
    KeyDecimalNoKey,
    KeyNoKeySends,
    KeyOneSide,
    KeyDecimalReading,
    SpeedInMarksAsDefault,
    SpeedInMarks,
    SpeedLookAlikesUnusable,
    SpeedLookAlikes,
    SpeedComma,
    SpeedCommaNoMeaning,
    SpeedFraction,
    SpeedFractionNoMeaning,
    SpeedPercent,
    SpeedPercentNoMeaning,
    SpeedUnusable,
    SpeedNotPositive,
    SpeedAboveNormal,
    SpeedAboveNormalPercent,
    SpeedNormal,
    // Pieces of the lines' findings.
    SaveWithoutBom,
    SaveWithWindowsLineEnds,
    CtrlZCharacter,
    Line,
    TheBlank,
    TheBlanks,
    TheTab,
    TheTabs,
    TheToggleKey,
    TheSlowSpeed,
    TheSectionLine,
    SectionLineOn,
    SettingOn,
    DeleteLooksEmpty,
    RetypeLine,
    WriteOnThisLine,
    FollowedByAValue,
    // The lines' findings and hints, a sentence each.
    Utf16File,
    GivenNeither,
    GivenSecondTime,
    GivenAgain,
    GuessInSection,
    GuessBelowSection,
    GuessNoSection,
    GuessNotRead,
    UnknownSetting,
    EmptyLineInSection,
    NulBytes,
    SecondSectionOnceMended,
    SecondSectionAfter,
    SecondSectionBefore,
    SectionLookAlikes,
    FileStartsWithBom,
    SectionLineBom,
    SectionNotSquare,
    SectionUnclosed,
    SectionUnclosedOtherName,
    SectionCase,
    SectionOtherName,
    SectionWithText,
    SectionWithSettings,
    OutsideSection,
    OutsideSectionWritten,
    NoSection,
    NoSectionWritten,
    NameLookAlikes,
    NameInQuotes,
    NameMisspelt,
    SeparatorBlank,
    SeparatorOther,
    BlankBeforeEquals,
    NameCase,
    Indented,
    BomBeforeName,
    LaterSetting,
    LaterSettings,
    LineEndsDoubled,
    LineEndsMac,
    HiddenByCtrlZ,
    TextAfterCtrlZ,
    LineTooLong,
    Unproven,
    // A finding the whole file's mistake hides, as the report gives it.
    OnceMended,
    Count,  // no message: how many there are
};

// A blank's name and what fills it.
using Blank = std::pair<std::string_view, std::string_view>;

// The message's text with its blanks filled; a blank without an argument stays as it is.
// Empty for a message the table lacks, which the tests look for.
std::string Say(Words message, std::span<const Blank> blanks);
inline std::string Say(Words message, std::initializer_list<Blank> blanks = {}) {
    return Say(message, std::span<const Blank>(blanks.begin(), blanks.size()));
}

}  // namespace check
