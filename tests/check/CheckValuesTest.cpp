// What the checker makes of a value as players write it, and the line it tells them to type:
// a key by its name, a Windows constant's name or decimal digits; a speed with a comma, as
// a fraction, in quotes; and values it can make nothing of.
#include <gtest/gtest.h>

#include <string>

#include "check/ReaderModel.h"
#include "check/Values.h"

namespace {

struct LineCase {
    std::size_t setting;
    std::string value;
    std::string asMeant;    // SettingAsMeant: what the player means, as a line
    std::string asWritten;  // SettingAsWritten: the value kept where it reads as meant
};

TEST(CheckValues, GiveTheLineToType) {
    using check::KEY_SETTING;
    using check::SPEED_SETTING;
    const std::string keyExample = "the key's code, such as toggleKey=0x59, the code of Y";
    const std::string speedExample = "a number above 0 and below 1.0, such as slowMoSpeed=0.40";
    const LineCase cases[] = {
        // Key codes as Tavrinel reads them, with or without 0x.
        {KEY_SETTING, "0x54", "toggleKey=0x54, the code of T", "toggleKey=0x54"},
        {KEY_SETTING, "54", "toggleKey=0x54, the code of T", "toggleKey=54"},
        {KEY_SETTING, "0x54 # T", "toggleKey=0x54, the code of T", "toggleKey=0x54"},
        {KEY_SETTING, "0xAD", "toggleKey=0xAD, the code of VK_VOLUME_MUTE", "toggleKey=0xAD"},
        {KEY_SETTING, "FF", "toggleKey=0xFF", "toggleKey=FF"},
        // Names: the player's, and Windows' constants.
        {KEY_SETTING, "Y", "toggleKey=0x59, the code of Y", "toggleKey=0x59, the code of Y"},
        {KEY_SETTING, "F5", "toggleKey=0x74, the code of F5", "toggleKey=0x74, the code of F5"},
        {KEY_SETTING, "f5 ; the F5 key", "toggleKey=0x74, the code of F5",
         "toggleKey=0x74, the code of F5"},
        {KEY_SETTING, "Page Up", "toggleKey=0x21, the code of Page Up",
         "toggleKey=0x21, the code of Page Up"},
        {KEY_SETTING, "5", "toggleKey=0x35, the code of 5", "toggleKey=0x35, the code of 5"},
        {KEY_SETTING, "VK_F5", "toggleKey=0x74, the code of F5", "toggleKey=0x74, the code of F5"},
        {KEY_SETTING, "VK_MENU", "toggleKey=0x12, the code of Alt",
         "toggleKey=0x12, the code of Alt"},
        // Decimal digits: decimal where the hexadecimal reading is no key's code.
        {KEY_SETTING, "116", "toggleKey=0x74, the code of F5", "toggleKey=0x74, the code of F5"},
        {KEY_SETTING, "89", "toggleKey=0x59, the code of Y", "toggleKey=0x59, the code of Y"},
        {KEY_SETTING, "65", "toggleKey=0x65, the code of Numpad 5", "toggleKey=65"},
        {KEY_SETTING, "300", "toggleKey=0x300", "toggleKey=300"},
        // Quotes go.
        {KEY_SETTING, "\"0x54\"", "toggleKey=0x54, the code of T", "toggleKey=0x54"},
        {KEY_SETTING, "'F5'", "toggleKey=0x74, the code of F5", "toggleKey=0x74, the code of F5"},
        // Nothing to make of: the example; where only the form is wrong, the plain text.
        {KEY_SETTING, "0", keyExample, "toggleKey=0"},
        {KEY_SETTING, "0x3A", keyExample, "toggleKey=0x3A"},
        {KEY_SETTING, "xyz", keyExample, "toggleKey=xyz"},
        {KEY_SETTING, "\x01", keyExample, "toggleKey= followed by " + keyExample},
        // Speeds.
        {SPEED_SETTING, "0.25", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "0.40", "slowMoSpeed=0.40", "slowMoSpeed=0.40"},
        {SPEED_SETTING, ".5x", "slowMoSpeed=0.5", "slowMoSpeed=.5x"},
        {SPEED_SETTING, "0,5", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "0,55555555555555555555555555555555555555555555", "slowMoSpeed=0.555556",
         "slowMoSpeed=0.555556"},
        {SPEED_SETTING, "1/2", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "0.5 / 2", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "'0.5'", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        // A speed that is no slow speed, or none at all: the example, or the plain text kept.
        {SPEED_SETTING, "1", speedExample, "slowMoSpeed=1"},
        {SPEED_SETTING, "1,5", speedExample, "slowMoSpeed=1.5"},
        {SPEED_SETTING, "3/2", speedExample, "slowMoSpeed=1.5"},
        {SPEED_SETTING, "1/0", speedExample, "slowMoSpeed= followed by " + speedExample},
        {SPEED_SETTING, "half", speedExample, "slowMoSpeed=half"},
        {SPEED_SETTING, "1e-50", speedExample, "slowMoSpeed=1e-50"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(check::SettingAsMeant(c.setting, c.value), c.asMeant) << c.value;
        EXPECT_EQ(check::SettingAsWritten(c.setting, c.value), c.asWritten) << c.value;
    }
}

}  // namespace
