// The keys a player can type into the try-out tool (letters, digits, space, Enter, Escape,
// the arrows and F1 to F12), and how the tool names a key: by the tools' common key names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// Virtual-key codes of the named keys other than letters and digits, whose codes are
// their upper-case characters ('A' is 0x41, '0' is 0x30).
inline constexpr std::uint32_t VK_ENTER = 0x0D;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_F1 = 0x70;  // F1 to F12 are consecutive

// Whether the interactive mode can send the key: a letter, a digit or one of the keys above.
bool IsTypeable(std::uint32_t code);

// The key by name and code, "Y (0x59)"; a code without a name reads "0xE8".
std::string DescribeKey(std::uint32_t code);

}  // namespace sim
