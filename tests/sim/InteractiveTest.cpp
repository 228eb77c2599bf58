// tavrinel-sim --interactive driven through a pseudo-terminal, as a player at a terminal
// would use it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "sim/ToolRunner.h"
#include "sim/WorkingFolder.h"
#include "support/PseudoTerminal.h"

namespace {

// Wide enough that the status line is never cut.
constexpr unsigned short TERMINAL_COLUMNS = 250;

// tavrinel-sim on a pseudo-terminal. The tool's working folder goes into a scratch folder
// of the test's, so that even a killed tool leaves nothing behind.
class TerminalSession : public PseudoTerminal {
  public:
    explicit TerminalSession(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {TAVRINEL_SIM_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Start(command, {"TMPDIR=" + temporary_.Path().string()}, TERMINAL_COLUMNS);
    }
    // The tool ends before its scratch folder goes.
    ~TerminalSession() { Stop(); }

    // Reads the screen until a status line written after the mark satisfies wanted, or the
    // deadline passes. The mark then moves past that line.
    bool WaitForStatus(const std::function<bool(const std::string&)>& wanted) {
        return WaitUntil([&] {
            // Status lines are written as "\r<line>\x1b[K"; look at the complete ones.
            for (std::size_t end; (end = screen.find("\x1b[K", mark_)) != std::string::npos;) {
                const std::size_t start = screen.rfind('\r', end);
                const std::string line = start == std::string::npos || start < mark_
                                             ? std::string()
                                             : screen.substr(start + 1, end - start - 1);
                mark_ = end + 3;
                if (wanted(line)) {
                    return true;
                }
            }
            return false;
        });
    }

  private:
    sim::TempFolder temporary_;  // the tool's temporary folder
    std::size_t mark_ = 0;       // screen before this offset has been looked at
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void ExpectSameModes(const termios& after, const termios& before) {
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

// Waits until the plug-in's script is listening, and checks the terminal is raw by then.
void WaitUntilListening(TerminalSession& session) {
    ASSERT_TRUE(session.WaitForStatus([](const std::string& line) {
        return Contains(line, "| listening");
    })) << session.screen;
    const termios raw = session.SlaveModes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0U);
    EXPECT_EQ(raw.c_iflag & IXON, 0U);
}

// A status line whose newest event is a time-scale change: "... | 2.5s time scale 0.4, ...".
struct Switch {
    std::string atTime;      // "2.5s"
    std::string timeScale;   // the value set, as shown in the event
    std::string shownScale;  // the value in the line's time-scale field
    bool listening;          // the script listens for keys again, its pause over
};

// The fields of a status line, which " | " separates.
std::vector<std::string> StatusFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = line.find(" | "); bar != std::string::npos;
         start = bar + 3, bar = line.find(" | ", start)) {
        fields.push_back(line.substr(start, bar - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Reads "... | time scale 0.4 | ... | listening | 2.5s time scale 0.4, ...": the time-scale
// field, the script's state just before the events, and the newest event, a time-scale
// change followed by older events.
bool ReadSwitch(const std::string& line, Switch& found) {
    const std::string scalePrefix = "time scale ";
    const std::vector<std::string> fields = StatusFields(line);
    if (fields.size() < 4 || !fields[1].starts_with(scalePrefix)) {
        return false;
    }
    const std::string& state = fields[fields.size() - 2];
    const std::string& events = fields.back();
    const std::size_t space = events.find(' ');
    const std::size_t comma = events.find(',');
    if ((state != "listening" && !state.starts_with("pausing ")) || space == std::string::npos ||
        comma == std::string::npos ||
        events.compare(space + 1, scalePrefix.size(), scalePrefix) != 0) {
        return false;
    }
    const std::size_t value = space + 1 + scalePrefix.size();
    found = {events.substr(0, space), events.substr(value, comma - value),
             fields[1].substr(scalePrefix.size()), state == "listening"};
    return true;
}

TEST(Interactive, TheToggleKeyTypedTwiceSwitchesSlowMotionOnAndOff) {
    sim::TempFolder folder;
    const std::string settings = "[TavrinelSettings]\ntoggleKey=0x5A\nslowMoSpeed=0.25\n";
    TerminalSession session({"--settings", folder.Write("given.ini", settings), "--interactive"});
    WaitUntilListening(session);
    ASSERT_TRUE(session.WaitForStatus([](const std::string& line) {
        return Contains(line, "game ") && Contains(line, "| time scale 1 |") &&
               Contains(line, "| toggle Z (0x5A) |");
    })) << session.screen;

    // The first release switches to the slow time scale. Keys typed during the pause that
    // follows would be lost, so the second waits until the script listens again.
    Switch on;
    session.Type("z");
    ASSERT_TRUE(session.WaitForStatus([&](const std::string& line) {
        return ReadSwitch(line, on) && on.listening;
    })) << session.screen;
    EXPECT_EQ(on.timeScale, "0.25");
    EXPECT_EQ(on.shownScale, "0.25");

    Switch off;
    session.Type("z");
    ASSERT_TRUE(session.WaitForStatus([&](const std::string& line) {
        return ReadSwitch(line, off) && off.atTime != on.atTime;
    })) << session.screen;
    EXPECT_EQ(off.timeScale, "1");
    EXPECT_EQ(off.shownScale, "1");

    session.Type("\x11");  // Ctrl+Q
    const int status = session.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status << session.screen;
    EXPECT_EQ(WEXITSTATUS(status), 0) << session.screen;
    EXPECT_TRUE(Contains(session.screen, "2 time-scale changes; time scale at the end 1"))
        << session.screen;
    // The settings file the plug-in ran with; the given one stays as it was.
    EXPECT_TRUE(Contains(session.screen,
                         "Tavrinel.ini after the run:\r\n[TavrinelSettings]\r\n"
                         "toggleKey=0x5A\r\n"))
        << session.screen;
    EXPECT_EQ(folder.Read("given.ini"), settings);
    ExpectSameModes(session.SlaveModes(), session.modesBefore);
}

// A way to stop the program, and how it should end.
struct StopCase {
    const char* name;
    const char* keys;  // typed, when not empty
    int signal;        // sent, when keys is empty
    int exitStatus;    // for a normal exit
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class Stopping : public testing::TestWithParam<StopCase> {};

TEST_P(Stopping, PutsTheTerminalBack) {
    const StopCase& c = GetParam();
    TerminalSession session({"--interactive"});
    WaitUntilListening(session);
    if (c.keys[0] != '\0') {
        session.Type(c.keys);
    } else {
        kill(session.Child(), c.signal);
    }
    const int status = session.WaitForExit();
    ASSERT_NE(status, -1) << "still running: " << session.screen;
    if (c.keys[0] != '\0') {
        ASSERT_TRUE(WIFEXITED(status)) << status << session.screen;
        EXPECT_EQ(WEXITSTATUS(status), c.exitStatus) << session.screen;
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status << session.screen;
        EXPECT_EQ(WTERMSIG(status), c.signal);
    }
    ExpectSameModes(session.SlaveModes(), session.modesBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, Stopping,
                         testing::Values(StopCase{"CtrlC", "\x03", 0, 0},
                                         StopCase{"Escape_then_CtrlQ", "\x1b\x11", 0, 0},
                                         StopCase{"SIGTERM", "", SIGTERM, 0},
                                         StopCase{"SIGHUP", "", SIGHUP, 0},
                                         StopCase{"SIGABRT", "", SIGABRT, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Interactive, WithoutATerminalSaysSoAndFails) {
    const ToolRun run = RunTool("--interactive < /dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.out, "--interactive needs a terminal, but standard input is not one"))
        << run.out;
}

}  // namespace
