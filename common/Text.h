// Small text helpers the player tools share.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The ASCII letter in lower case; any other character as it is.
char Lower(char c);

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
// "<Ctrl-Z>"), and each run of bytes beyond ASCII (a letter or sign of another alphabet, in
// whatever encoding) as "<special character>". At most maxChars characters are shown, names
// whole; a text cut short ends in "...".
std::string Visible(std::string_view text, std::size_t maxChars = std::string::npos);

}  // namespace common
