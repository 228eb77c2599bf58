// Decoding what a terminal in raw mode sends for a typed key into the key's Windows
// virtual-key code: letters, digits, space, Enter, Escape, the arrows and F1 to F12, in
// the forms that common terminals send (xterm, the Linux console, rxvt, VT100 keypad
// modes). Ctrl+C and Ctrl+Q are the two quitting keys. The tools that read keys from a
// terminal (the simulator's interactive mode, the checker's key picker) decode them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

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

// Whether a terminal can type the key: a letter, a digit or one of the keys above.
bool IsTypeable(std::uint32_t code);

struct TerminalKey {
    enum class Kind {
        Key,         // a key with a virtual-key code
        Quit,        // Ctrl+C or Ctrl+Q
        Ignored,     // something without a virtual-key code here (punctuation, Home, ...)
        Incomplete,  // the start of an escape sequence whose remaining bytes may still come
    };
    Kind kind = Kind::Ignored;
    std::uint32_t code = 0;  // for Key
    std::size_t length = 0;  // bytes taken from the input; 0 only for Incomplete
};

// Decodes the first key in bytes, which must not be empty. While moreMayFollow, an
// unfinished escape sequence is Incomplete; once no more bytes are coming, a lone ESC byte
// is the Escape key and an unfinished sequence is Ignored.
TerminalKey DecodeTerminalKey(std::string_view bytes, bool moreMayFollow);

// How long the rest of an escape sequence may take to arrive after its ESC byte; a lone
// ESC still alone after this is the Escape key.
inline constexpr std::uint64_t ESCAPE_WAIT_MS = 50;

// The bytes read from a terminal, taken apart into keys as they become complete. Times are
// in milliseconds on any clock that only goes forward.
class TerminalKeyBuffer {
  public:
    // Bytes that arrived at nowMs.
    void Add(std::string_view bytes, std::uint64_t nowMs);

    // Takes the next key that is complete at nowMs (a Key, Quit or Ignored); false when the
    // buffer is empty or holds only the start of an escape sequence still within its wait.
    bool Next(std::uint64_t nowMs, TerminalKey& key);

    // When the bytes held decide even without more (the end of the escape wait); UINT64_MAX
    // when none are held.
    std::uint64_t DecidedByMs() const;

  private:
    std::string pending_;               // bytes read but not yet decoded
    std::uint64_t pendingSinceMs_ = 0;  // when the oldest of them arrived
};

}  // namespace common
