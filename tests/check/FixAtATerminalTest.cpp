// tavrinel-check --fix at a terminal, as a player runs it: each question the check has (a line
// that may be meant as a setting) is asked, and a line answered Y is written as the line to
// type, through the same proof as every fix; any other key leaves the line as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <string>
#include <vector>

#include "sim/WorkingFolder.h"
#include "support/PseudoTerminal.h"

namespace {

struct AnswersCase {
    const char* name;
    const char* settings;              // the file before
    std::vector<std::string> asked;    // the start of each question, in the order asked
    std::vector<std::string> answers;  // what the player types at each
    const char* written;               // the file after; nullptr: as before
    int status;                        // the exit status: the report on the file after
};

void PrintTo(const AnswersCase& c, std::ostream* out) {
    *out << c.name;
}

class FixAtATerminal : public testing::TestWithParam<AnswersCase> {};

TEST_P(FixAtATerminal, AsksEachQuestionAndWritesTheLinesAnsweredYes) {
    const AnswersCase& c = GetParam();
    const sim::TempFolder folder;
    folder.Write("Tavrinel.ini", c.settings);
    PseudoTerminal terminal;
    terminal.Start({TAVRINEL_CHECK_PATH, "--fix", folder.File("Tavrinel.ini")});
    std::size_t shown = 0;  // how far the screen was read for the questions asked so far
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
        // A key typed before the question reads the terminal raw would be flushed.
        std::size_t at = std::string::npos;
        ASSERT_TRUE(terminal.WaitUntil([&] {
            at = terminal.screen.find(c.asked[i], shown);
            return at != std::string::npos &&
                   (terminal.SlaveModes().c_lflag & (ICANON | ECHO)) == 0;
        })) << terminal.screen;
        shown = at + c.asked[i].size();
        terminal.Type(c.answers[i]);
    }
    const int status = terminal.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << terminal.screen;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << terminal.screen;
    EXPECT_EQ(folder.Read("Tavrinel.ini"), c.written != nullptr ? c.written : c.settings)
        << terminal.screen;
    EXPECT_EQ(folder.Exists("Tavrinel.ini.bak"), c.written != nullptr) << terminal.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FixAtATerminal,
    testing::Values(
        AnswersCase{"Yes",
                    "[TavrinelSettings]\ntogleKey=0x54\nslowMoSpeed=0.25\n",
                    {"line 2: is togleKey=0x54 meant as the toggle key? Write it as "
                     "toggleKey=0x54? [y/N]"},
                    {"y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.25\n",
                    0},
        // Values alone on their lines, with no names: each asked as the setting it can be.
        AnswersCase{"ValuesWithoutNames",
                    "[TavrinelSettings]\n0x54\n0.25\n",
                    {"line 2: is 0x54 meant as the toggle key? Write it as toggleKey=0x54? [y/N]",
                     "line 3: is 0.25 meant as the slow speed? Write it as slowMoSpeed=0.25? "
                     "[y/N]"},
                    {"y", "y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.25\n",
                    0},
        AnswersCase{"EnterIsNo",
                    "[TavrinelSettings]\ntogleKey=0x54\nslowMoSpeed=0.25\n",
                    {"line 2: is togleKey=0x54"},
                    {"\r"},
                    nullptr,
                    1},
        // Each question is asked on its own; the sure fix is written whatever the answers.
        AnswersCase{"YesToOneNoToTheOther",
                    "[TavrinelSettings]\nTogle_Key=0x54\nslowMoSpeed = 0.25\nHotkey=F5\n",
                    {"line 2: is Togle_Key=0x54"},
                    {"Y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.25\nHotkey=F5\n",
                    0},
        // A line outside the section, answered yes, goes where Tavrinel reads it.
        AnswersCase{"YesOutsideTheSection",
                    "slowMoSpeeed: 0.3\n[TavrinelSettings]\ntoggleKey=0x54\n",
                    {"line 1: is slowMoSpeeed: 0.3 meant as the slow speed?"},
                    {"y"},
                    "[TavrinelSettings]\nslowMoSpeed=0.3\ntoggleKey=0x54\n",
                    0},
        // A speed written as a range: each end that is a slow speed is offered, and the one
        // answered yes is written; the other end is then not asked about.
        AnswersCase{"RangeFirstEnd",
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.1-1.0 // guide\n",
                    {"line 3: slowMoSpeed \"0.1-1.0 // guide\" reads as a range: is 0.1 the "
                     "speed you want? Write it as slowMoSpeed=0.1? [y/N]"},
                    {"y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.1 // guide\n",
                    0},
        AnswersCase{"RangeSecondEnd",
                    "[TavrinelSettings]\r\ntoggleKey=0x54\r\nslowMoSpeed=0.05 to 0.5\r\n",
                    {"is 0.05 the speed you want?", "is 0.5 the speed you want?"},
                    {"n", "y"},
                    "[TavrinelSettings]\r\ntoggleKey=0x54\r\nslowMoSpeed=0.5\r\n",
                    0},
        // An end with more digits than Tavrinel reads is offered, and written, as it reads.
        AnswersCase{"RangeEndWithManyDigits",
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.22222222222222222-1.0\n",
                    {"is 0.222222 the speed you want? Write it as slowMoSpeed=0.222222? [y/N]"},
                    {"y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.222222\n",
                    0},
        AnswersCase{"RangeNeither",
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.05-0.5\n",
                    {"is 0.05 the speed you want?", "is 0.5 the speed you want?"},
                    {"\r", "n"},
                    nullptr,
                    1},
        // Questions in line order, of a line and of a value alike.
        AnswersCase{"LineAndRange",
                    "[TavrinelSettings]\ntogleKey=0x54\nslowMoSpeed=0.1-1.0\n",
                    {"line 2: is togleKey=0x54", "line 3: slowMoSpeed \"0.1-1.0\""},
                    {"y", "y"},
                    "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.1\n",
                    0},
        AnswersCase{"NoToTwoQuestions",
                    "[TavrinelSettings]\ntogleKey=0x54\nslowMoSpeeed=0.25\n",
                    {"line 2: is togleKey=0x54", "line 3: is slowMoSpeeed=0.25"},
                    {"n", "\x1b"},
                    nullptr,
                    1}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
