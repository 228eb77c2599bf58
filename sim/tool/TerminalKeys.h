// Decoding what a terminal in raw mode sends for a typed key into the key's Windows
// virtual-key code: letters, digits, space, Enter, Escape, the arrows and F1 to F12, in
// the forms that common terminals send (xterm, the Linux console, rxvt, VT100 keypad
// modes). Ctrl+C and Ctrl+Q are the two quitting keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sim {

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

}  // namespace sim
