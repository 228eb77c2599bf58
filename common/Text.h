// Small text helpers the player tools share.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The ASCII letter in lower case; any other character as it is.
char Lower(char c);

// Whether a and b are the same text when ASCII letters are compared without their case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The number as "%g" formats it ("0.4", "25", "-3").
std::string Number(double value);

}  // namespace common
