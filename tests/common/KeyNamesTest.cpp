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
    }
    // The keys of the player's guide table, and the modifiers.
    for (const char* name : {"A",         "Z",        "0",           "9",     "F1",   "F12",
                             "Numpad 0",  "Numpad 9", "Numpad *",    "Space", "Tab",  "Backspace",
                             "Caps Lock", "Insert",   "Delete",      "Home",  "End",  "Page Up",
                             "Page Down", "Pause",    "Scroll Lock", "Shift", "Ctrl", "Alt"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
}

}  // namespace
