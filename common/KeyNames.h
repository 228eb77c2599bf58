// Names of the Windows virtual-key codes: the player's names of the keys a player can pick as
// the toggle key (letters, digits, F1 to F24, the numeric keypad, the editing and arrow keys,
// the modifiers), and the names of Windows' own constants for the codes (VK_F5, VK_RETURN),
// as modders write them. Keys whose place depends on the keyboard layout (punctuation) have
// no player's name. One table for every tool; each tool words a key its own way around these
// names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The key's name ("Y", "7", "F5", "Numpad 0", "Space"); empty for a code without one.
std::string_view KeyName(std::uint32_t code);

// The code of the key named name, in any case and with or without its blanks ("y", "f5",
// "numpad 0", "NumPad0", "SPACE"), also by another name players write for it ("Esc", "PgUp",
// "Num5", "LShift") or for a mouse button ("Mouse4"), by two of its names as a keyboard
// labels it ("Pause/Break"), by the label a keyboard of the game's languages prints on it
// ("Entf"; "Ä", the code a German layout gives that key), or with the word for a key around
// the name ("the T key", "T-key", "Taste Entf"); false when no key has that name.
bool KeyCodeOfName(std::string_view name, std::uint32_t& code);

// The input interface whose constant names a key: Windows' virtual-key codes ("VK_F5") or
// DirectInput's key numbers ("DIK_F5"), which other games' and mods' settings use.
enum class KeyConstants { Windows, DirectInput };

// The virtual-key code of the key a constant named name stands for, in any case: a Windows
// virtual-key constant ("VK_F5" 0x74, "VK_RETURN" 0x0D, "VK_MENU" 0x12), or a DirectInput
// key constant, whose number is another than the key's code ("DIK_F5" 0x74, "DIK_RETURN"
// 0x0D, "DIK_NUMPADENTER" 0x0D); also the prefix followed by a key's name, with "_" for a
// blank ("VK_A", "DIK_PGUP", "VK_PAGE_UP"), as modders write them. kind, where given, says
// whose constant it is. False for any other name.
bool KeyCodeOfConstant(std::string_view name, std::uint32_t& code, KeyConstants* kind = nullptr);

// The name of the Windows constant for code ("VK_F5"); empty for a code without one (letters
// and digits, and the codes no key sends).
std::string_view ConstantName(std::uint32_t code);

// Whether code is one that Windows' list of virtual-key codes marks undefined, reserved or
// unassigned, so that no key sends it. Code 0 and codes of 0xFF and above are no key codes at
// all, and not on the list.
bool IsUnassignedKeyCode(std::uint32_t code);

// The mouse button with the code, in a player's words ("left mouse button", "first side
// mouse button"); empty for a code that is no mouse button's. A window receives mouse buttons
// as mouse messages, never as key messages.
std::string_view MouseButtonName(std::uint32_t code);

// The code a window's key message carries for the key with code: in key messages Windows
// reports either Shift key as Shift (0x10), either Ctrl key as Ctrl (0x11) and either Alt key
// as Alt (0x12), so the codes of one side (0xA0 to 0xA5) never arrive; any other code as it is.
std::uint32_t KeyMessageCode(std::uint32_t code);

// Highest code a key can have: the key table tracks codes below 0xFF.
inline constexpr std::uint32_t LAST_KEY_CODE = 0xFE;

// The code as the settings file writes it, "0x59", with at least two hexadecimal digits.
std::string HexCode(std::uint32_t code);

}  // namespace common
