#include "sim/tool/KeyNames.h"

#include <array>
#include <cstdio>

namespace sim {
namespace {

// Names of the keys that are neither letters nor digits.
struct NamedKey {
    std::uint32_t code;
    std::string_view name;
};
constexpr std::array NAMED_KEYS = {
    NamedKey{VK_ENTER, "Enter"}, NamedKey{VK_ESCAPE, "Escape"}, NamedKey{VK_SPACE, "Space"},
    NamedKey{VK_LEFT, "Left"},   NamedKey{VK_UP, "Up"},         NamedKey{VK_RIGHT, "Right"},
    NamedKey{VK_DOWN, "Down"},   NamedKey{VK_F1, "F1"},         NamedKey{VK_F1 + 1, "F2"},
    NamedKey{VK_F1 + 2, "F3"},   NamedKey{VK_F1 + 3, "F4"},     NamedKey{VK_F1 + 4, "F5"},
    NamedKey{VK_F1 + 5, "F6"},   NamedKey{VK_F1 + 6, "F7"},     NamedKey{VK_F1 + 7, "F8"},
    NamedKey{VK_F1 + 8, "F9"},   NamedKey{VK_F1 + 9, "F10"},    NamedKey{VK_F1 + 10, "F11"},
    NamedKey{VK_F1 + 11, "F12"},
};

// One-character names of the digits and letters, indexed by code from '0'; the characters
// between '9' and 'A' stand for no key and are never looked up.
constexpr std::string_view CHARACTERS = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t FIRST_CHARACTER = '0';

}  // namespace

std::string_view KeyName(std::uint32_t code) {
    const bool digit = code >= '0' && code <= '9';
    const bool letter = code >= 'A' && code <= 'Z';
    if (digit || letter) {
        return CHARACTERS.substr(code - FIRST_CHARACTER, 1);
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.code == code) {
            return key.name;
        }
    }
    return {};
}

std::string DescribeKey(std::uint32_t code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    const std::string_view name = KeyName(code);
    return name.empty() ? std::string(hex) : std::string(name) + " (" + hex + ")";
}

}  // namespace sim
