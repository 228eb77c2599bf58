#include "common/KeyNames.h"

#include <array>
#include <cstdio>

#include "common/Text.h"

namespace common {
namespace {

struct NamedKey {
    std::uint32_t code;
    std::string_view name;
};

// Keys named one by one. Letters and digits are named by their character, which is their
// code; F1 to F24 and the keypad digits lie in runs of their own (below).
constexpr std::array NAMED_KEYS = {
    NamedKey{0x08, "Backspace"},   NamedKey{0x09, "Tab"},          NamedKey{0x0C, "Clear"},
    NamedKey{0x0D, "Enter"},       NamedKey{0x10, "Shift"},        NamedKey{0x11, "Ctrl"},
    NamedKey{0x12, "Alt"},         NamedKey{0x13, "Pause"},        NamedKey{0x14, "Caps Lock"},
    NamedKey{0x1B, "Escape"},      NamedKey{0x20, "Space"},        NamedKey{0x21, "Page Up"},
    NamedKey{0x22, "Page Down"},   NamedKey{0x23, "End"},          NamedKey{0x24, "Home"},
    NamedKey{0x25, "Left"},        NamedKey{0x26, "Up"},           NamedKey{0x27, "Right"},
    NamedKey{0x28, "Down"},        NamedKey{0x2C, "Print Screen"}, NamedKey{0x2D, "Insert"},
    NamedKey{0x2E, "Delete"},      NamedKey{0x5B, "Left Windows"}, NamedKey{0x5C, "Right Windows"},
    NamedKey{0x5D, "Menu"},        NamedKey{0x6A, "Numpad *"},     NamedKey{0x6B, "Numpad +"},
    NamedKey{0x6D, "Numpad -"},    NamedKey{0x6E, "Numpad ."},     NamedKey{0x6F, "Numpad /"},
    NamedKey{0x90, "Num Lock"},    NamedKey{0x91, "Scroll Lock"},  NamedKey{0xA0, "Left Shift"},
    NamedKey{0xA1, "Right Shift"}, NamedKey{0xA2, "Left Ctrl"},    NamedKey{0xA3, "Right Ctrl"},
    NamedKey{0xA4, "Left Alt"},    NamedKey{0xA5, "Right Alt"},
};

// The runs of numbered keys: F1 to F24, and the keypad's digits.
constexpr std::uint32_t FIRST_F_KEY = 0x70;  // F1
constexpr std::uint32_t F_KEY_COUNT = 24;
constexpr std::uint32_t FIRST_NUMPAD_DIGIT = 0x60;  // Numpad 0
constexpr std::string_view F_KEY_NAMES[F_KEY_COUNT] = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr std::string_view NUMPAD_DIGIT_NAMES[10] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3",
                                                     "Numpad 4", "Numpad 5", "Numpad 6", "Numpad 7",
                                                     "Numpad 8", "Numpad 9"};

// One-character names of the digits and letters, indexed by code from '0'; the characters
// between '9' and 'A' stand for no key and are never looked up.
constexpr std::string_view CHARACTERS = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t FIRST_CHARACTER = '0';

// Highest code that can have a name: the key table tracks codes below 255.
constexpr std::uint32_t LAST_KEY_CODE = 0xFE;

}  // namespace

std::string_view KeyName(std::uint32_t code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        return CHARACTERS.substr(code - FIRST_CHARACTER, 1);
    }
    if (code >= FIRST_F_KEY && code < FIRST_F_KEY + F_KEY_COUNT) {
        return F_KEY_NAMES[code - FIRST_F_KEY];
    }
    if (code >= FIRST_NUMPAD_DIGIT && code < FIRST_NUMPAD_DIGIT + 10) {
        return NUMPAD_DIGIT_NAMES[code - FIRST_NUMPAD_DIGIT];
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.code == code) {
            return key.name;
        }
    }
    return {};
}

bool KeyCodeOfName(std::string_view name, std::uint32_t& code) {
    if (name.empty()) {
        return false;
    }
    for (std::uint32_t candidate = 0; candidate <= LAST_KEY_CODE; ++candidate) {
        const std::string_view candidateName = KeyName(candidate);
        if (!candidateName.empty() && SameIgnoringCase(candidateName, name)) {
            code = candidate;
            return true;
        }
    }
    return false;
}

std::string HexCode(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

}  // namespace common
