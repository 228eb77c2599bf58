// Small text helpers the player tools share.
#pragma once

#include <string>
#include <string_view>

#include "common/UnicodeTable.h"

namespace common {

// The ASCII letter in lower case; any other character as it is.
char Lower(char c);

// Whether the character is an ASCII letter, or an ASCII digit 0 to 9.
bool IsLetter(char c);
bool IsDigit(char c);

// The length in bytes of the character beyond ASCII at text[at] where a player reads it as a
// letter of a word (of another alphabet, or with an accent: one with no other reading, or a
// letter that looks like an ASCII one); 0 for ASCII and for any other character.
std::size_t LetterBeyondAsciiAt(std::string_view text, std::size_t at);

// Whether a and b are the same text when ASCII letters are compared without their case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The text without the blanks around it: spaces, tabs and the codes 10 to 13 (line feed,
// vertical tab, form feed, carriage return).
std::string_view TrimBlanks(std::string_view text);

// The number in everyday form, never in scientific notation: rounded to
// NUMBER_SIGNIFICANT_DIGITS significant digits, without trailing zeros ("0.4", "25", "-3",
// "9999900", "0.0000001"). Infinities and NaN as "%g" writes them.
inline constexpr int NUMBER_SIGNIFICANT_DIGITS = 6;
std::string Number(double value);

// Text from a file as a player can read it on a console: printable ASCII as it is, each
// invisible or control character by its name in angle brackets ("<Tab>", "<NUL>",
// "<Ctrl-Z>", "<no-break space>", "<zero-width space>", "<left-to-right mark>"), curly quotes
// as "<curly quote>", a run of full-width forms by the ASCII it stands for ("<full-width
// 54>"), every other character that AsPlayerReads reads otherwise by its Unicode name in
// lower case ("<cyrillic small letter o>", "<vulgar fraction one half>"), and each run of
// other characters beyond ASCII (a word of another alphabet, in whatever encoding) as
// "<special character>". Text that is no valid UTF-8 is taken byte by byte in the legacy code page.
// At most maxChars characters are shown, names whole; a text cut short ends in "...".
std::string Visible(std::string_view text, std::size_t maxChars = std::string::npos);

// The legacy code page in which every function here reads a byte that is no UTF-8: the one
// a file was saved in as "ANSI" by a Windows of its language. Windows-1252 until set.
void ReadLegacyBytesAs(CodePage page);
CodePage LegacyBytesReadAs();

// The text in UTF-8, as the player's editor shows it: its UTF-8 as it is, and bytes that are
// no UTF-8 read in the legacy code page (a note in a line to type, kept as the file has it).
std::string InUtf8(std::string_view text);

// Whether the text is valid UTF-8 throughout (ASCII is).
bool IsUtf8(std::string_view text);

// The character, by its code point, in UTF-8.
std::string Utf8Of(char32_t code);

// Where a character looks like a letter and a digit alike (a Cyrillic "О" like O and 0, a
// Greek "Ι" like l and 1), which of the two a player reads: the letter, as in a name, or the
// digit, as in a number.
enum class LookAlikeAs { Letter, Digit };

// The text as a player reads it where editors, web pages and input methods have put
// characters in that look like others or like nothing, after Unicode's own data (see
// common/UnicodeTable.h): Unicode blanks (a no-break space, the ideographic space) as a
// space; zero-width characters, a soft hyphen, direction marks and a byte-order mark as
// nothing; curly, angle and other quotation marks as straight ones; full-width forms
// ("０x５４") and other compatibility forms ("½", "²") as the ASCII they stand for; a
// character that looks like one ASCII character (a Cyrillic "о" in "tоggleKey", an en dash)
// as that character, but for a letter within a word of its own alphabet, which stays as
// written with the whole word. Text that is no valid UTF-8 is taken byte by byte in the legacy
// code page (a file saved as "ANSI": in Windows-1252 the byte A0 is a no-break space, 93 and
// 94 are curly quotes; in Windows-1251 F5 is a Cyrillic "х"). Every other
// character stays as it is.
std::string AsPlayerReads(std::string_view text, LookAlikeAs lookAlikes = LookAlikeAs::Letter);

// The characters of the text that AsPlayerReads reads otherwise, in a player's words: "a
// no-break space, which web pages use and editors show as a blank", "curly quotes, which word
// processors and web pages put in place of straight quotes", "a cyrillic small letter o,
// which looks like the letter o"; several joined with ", and". Empty for a text without any.
std::string LookAlikeCharacters(std::string_view text);

}  // namespace common
