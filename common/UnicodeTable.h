// What a player reads characters beyond ASCII as, from Unicode's own data: a table made at
// build time with ICU (tools/unicode-table/GenerateUnicodeTable.cpp), compiled into the
// tools, which need no ICU when they run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

// The version of Unicode the table was made from, as ICU gives it ("15.0").
extern const std::string_view UNICODE_VERSION;

// Where a character's reading comes from, in the order the table tries them.
enum class ReadingSource : std::uint8_t {
    // Unicode's compatibility normalisation (NFKC) gives ASCII: a full-width "０" reads as
    // "0", a no-break space as a blank, "½" as "1/2" (the fraction slash NFKC leaves read as
    // its look-alike "/").
    Compatibility,
    // A default-ignorable code point (a zero-width space, a soft hyphen, a direction mark, a
    // byte-order mark): read as nothing.
    Ignorable,
    // A quotation mark ("“", "«", "「"): read as a straight one, '"' where Unicode names it
    // double, else '\''.
    QuotationMark,
    // Unicode's confusables as ICU's spoof checker has them: the character's skeleton is the
    // skeleton of one ASCII character (a Cyrillic "о" looks like "o", a hyphen like "-").
    Confusable,
    // Unicode's numeric value of a decimal digit of another script ("٢" reads as "2").
    Numeric,
    // A mark other scripts write in a number or around a name: the Arabic decimal separator
    // and the ideographic full stop as ".", the ideographic comma as ",", the East Asian
    // brackets "【" and "】" as "[" and "]".
    Punctuation,
};

// How a player reads a character beyond ASCII.
struct CharacterReading {
    ReadingSource source;
    // The ASCII it reads as; empty for nothing. For a character that looks like a letter and
    // a digit alike, the character the confusables data gives (a Cyrillic "О" reads as "O").
    std::string_view read;
    // Where the character also reads as a digit, which a number calls for, that digit (a
    // Cyrillic "О" looks like "0", an Arabic-Indic five that looks like "o" stands for 5);
    // else '\0'.
    char digit;
    // Whether it is a letter or another part of words (Unicode's Alphabetic property), which in
    // a word of its own script is read as itself.
    bool letter;
    // Unicode's name of it in lower case ("left-to-right mark").
    std::string_view name;
};

// The reading of the character; nullopt for ASCII and for a character read as itself (a
// letter with an accent, a letter of another alphabet that looks like no ASCII one). The
// table holds every such character up to U+FFFF, and above it those whose compatibility
// form is ASCII (the mathematical letters and digits, "𝟎" as "0").
std::optional<CharacterReading> ReadingOf(char32_t code);

// The digit an ASCII letter stands for where a player types it inside a number ('O' for 0,
// 'l' and 'I' for 1: the letters Unicode's confusables give a digit's skeleton, and the small
// 'o'); '\0' for any other character.
char DigitLookAlike(char letter);

// The legacy code pages Windows' Notepad saves a file in ("ANSI") for the game's languages:
// written in one byte a character, Western European, Central European (Polish), Cyrillic;
// in one or two, Japanese (Shift JIS), Simplified Chinese (GBK), Korean, Traditional Chinese
// (Big5). In the order a file is tried in them.
enum class CodePage : std::uint8_t {
    Windows1252,
    Windows1250,
    Windows1251,
    Windows932,
    Windows936,
    Windows949,
    Windows950,
};
inline constexpr CodePage CODE_PAGES[] = {
    CodePage::Windows1252, CodePage::Windows1250, CodePage::Windows1251, CodePage::Windows932,
    CodePage::Windows936,  CodePage::Windows949,  CodePage::Windows950};

// The character the byte (0x80 to 0xFF) stands for alone in the code page, from ICU's
// converters; a byte the page leaves undefined, or that only starts a pair of bytes, stands
// for the control character of its own number.
char32_t CharacterOfByte(CodePage page, unsigned char byte);

// The character a pair of bytes stands for in a code page of two bytes a character (lead
// byte first), from ICU's converters; 0 for a pair that is no character of the page (and for
// a page of one byte a character), whose bytes are then read one by one.
char32_t CharacterOfPair(CodePage page, unsigned char lead, unsigned char trail);

// The form of the table's rows, which the generated source defines.
namespace unicode_table {

struct Row {
    std::uint32_t code;
    std::uint32_t name;     // the offset of its name in NAMES
    std::uint16_t read;     // the offset of its reading in READINGS
    std::uint8_t readSize;  // and its length
    std::uint8_t nameSize;
    ReadingSource source;
    char digit;
    bool letter;
};

struct DigitLookAlike {
    char letter;
    char digit;
};
extern const DigitLookAlike DIGIT_LOOK_ALIKES[];
extern const std::size_t DIGIT_LOOK_ALIKE_COUNT;

// The rows, sorted by code.
extern const Row ROWS[];
extern const std::size_t ROW_COUNT;
// The names and the readings, one after another.
extern const char NAMES[];
extern const char READINGS[];
// The code pages' characters at the bytes 0x80 to 0xFF.
extern const char32_t WINDOWS_1252[128];
extern const char32_t WINDOWS_1250[128];
extern const char32_t WINDOWS_1251[128];
extern const char32_t WINDOWS_932[128];
extern const char32_t WINDOWS_936[128];
extern const char32_t WINDOWS_949[128];
extern const char32_t WINDOWS_950[128];
// The double-byte pages' characters at each pair of a lead byte (0x81 to 0xFE) and a trail
// byte (0x40 to 0xFE), in rows of one lead byte; 0 for no character.
inline constexpr unsigned char FIRST_LEAD = 0x81;
inline constexpr unsigned char LAST_LEAD = 0xFE;
inline constexpr unsigned char FIRST_TRAIL = 0x40;
inline constexpr unsigned char LAST_TRAIL = 0xFE;
inline constexpr std::size_t TRAILS = LAST_TRAIL - FIRST_TRAIL + 1;
extern const char16_t WINDOWS_932_PAIRS[];
extern const char16_t WINDOWS_936_PAIRS[];
extern const char16_t WINDOWS_949_PAIRS[];
extern const char16_t WINDOWS_950_PAIRS[];

}  // namespace unicode_table

}  // namespace common
