// tavrinel-check --pick-key at a terminal, as a player runs it: the key typed into a
// pseudo-terminal is written as the toggle key; Esc changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <filesystem>
#include <string>

#include "sim/WorkingFolder.h"
#include "support/PseudoTerminal.h"

namespace {

struct TypedCase {
    const char* name;
    const char* typed;     // what the terminal sends for the key pressed
    const char* settings;  // the file before; nullptr: none
    const char* written;   // the file after; nullptr: as before
    const char* said;      // the line that ends the program's output
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class PickKeyAtATerminal : public testing::TestWithParam<TypedCase> {};

TEST_P(PickKeyAtATerminal, WritesTheKeyTyped) {
    const TypedCase& c = GetParam();
    const sim::TempFolder folder;
    folder.Write("RDR2.exe", "");
    if (c.settings != nullptr) {
        folder.Write("Tavrinel.ini", c.settings);
    }
    PseudoTerminal terminal;
    terminal.Start({TAVRINEL_CHECK_PATH, "--pick-key", folder.File("Tavrinel.ini")});
    // Keys typed before it reads the terminal raw would be flushed.
    ASSERT_TRUE(terminal.WaitUntil([&] {
        return (terminal.SlaveModes().c_lflag & (ICANON | ECHO)) == 0;
    })) << terminal.screen;
    terminal.Type(c.typed);
    const int status = terminal.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << terminal.screen;
    EXPECT_EQ(WEXITSTATUS(status), 0) << terminal.screen;
    EXPECT_EQ(
        terminal.screen.rfind("Press the key you want for slow motion (Esc to cancel).\r\n", 0), 0U)
        << terminal.screen;
    const std::string said = std::string(c.said) + "\r\n";
    EXPECT_EQ(terminal.screen.substr(terminal.screen.size() -
                                     std::min(terminal.screen.size(), said.size())),
              said)
        << terminal.screen;
    const char* expected = c.written != nullptr ? c.written : c.settings;
    if (expected == nullptr) {
        EXPECT_FALSE(folder.Exists("Tavrinel.ini"));
    } else {
        EXPECT_EQ(folder.Read("Tavrinel.ini"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PickKeyAtATerminal,
    testing::Values(
        TypedCase{"F5", "\x1b[15~", "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.25\n",
                  "[TavrinelSettings]\ntoggleKey=0x74\nslowMoSpeed=0.25\n",
                  "toggle key: 0x74 (F5), from the game's next start"},
        TypedCase{"ALetterIntoNoFile", "g", nullptr,
                  "[TavrinelSettings]\r\ntoggleKey=0x47\r\nslowMoSpeed=0.40\r\n\r\n",
                  "toggle key: 0x47 (G), from the game's next start"},
        // A misspelt toggleKey line with a mouse button's code, which the fix has no line
        // for, gives way to the key picked.
        TypedCase{"F5OverAMisspeltMouseButton", "\x1b[15~",
                  "[TavrinelSettings]\nToggle_Key=0x04\nslowMoSpeed=0.25\n",
                  "[TavrinelSettings]\ntoggleKey=0x74\nslowMoSpeed=0.25\n",
                  "toggle key: 0x74 (F5), from the game's next start"},
        TypedCase{"Esc", "\x1b", "[TavrinelSettings]\ntoggleKey=0x59\n", nullptr, "is unchanged."}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
