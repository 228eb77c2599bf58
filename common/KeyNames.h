// Names of the Windows virtual-key codes of the keys a player can pick as the toggle key:
// letters, digits, F1 to F24, the numeric keypad, the editing and arrow keys, and the
// modifiers. Keys whose place depends on the keyboard layout (punctuation) have no name.
// One table for every tool; each tool words a key its own way around these names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The key's name ("Y", "7", "F5", "Numpad 0", "Space"); empty for a code without one.
std::string_view KeyName(std::uint32_t code);

// The code of the key named name, in any case ("y", "f5", "numpad 0", "SPACE"); false when
// no key has that name.
bool KeyCodeOfName(std::string_view name, std::uint32_t& code);

// The code as the settings file writes it, "0x59", with at least two hexadecimal digits.
std::string HexCode(std::uint32_t code);

}  // namespace common
