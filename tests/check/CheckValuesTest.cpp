// What the checker makes of a value as players write it, and the line it tells them to type:
// a key by its name, a Windows constant's name or decimal digits; keys that never arrive; a
// speed with a comma, as a fraction, as a percentage, in quotes; characters pasted from web
// pages or typed by input methods; and values it can make nothing of. Each line to type gives,
// read by the plug-in's own parser, what the player meant.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "check/ReaderModel.h"
#include "check/Values.h"
#include "check/Words.h"
#include "toggle/SettingsLoading.h"

namespace {

struct LineCase {
    std::size_t setting;
    std::string value;
    std::string advice;  // Advice: the line to type with what it means, or what to write
    std::string line;    // MeantLine: the exact line to type; empty for no meaning
};

TEST(CheckValues, GiveTheLineToType) {
    using check::KEY_SETTING;
    using check::SPEED_SETTING;
    const std::string keyExample =
        "the code of the key you want, for example toggleKey=0x59 for the Y key";
    const std::string speedExample =
        "a number above 0 and below 1.0, for example slowMoSpeed=0.40 for 40 %";
    const std::string t = "toggleKey=0x54, the code of T";
    const std::string shift =
        "toggleKey=0x10, the code of Shift, which Windows sends for either "
        "Shift key";
    const LineCase cases[] = {
        // Key codes as Tavrinel reads them, with or without 0x.
        {KEY_SETTING, "0x54", t, "toggleKey=0x54"},
        {KEY_SETTING, "54", "toggleKey=54, the code of T", "toggleKey=54"},
        {KEY_SETTING, "0x54 # T", t, "toggleKey=0x54"},
        {KEY_SETTING, "0x54 the T key", t, "toggleKey=0x54"},
        {KEY_SETTING, "0xAD", "toggleKey=0xAD, the code of VK_VOLUME_MUTE", "toggleKey=0xAD"},
        {KEY_SETTING, "FF", "toggleKey=FF", "toggleKey=FF"},
        // Names: the player's, and Windows' constants.
        {KEY_SETTING, "Y", "toggleKey=0x59, the code of Y", "toggleKey=0x59"},
        {KEY_SETTING, "F5", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "f5 ; the F5 key", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "Page Up", "toggleKey=0x21, the code of Page Up", "toggleKey=0x21"},
        {KEY_SETTING, "5", "toggleKey=0x35, the code of 5", "toggleKey=0x35"},
        {KEY_SETTING, "VK_F5", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "VK_MENU", "toggleKey=0x12, the code of Alt", "toggleKey=0x12"},
        {KEY_SETTING, "DIK_F5", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "Entf", "toggleKey=0x2E, the code of Delete", "toggleKey=0x2E"},
        // Letters in place of digits after 0x, where no letter of A to F is taken for one; a
        // letter alone or in a word is a key's name.
        {KEY_SETTING, "0x7l", "toggleKey=0x71, the code of F2", "toggleKey=0x71"},
        {KEY_SETTING, "0xlB", "toggleKey=0x1B, the code of Escape", "toggleKey=0x1B"},
        {KEY_SETTING, "0x4I # A", "toggleKey=0x41, the code of A", "toggleKey=0x41"},
        {KEY_SETTING, "ox74", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "I", "toggleKey=0x49, the code of I", "toggleKey=0x49"},
        {KEY_SETTING, "Del", "toggleKey=0x2E, the code of Delete", "toggleKey=0x2E"},
        {KEY_SETTING, "0x7lock", keyExample, ""},
        // Decimal digits: decimal where the hexadecimal reading is no key's code.
        {KEY_SETTING, "116", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING, "89", "toggleKey=0x59, the code of Y", "toggleKey=0x59"},
        {KEY_SETTING, "65", "toggleKey=65, the code of Numpad 5", "toggleKey=65"},
        {KEY_SETTING, "300", "toggleKey=300", "toggleKey=300"},
        // Quotes go, straight, curly, angle and full-width; and in Windows-1252.
        {KEY_SETTING, "\"0x54\"", t, "toggleKey=0x54"},
        {KEY_SETTING, "'F5'", "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        {KEY_SETTING,
         "\xE2\x80\x9C"
         "0x54\xE2\x80\x9D",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xC2\xAB"
         "0x54\xC2\xBB",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xEF\xBC\x82"
         "0x54\xEF\xBC\x82",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\x93"
         "F5\x94",
         "toggleKey=0x74, the code of F5", "toggleKey=0x74"},
        // Blanks and invisible characters from web pages, in UTF-8 and Windows-1252.
        {KEY_SETTING,
         "\xC2\xA0"
         "0x54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xE2\x80\xAF"
         "0x54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xE3\x80\x80"
         "0x54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xA0"
         "0x54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "0x\xE2\x80\x8B"
         "54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "\xEF\xBB\xBF"
         "0x54",
         t, "toggleKey=0x54"},
        {KEY_SETTING,
         "0x5\xC2\xAD"
         "4",
         t, "toggleKey=0x54"},
        // Full-width digits and letters, as East Asian input methods type them.
        {KEY_SETTING, "\xEF\xBC\x90x\xEF\xBC\x95\xEF\xBC\x94", t, "toggleKey=0x54"},
        {KEY_SETTING, "\xEF\xBC\xA6\xEF\xBC\x95", "toggleKey=0x74, the code of F5",
         "toggleKey=0x74"},
        // Keys that never arrive: one side's Shift, Ctrl or Alt is the code of both.
        {KEY_SETTING, "0xA0", shift, "toggleKey=0x10"},
        {KEY_SETTING, "Left Shift", shift, "toggleKey=0x10"},
        {KEY_SETTING, "VK_RCONTROL",
         "toggleKey=0x11, the code of Ctrl, which Windows sends for either Ctrl key",
         "toggleKey=0x11"},
        {KEY_SETTING, "A5",
         "toggleKey=0x12, the code of Alt, which Windows sends for either "
         "Alt key",
         "toggleKey=0x12"},
        // Mouse buttons and combinations: no key to type.
        {KEY_SETTING, "0x05", keyExample, ""},
        {KEY_SETTING, "VK_LBUTTON", keyExample, ""},
        {KEY_SETTING, "Ctrl+T", keyExample, ""},
        {KEY_SETTING, "Alt + X", keyExample, ""},
        {KEY_SETTING, "control+shift+F5", keyExample, ""},
        {KEY_SETTING, "Numpad +", "toggleKey=0x6B, the code of Numpad +", "toggleKey=0x6B"},
        // Nothing to make of: the example; where only the form is wrong, the plain text.
        {KEY_SETTING, "0", keyExample, ""},
        {KEY_SETTING, "0x3A", keyExample, ""},
        {KEY_SETTING, "xyz", keyExample, ""},
        {KEY_SETTING, "\x01", keyExample, ""},
        {KEY_SETTING, "\xC2\xA0", keyExample, ""},
        // Speeds.
        {SPEED_SETTING, "0.25", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "0.40", "slowMoSpeed=0.40", "slowMoSpeed=0.40"},
        {SPEED_SETTING, ".5x", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "0,5", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "0,55555555555555555555555555555555555555555555", "slowMoSpeed=0.555556",
         "slowMoSpeed=0.555556"},
        {SPEED_SETTING, "1/2", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        // A factor of normal speed, and the letter O for a zero.
        {SPEED_SETTING, "x0.5", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "O.25", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "0.O5", "slowMoSpeed=0.05", "slowMoSpeed=0.05"},
        // The letters l and I for the digit 1, inside a number; "l.5" is 1.5, no slow speed.
        {SPEED_SETTING, "0.l5", "slowMoSpeed=0.15", "slowMoSpeed=0.15"},
        {SPEED_SETTING, "0.I", "slowMoSpeed=0.1", "slowMoSpeed=0.1"},
        {SPEED_SETTING, "l.5", speedExample, ""},
        {SPEED_SETTING, "0.l5 (slow)", "slowMoSpeed=0.15", "slowMoSpeed=0.15"},
        {SPEED_SETTING, "0.lx", speedExample, ""},
        {SPEED_SETTING, "1/3", "slowMoSpeed=0.333333", "slowMoSpeed=0.333333"},
        {SPEED_SETTING, "0.5 / 2", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "'0.5'", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        // Percentages, curly quotes, blanks from web pages, full-width digits.
        {SPEED_SETTING, "25%", "slowMoSpeed=0.25", "slowMoSpeed=0.25"},
        {SPEED_SETTING, "50 %", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "12,5 %", "slowMoSpeed=0.125", "slowMoSpeed=0.125"},
        {SPEED_SETTING,
         "\xE2\x80\x9C"
         "0.5\xE2\x80\x9D",
         "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING,
         "\x93"
         "0.5\x94",
         "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING,
         "\xC2\xA0"
         "0.5",
         "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
        {SPEED_SETTING, "\xEF\xBC\x92\xEF\xBC\x95\xEF\xBC\x85", "slowMoSpeed=0.25",
         "slowMoSpeed=0.25"},
        // A speed that is no slow speed, or none at all: the example, or the plain text kept.
        {SPEED_SETTING, "1", speedExample, ""},
        {SPEED_SETTING, "1,5", speedExample, ""},
        {SPEED_SETTING, "3/2", speedExample, ""},
        {SPEED_SETTING, "100%", speedExample, ""},
        {SPEED_SETTING, "1/0", speedExample, ""},
        {SPEED_SETTING, "slow", speedExample, ""},
        {SPEED_SETTING, "1e-50", speedExample, ""},
        // A part of normal speed in words.
        {SPEED_SETTING, "half", "slowMoSpeed=0.5", "slowMoSpeed=0.5"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.value);
        const check::ValueFacts facts = check::ReadValueFacts(c.setting, c.value);
        EXPECT_EQ(facts.line, c.line);
        EXPECT_EQ(check::Advice(facts), c.advice);
        // The line to type, read by the plug-in's own parser, gives what the player means.
        const std::string typed = c.line.substr(c.line.find('=') + 1);
        std::optional<std::uint32_t> read;
        if (c.setting == KEY_SETTING) {
            std::uint32_t key = 0;
            if (ParseToggleKey(typed.c_str(), key)) {
                read = key;
            }
        } else if (const float speed = ParseSlowMoSpeed(typed.c_str(), -1.0F); speed > 0.0F) {
            read = std::bit_cast<std::uint32_t>(speed);
        }
        EXPECT_EQ(c.line.empty() ? std::nullopt : read, facts.meant);
    }
}

struct NoteCase {
    std::size_t setting;
    std::string value;  // as written after the separator
    std::string note;   // the player's note the line ends with
    std::string line;   // the line to type; empty for none
    std::uint32_t lineReads;
};

// A value is read once, with the note that ends its line: the text its rules check is the
// value as written, and its line to type is read without the note and keeps it after one
// blank. A value chosen (that does not end with the note) takes the note of its line.
TEST(CheckValues, ReadTheValueOnceWithItsNote) {
    using check::KEY_SETTING;
    using check::SPEED_SETTING;
    const NoteCase cases[] = {
        {KEY_SETTING, "F5 // mine", " // mine", "toggleKey=0x74 // mine", 0x74},
        {KEY_SETTING, "0x54\t\t// the T key", "\t\t// the T key", "toggleKey=0x54 // the T key",
         0x54},
        {KEY_SETTING, "0x54", " // mine", "toggleKey=0x54 // mine", 0x54},
        {SPEED_SETTING, "0,5 ; half", " ; half", "slowMoSpeed=0.5 ; half",
         std::bit_cast<std::uint32_t>(0.5F)},
        {SPEED_SETTING, "fast // mine", " // mine", "", 0},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.value);
        const check::ValueFacts facts = check::ReadValueFacts(c.setting, c.value, c.note);
        EXPECT_EQ(facts.text, c.value);
        EXPECT_EQ(facts.line, c.line);
        EXPECT_EQ(facts.lineReads, c.lineReads);
    }
}

struct FindingCase {
    std::size_t setting;
    std::string text;  // the value, as the reader cleans it
    check::FindingKind kind;
    std::string typed;  // the line to type the finding gives; empty for none
};

TEST(CheckValues, FindTheMistakesWithTheirLineToType) {
    using check::FindingKind;
    using check::KEY_SETTING;
    using check::SPEED_SETTING;
    const FindingCase cases[] = {
        {KEY_SETTING,
         "\xC2\xA0"
         "0x54",
         FindingKind::ValueLookAlikes, "toggleKey=0x54"},
        {KEY_SETTING, "\"0x54\"", FindingKind::ValueInQuotes, "toggleKey=0x54"},
        {KEY_SETTING, "F5", FindingKind::KeyNameReadAsCode, "toggleKey=0x74"},
        {KEY_SETTING, "116", FindingKind::KeyDecimalDigits, "toggleKey=0x74"},
        {KEY_SETTING, "Right Alt", FindingKind::KeyCodeZero, "toggleKey=0x12"},
        {KEY_SETTING, "0xA1", FindingKind::KeyOneSide, "toggleKey=0x10"},
        {KEY_SETTING, "0x02", FindingKind::KeyMouseButton, ""},
        {KEY_SETTING, "Alt + X", FindingKind::KeyCombination, ""},
        {KEY_SETTING, "xyz", FindingKind::KeyCodeZero, ""},
        // Names players write short, and words read as the code they start with.
        {KEY_SETTING, "Esc", FindingKind::KeyNameReadAsCode, "toggleKey=0x1B"},
        {KEY_SETTING, "Control", FindingKind::KeyNameReadAsCode, "toggleKey=0x11"},
        {KEY_SETTING, "Num5", FindingKind::KeyCodeZero, "toggleKey=0x65"},
        {KEY_SETTING, "Mouse4", FindingKind::KeyMouseButton, ""},
        {KEY_SETTING, "Dog", FindingKind::KeyWord, ""},
        // Hexadecimal numbers as other notations and typing slips write them.
        {KEY_SETTING, "$74", FindingKind::KeyOtherNotation, "toggleKey=0x74"},
        {KEY_SETTING, "&h1b", FindingKind::KeyOtherNotation, "toggleKey=0x1B"},
        {KEY_SETTING, "\\x74", FindingKind::KeyOtherNotation, "toggleKey=0x74"},
        {KEY_SETTING, "Ox74", FindingKind::KeyOtherNotation, "toggleKey=0x74"},
        // A code of 0 in another notation names no key: there is no line to offer.
        {KEY_SETTING, "x00", FindingKind::KeyCodeZero, ""},
        {KEY_SETTING, "$0", FindingKind::KeyCodeZero, ""},
        {KEY_SETTING, "0x7l", FindingKind::KeyOtherNotation, "toggleKey=0x71"},
        {SPEED_SETTING, "0.l5", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.15"},
        {SPEED_SETTING, "O.25", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.25"},
        {KEY_SETTING, "0x 74", FindingKind::KeyOtherNotation, "toggleKey=0x74"},
        {KEY_SETTING, "Cancel", FindingKind::KeyWord, ""},
        {SPEED_SETTING,
         "\xE2\x80\x9C"
         "0.5\xE2\x80\x9D",
         FindingKind::ValueLookAlikes, "slowMoSpeed=0.5"},
        {SPEED_SETTING, "\xEF\xBC\x90.\xEF\xBC\x93", FindingKind::ValueLookAlikes,
         "slowMoSpeed=0.3"},
        {SPEED_SETTING, "50 %", FindingKind::SpeedPercent, "slowMoSpeed=0.5"},
        {SPEED_SETTING, "30 percent", FindingKind::SpeedPercent, "slowMoSpeed=0.3"},
        {SPEED_SETTING, "0,5", FindingKind::SpeedWithComma, "slowMoSpeed=0.5"},
        // A part of normal speed in words, in English and the game's other languages.
        {SPEED_SETTING, "half", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.5"},
        {SPEED_SETTING, "a Quarter speed", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.25"},
        {SPEED_SETTING, "one third", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.333333"},
        {SPEED_SETTING, "H\xC3\xA4lfte", FindingKind::SpeedOtherNotation, "slowMoSpeed=0.5"},
        {SPEED_SETTING, "halbe Geschwindigkeit", FindingKind::SpeedOtherNotation,
         "slowMoSpeed=0.5"},
        {SPEED_SETTING, "\xD1\x87\xD0\xB5\xD1\x82\xD0\xB2\xD0\xB5\xD1\x80\xD1\x82\xD1\x8C",
         FindingKind::SpeedOtherNotation, "slowMoSpeed=0.25"},
        {SPEED_SETTING, "fast", FindingKind::SpeedUnusable, ""},
        {SPEED_SETTING, "2", FindingKind::SpeedAboveNormal, ""},
        {SPEED_SETTING, "35", FindingKind::SpeedAboveNormal, ""},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::optional<check::MeantValue>, 2> values;
        values[c.setting] = check::MeantValue{7, check::ReadValueFacts(c.setting, c.text)};
        check::CheckResult result;
        check::FindValueMistakes(values, result);
        ASSERT_EQ(result.findings.size(), 1U);
        const check::Finding& finding = result.findings.front();
        EXPECT_EQ(finding.kind, c.kind);
        EXPECT_EQ(finding.line, 7U);
        if (c.typed.empty()) {
            // No stock example is dressed as the player's value: an example is called one.
            EXPECT_NE(finding.Text().find("for example"), std::string::npos) << finding.Text();
        } else {
            EXPECT_NE(finding.Text().find(c.typed), std::string::npos) << finding.Text();
            EXPECT_EQ(finding.Text().find("for example"), std::string::npos) << finding.Text();
        }
    }
    // A value that reads as the player means it, or an empty one, is no mistake: a no-break
    // space after the code, where the parser stops anyway.
    for (const std::string text : {"0x54\xC2\xA0", "", "0x10", "FF"}) {
        std::array<std::optional<check::MeantValue>, 2> values;
        values[KEY_SETTING] = check::MeantValue{2, check::ReadValueFacts(KEY_SETTING, text)};
        check::CheckResult result;
        check::FindValueMistakes(values, result);
        EXPECT_TRUE(result.findings.empty()) << text;
    }
}

// Every message the checker can say has words: one written with an empty text would print as
// nothing.
TEST(CheckWords, EveryMessageHasItsText) {
    for (int m = 0; m < static_cast<int>(check::Words::Count); ++m) {
        EXPECT_FALSE(check::Say(static_cast<check::Words>(m)).empty()) << "message " << m;
    }
}

}  // namespace
