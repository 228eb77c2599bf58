// The words of the checker's report, its findings and hints, the messages of --fix and
// --pick-key, its usage text and the choices of its double-click window, in one table: each message
// a text with blanks in braces ("{echo}") that its arguments fill. A sentence of the report is
// written in the table whole, never cut or glued together from others; a blank may take a piece
// that is itself a message of the table (what Tavrinel reads of a key code, an example of a line)
// or a value (a file name, a key code).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    TheDirectInputConstant,
    TheName,
    AWindowsConstantsName,
    ADirectInputConstantsName,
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
    SpeedLookAlikesAsDefault,
    SpeedLookAlikesUnusable,
    SpeedLookAlikes,
    SpeedComma,
    SpeedCommaNoMeaning,
    SpeedFraction,
    SpeedFractionNoMeaning,
    SpeedPercent,
    SpeedPercentNoMeaning,
    SpeedOtherNotation,
    SpeedOtherNotationUnusable,
    AsAFactor,
    LetterOForZero,
    SpeedUnusable,
    SpeedRange,
    SpeedWordAfter,
    SpeedNotPositive,
    SpeedAboveNormal,
    SpeedAboveNormalPercent,
    SpeedNormal,
    // The marks around a value.
    Quotes,
    Brackets,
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
    NamedNotRead,
    OtherTavrinelSection,
    LinesFromTo,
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
    LineSeparators,
    Decorations,
    ListMarks,
    LineNumbers,
    QuoteMarks,
    InlineCodeMarks,
    HiddenByCtrlZ,
    TextAfterCtrlZ,
    LineTooLong,
    Unproven,
    UnprovenLine,
    // The mends of the whole file, as its change and as how the file will be once made.
    Utf16Before,
    Utf16After,
    Utf16Once,
    NulBytesBefore,
    NulBytesOnce,
    CtrlZBefore,
    CtrlZOnce,
    LineEndsBefore,
    LineEndsAfter,
    LineEndsOnce,
    DecorationsBefore,
    DecorationsAfter,
    DecorationsOnce,
    MendedNone,
    // Why a file cannot be checked, and how a fix would read a setting worse.
    FolderMissing,
    IsAFolder,
    NotARegularFile,
    FileTooLarge,
    CopyPathTooLong,
    CopyUnreadable,
    ReadsKeyWorse,
    ReadsSpeedWorse,
    DropsPlayersLine,
    // A finding the whole file's mistake hides, as the report gives it.
    OnceMended,
    // The report's framing lines.
    AsTavrinelReadsIt,
    NotCreatedYet,
    NotWritablePointer,
    NoMistakes,
    FindingsListed,
    OneMistake,
    Mistakes,
    OneQuestion,
    Questions,
    FindingOnLine,
    MoreOfTheSame,
    HintOnLine,
    // What Tavrinel uses for each setting, and why: pieces, then the report's line each.
    ToggleKeyOff,
    ToggleKeyNoKey,
    ToggleKeyMouseButton,
    ToggleKeyOneSide,
    SpeedAsWritten,
    SpeedReadAs,
    FromLine,
    TheDefault,
    DefaultNoSection,
    DefaultNoEntry,
    DefaultEmptyEntry,
    DefaultUnusable,
    FromUntracedLine,
    UsesToggleKey,
    UsesSlowSpeed,
    // A settings file named with ".txt" at its end, and how to rename it.
    TextFileInstead,
    TextFileChecked,
    RenameInExplorer,
    RenameShowExtensions,
    RenameDeleteExtension,
    ThenCheckAgain,
    // The game folder's lines: what is wrong with a Tavrinel.asi the game cannot load, as
    // pieces; the ASI loader with its role, as a piece; then a sentence each.
    PluginEmpty,
    PluginWebPage,
    PluginNoDll,
    PluginCutShort,
    PluginFor32Bit,
    PluginOtherProcessor,
    PluginProgram,
    AsiLoaderNamed,
    InTheGameFolder,
    FileThere,
    FileInSubfolder,
    PluginUnreadable,
    PluginUnloadable,
    PluginMissing,
    ScriptHostMissing,
    AsiLoaderMissing,
    // What a file given in place of the settings file is, and where the settings are; why a
    // file cannot be checked.
    FileIsPlugin,
    FileIsProgram,
    FileIsLibrary,
    FileIsZipArchive,
    FileIsSevenZipArchive,
    FileIsRarArchive,
    FileIsGzipArchive,
    FileIsNulBytes,
    FileIsSettings,
    SettingsFileWhere,
    DeleteNoSettingsText,
    CannotCheck,
    CannotCheckMissing,
    MissingHereOutsideGameFolder,
    MissingOutsideGameFolder,
    HowToCheckTheGamesFile,
    // The messages of --fix and --pick-key: why a file is not written, as pieces, then the
    // sentences; the changes written, a line each.
    NothingChanged,
    StillNotAsMeant,
    KeyFromNoLine,
    KeyNotWritable,
    TemporaryFileNotWritten,
    CannotFix,
    CannotChange,
    CannotCreate,
    DidNotFix,
    DidNotChange,
    DidNotCreate,
    ChangedWholeFile,
    ChangedLine,
    RemovedEmptyLine,
    RemovedLine,
    AddedAtStart,
    AddedAfterLine,
    AskMeant,
    AnswerYes,
    AnswerNo,
    NothingToFix,
    NothingToFixWritable,
    Fixed,
    BackupKept,
    NotFixed,
    NeedsKeyboard,
    PickCancelled,
    KeyAlreadyWritten,
    CreatedWithKey,
    WroteKey,
    KeyInUse,
    KeyInUseFromNextStart,
    // The file a write reached, where it is not simply the one named: a symbolic link's
    // target, a file with more than one name written in place.
    ThroughLink,
    InPlace,
    ThroughLinkInPlace,
    // Why a file cannot be written, as the system refuses: its temporary copy, a new file
    // beside it, the step that puts the new file in its place.
    NoReadableTemporaryFolder,
    NoTemporaryFolder,
    TemporaryFolderPathTooLong,
    TemporaryFolderNotMade,
    MayNotCreateFiles,
    DriveReadOnly,
    DriveFull,
    TooManyNumberedFiles,
    OpenInAnotherProgram,
    ReplaceDenied,
    ReplaceFailed,
    MayNotReplace,
    // Why a file's links cannot be followed, or the file cannot be written in place.
    TooManyLinks,
    LinkLeadsNowhere,
    MayNotWrite,
    WriteFailed,
    // Why --fix and --pick-key leave a file as it was or put it back, and the sentence for a
    // file that cannot be put back or removed again.
    CannotCheckAnyMore,
    NotWhatWasWritten,
    CannotBeRead,
    ChangedMeanwhile,
    CreatedMeanwhile,
    CannotPutBack,
    CannotRemoveAgain,
    // The command line's words, and the choices of the window a double-click opens.
    Usage,
    OneFileAtATime,
    MenuClose,
    MenuFixPickClose,
    MenuPickClose,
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

// A sentence of the table with what fills its blanks, each a blank's name and its text: a
// finding's words as data, said when the report prints it.
struct Sentence {
    Words words;
    std::vector<std::pair<std::string_view, std::string>> arguments;
    std::string Text() const;
};

// The sentence with these blanks, kept as data; and the one with those of the arguments its
// text has blanks for.
Sentence Said(Words message, std::initializer_list<Blank> blanks = {});
Sentence Said(Words message, std::span<const std::pair<std::string_view, std::string>> arguments);

// Items as a sentence lists them: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items);

// "line 3" for the line of index 2.
std::string LineWord(std::size_t index);

}  // namespace check
