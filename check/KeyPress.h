// One key press from the player's keyboard, as a Windows virtual-key code: the key a player
// picks for the toggle. On Windows from the console's own key events, whose codes are the
// ones the game's key messages carry; elsewhere from the terminal, decoded as the simulator's
// interactive mode decodes it.
#pragma once

#include <cstdint>

namespace check {

enum class KeyPressKind {
    Key,         // a key with a virtual-key code
    Cancelled,   // Esc (or the terminal's interrupt)
    NoKeyboard,  // standard input is no console or terminal: nobody can press a key
};

struct KeyPress {
    KeyPressKind kind = KeyPressKind::NoKeyboard;
    std::uint32_t code = 0;  // for Key
};

// Waits for one key press on standard input and returns it.
KeyPress ReadKeyPress();

// Whether standard input is a console or terminal, on which a player can press a key.
bool KeyboardAttached();

}  // namespace check
