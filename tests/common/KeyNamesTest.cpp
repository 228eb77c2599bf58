// Key names go both ways: the tools name a key code, and the checker suggests the code of a
// key that a player wrote by name.
#include "common/KeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KeyNames, EveryNameLeadsBackToItsCode) {
    std::set<std::string> names;
    for (std::uint32_t code = 0; code < 255; ++code) {
        const std::string name(common::KeyName(code));
        if (name.empty()) {
            continue;
        }
        EXPECT_TRUE(names.insert(name).second) << "two keys named " << name;
        std::string lower = name;
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        std::uint32_t found = 0;
        EXPECT_TRUE(common::KeyCodeOfName(lower, found)) << name;
        EXPECT_EQ(found, code) << name;
        // Written without its blanks, as players also write it ("PageUp", "NumPad5").
        std::string joined;
        for (char c : name) {
            joined += c == ' ' ? std::string() : std::string(1, c);
        }
        EXPECT_TRUE(common::KeyCodeOfName(joined, found)) << joined;
        EXPECT_EQ(found, code) << joined;
    }
    // The keys of the player's guide table, and the modifiers.
    for (const char* name : {"A",         "Z",        "0",           "9",     "F1",   "F12",
                             "Numpad 0",  "Numpad 9", "Numpad *",    "Space", "Tab",  "Backspace",
                             "Caps Lock", "Insert",   "Delete",      "Home",  "End",  "Page Up",
                             "Page Down", "Pause",    "Scroll Lock", "Shift", "Ctrl", "Alt"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
}

// Players also name keys short, by other words, and the mouse buttons as games' key lists do.
TEST(KeyNames, OtherNamesLeadToTheirCodes) {
    struct NameCase {
        const char* name;
        std::uint32_t code;
    };
    const NameCase cases[] = {
        {"Esc", 0x1B},
        {"esc", 0x1B},
        {"PgDn", 0x22},
        {"Num5", 0x65},
        {"num 5", 0x65},
        {"Num+", 0x6B},
        {"NumLock", 0x90},
        {"Del", 0x2E},
        {"LShift", 0xA0},
        {"AltGr", 0xA5},
        {"Mouse4", 0x05},
        {"Mouse 5", 0x06},
        {"RMB", 0x02},
        {"Control", 0x11},
        {"Up Arrow", 0x26},
        {"VK_ESC", 0x1B},
        // A key by the two names its keycap shows.
        {"Pause/Break", 0x13},
        {"PrtSc / SysRq", 0x2C},
        {"Numpad /", 0x6F},
        // The keypad's keys in words, and "Keypad" or "KP" for "Numpad".
        {"Numpad Plus", 0x6B},
        {"NumpadEnter", 0x0D},
        {"Num Minus", 0x6D},
        {"Keypad 5", 0x65},
        {"KP_Add", 0x6B},
        {"kp7", 0x67},
        // The labels of the keyboards of the game's languages.
        {"Entf", 0x2E},
        {"Bild ab", 0x22},
        {"BildAuf", 0x21},
        {"Strg", 0x11},
        {"\xC3\x89"
         "chap",
         0x1B},
        {"Verr Maj", 0x14},
        {"Re P\xC3\xA1g", 0x21},
        {"Supr", 0x2E},
        {"Invio", 0x0D},
        {"Pag gi\xC3\xB9", 0x22},
        // The letters German and Spanish keyboards add, on keys whose code the layout gives.
        {"\xC3\x84", 0xDE},  // Ä
        {"\xC3\xB1", 0xC0},  // ñ
        // With the words players write around a name, in the game's languages.
        {"the T key", 0x54},
        {"key T", 0x54},
        {"T-key", 0x54},
        {"Taste Entf", 0x2E},
        {"touche \xC3\x89"
         "chap",
         0x1B},
        {"\xD0\xBA\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB8\xD1\x88\xD0\xB0 F5", 0x74},
    };
    for (const NameCase& c : cases) {
        std::uint32_t code = 0;
        EXPECT_TRUE(common::KeyCodeOfName(c.name, code) || common::KeyCodeOfConstant(c.name, code))
            << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    std::uint32_t code = 0;
    // Two keys ("PgUp/PgDn") are no single key.
    for (const char* name : {"Num", "Numpad", "Mouse", "Dog", "Mouse6", "PgUp/PgDn", "F5/", "/",
                             "key", "the key", "Taste"}) {
        EXPECT_FALSE(common::KeyCodeOfName(name, code)) << name;
    }
}

// Modders write keys by the names of the Windows constants; each of those names leads to its
// code, and a key with a player's name is named by it in the report.
TEST(KeyNames, WindowsConstantsLeadToTheirCodes) {
    struct ConstantCase {
        const char* name;
        std::uint32_t code;
    };
    const ConstantCase cases[] = {
        {"VK_F5", 0x74},    {"vk_f5", 0x74},        {"VK_RETURN", 0x0D},  {"VK_MENU", 0x12},
        {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22},      {"VK_CAPITAL", 0x14}, {"VK_NUMPAD5", 0x65},
        {"VK_F24", 0x87},   {"VK_OEM_CLEAR", 0xFE}, {"VK_KANJI", 0x19},   {"VK_HANGUL", 0x15},
        {"VK_A", 0x41},     {"VK_7", 0x37},         {"VK_ENTER", 0x0D},   {"VK_PAGE_UP", 0x21},
    };
    for (const ConstantCase& c : cases) {
        std::uint32_t code = 0;
        EXPECT_TRUE(common::KeyCodeOfConstant(c.name, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    std::uint32_t code = 0;
    for (const char* name : {"VK_", "VK_FOO", "F5", "RETURN", "XVK_F5", "DIK_", "DIK_GRAVE"}) {
        EXPECT_FALSE(common::KeyCodeOfConstant(name, code)) << name;
    }
    // DirectInput's constants, which other games' and mods' settings use, lead to the code of
    // the same key, and say whose they are.
    const ConstantCase directInput[] = {
        {"DIK_F5", 0x74},       {"dik_return", 0x0D},     {"DIK_NUMPADENTER", 0x0D},
        {"DIK_LCONTROL", 0xA2}, {"DIK_PRIOR", 0x21},      {"DIK_PGDN", 0x22},
        {"DIK_NUMPAD5", 0x65},  {"DIK_NUMPADSTAR", 0x6A}, {"DIK_SYSRQ", 0x2C},
        {"DIK_A", 0x41},
    };
    for (const ConstantCase& c : directInput) {
        common::KeyConstants kind = common::KeyConstants::Windows;
        EXPECT_TRUE(common::KeyCodeOfConstant(c.name, code, &kind)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(kind, common::KeyConstants::DirectInput) << c.name;
    }
    EXPECT_EQ(common::ConstantName(0x12), "VK_MENU");
    EXPECT_EQ(common::ConstantName(0x74), "VK_F5");
    EXPECT_EQ(common::ConstantName(0x41), "");
    // Every constant reads back as its code.
    for (std::uint32_t c = 1; c <= common::LAST_KEY_CODE; ++c) {
        const std::string_view name = common::ConstantName(c);
        if (!name.empty()) {
            EXPECT_TRUE(common::KeyCodeOfConstant(name, code) && code == c) << name;
        }
    }
}

// The codes no key sends are exactly the gaps of Windows' list: none of them has a name or a
// constant, and the keys around them are keys.
TEST(KeyNames, UnassignedCodesAreTheListsGaps) {
    for (std::uint32_t code : {0x07U, 0x0AU, 0x0BU, 0x0EU, 0x0FU, 0x3AU, 0x40U, 0x5EU, 0x88U, 0x8FU,
                               0x97U, 0x9FU, 0xB8U, 0xB9U, 0xC1U, 0xDAU, 0xE0U, 0xE8U, 0xFCU}) {
        EXPECT_TRUE(common::IsUnassignedKeyCode(code)) << code;
    }
    for (std::uint32_t code : {0x00U, 0x08U, 0x0DU, 0x39U, 0x41U, 0x5FU, 0x87U, 0x90U, 0x96U, 0xA0U,
                               0xC0U, 0xDBU, 0xE1U, 0xE9U, 0xFEU, 0xFFU, 0x116U}) {
        EXPECT_FALSE(common::IsUnassignedKeyCode(code)) << code;
    }
    for (std::uint32_t code = 1; code <= common::LAST_KEY_CODE; ++code) {
        if (common::IsUnassignedKeyCode(code)) {
            EXPECT_EQ(common::KeyName(code), "") << code;
            EXPECT_EQ(common::ConstantName(code), "") << code;
        }
    }
}

}  // namespace
