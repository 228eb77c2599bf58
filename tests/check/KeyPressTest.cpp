// The key picker's key reading on a terminal: key presses typed into a pseudo-terminal,
// read by a probe program that prints what ReadKeyPress returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <string>

#include "support/CommandRunner.h"
#include "support/PseudoTerminal.h"

namespace {

struct KeyCase {
    const char* name;
    const char* typed;   // what the terminal sends for the keys pressed
    const char* result;  // the probe's line
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

void ExpectSameModes(const termios& after, const termios& before) {
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

// Starts the probe and waits until it reads the terminal raw: keys typed from then on are
// the answer (earlier ones are flushed).
void StartProbe(PseudoTerminal& terminal) {
    terminal.Start({TAVRINEL_KEY_PRESS_PROBE});
    ASSERT_TRUE(terminal.WaitUntil([&] {
        return (terminal.SlaveModes().c_lflag & (ICANON | ECHO | ISIG)) == 0;
    })) << "the terminal never went raw: "
        << terminal.screen;
}

class KeyPressOnATerminal : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressOnATerminal, GivesTheKeysVirtualKeyCode) {
    const KeyCase& c = GetParam();
    PseudoTerminal terminal;
    StartProbe(terminal);
    terminal.Type(c.typed);
    const int status = terminal.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status << terminal.screen;
    EXPECT_EQ(terminal.screen, std::string(c.result) + "\r\n");
    ExpectSameModes(terminal.SlaveModes(), terminal.modesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPressOnATerminal,
    testing::Values(KeyCase{"F5", "\x1b[15~", "key 0x74"},
                    KeyCase{"F5_LinuxConsole", "\x1b[[E", "key 0x74"},
                    KeyCase{"LetterInLowerCase", "t", "key 0x54"},
                    KeyCase{"LetterInUpperCase", "T", "key 0x54"},
                    KeyCase{"Escape", "\x1b", "cancelled"}, KeyCase{"CtrlC", "\x03", "cancelled"},
                    KeyCase{"CtrlQ", "\x11", "cancelled"},
                    // Punctuation and Home have no code here: the wait goes on.
                    KeyCase{"IgnoredKeysThenALetter", "-\x1b[H\x1b[2~y", "key 0x59"},
                    // The first key decides; what follows is left unread.
                    KeyCase{"FirstOfTwoKeys", "\x1b[AZ", "key 0x26"}),
    [](const auto& test) { return std::string(test.param.name); });

// A termination signal during the wait ends the program as it would have, with the
// terminal put back.
TEST(KeyPressOnATerminal, PutsTheTerminalBackOnASignal) {
    PseudoTerminal terminal;
    StartProbe(terminal);
    kill(terminal.Child(), SIGTERM);
    const int status = terminal.WaitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status << terminal.screen;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    ExpectSameModes(terminal.SlaveModes(), terminal.modesBefore);
}

TEST(KeyPressOnATerminal, WithoutATerminalThereIsNoKeyboard) {
    const CommandRun run = RunCommand(std::string(TAVRINEL_KEY_PRESS_PROBE) + " < /dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "no keyboard\n");
}

}  // namespace
