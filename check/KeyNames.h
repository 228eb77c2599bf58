// Names of the Windows virtual-key codes of the keys a player can pick as the toggle key:
// letters, digits, F1 to F24, the numeric keypad, the editing and arrow keys, and the
// modifiers. Keys whose place depends on the keyboard layout (punctuation) have no name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace check {

// The key's name ("Y", "7", "F5", "Numpad 0", "Space"); empty for a code without one.
std::string_view KeyName(std::uint32_t code);

// The code of the key named name, in any case ("y", "f5", "numpad 0", "SPACE"); false when
// no key has that name.
bool KeyCodeOfName(std::string_view name, std::uint32_t& code);

// The code as the settings file writes it, "0x59", with at least two hexadecimal digits.
std::string HexCode(std::uint32_t code);

// The code with its key's name where it has one: "0x59 (Y)", or "0x89".
std::string DescribeKey(std::uint32_t code);

}  // namespace check
