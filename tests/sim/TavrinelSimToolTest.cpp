// tavrinel-sim as a user runs it: its output, exit status and error messages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "sim/ToolRunner.h"
#include "sim/WorkingFolder.h"

namespace {

TEST(TavrinelSimTool, WithoutArgumentsShowsTheToggleOnAndOff) {
    const ToolRun run = RunTool("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Starting in a fresh working folder without Tavrinel.ini.\n"
                            "Loaded: toggle key Y (0x59), slow speed 0.4\n"
                            "Scenario default.scenario: ",
                            0),
              0U)
        << run.out;
    EXPECT_NE(run.out.find("     600 ms  key 0x59 released\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("TIME SCALE 0.4 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("TIME SCALE 1 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 time-scale changes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tavrinel.ini after the run:\n"
                           "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.40\n\n"),
              std::string::npos)
        << run.out;
}

TEST(TavrinelSimTool, StartsFromACopyOfAGivenSettingsFile) {
    sim::TempFolder scratch;
    const std::string settings = "[TavrinelSettings]\ntoggleKey=0x7A\nslowMoSpeed=0.25\n";
    const std::string path = scratch.Write("given.ini", settings);
    const ToolRun run = RunTool("--settings " + path + " " +
                                scratch.Write("z.scenario",
                                              "length 3000 ms\nframe 10 ms\n"
                                              "at 300 ms release key 0x59\n"
                                              "at 400 ms release key 0x7A\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("     400 ms  TIME SCALE 0.25 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 time-scale changes"), std::string::npos) << run.out;
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), settings);

    const ToolRun missing = RunTool("--settings /nonexistent.ini");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "tavrinel-sim: /nonexistent.ini: cannot read the settings file\n");
}

// An entry that gives no key text leaves the toggle key at the value the plug-in starts
// with, 0x59. Only a fresh process shows that value: tests within one process reset it.
TEST(TavrinelSimTool, AToggleKeyEntryWithoutKeyTextKeepsTheKeyThePluginStartsWith) {
    sim::TempFolder scratch;
    const std::string scenario = scratch.Write("y.scenario",
                                               "length 1000 ms\nframe 10 ms\n"
                                               "at 300 ms release key 0x59\n");
    for (const char* entry : {"toggleKey=\n", "toggleKey=   \n", "toggleKey=  # none yet\n"}) {
        SCOPED_TRACE(entry);
        const std::string settings =
            std::string("[TavrinelSettings]\n") + entry + "slowMoSpeed=0.25\n";
        const ToolRun run =
            RunTool("--settings " + scratch.Write("given.ini", settings) + " " + scenario);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("     300 ms  TIME SCALE 0.25 "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Tavrinel.ini after the run:\n" + settings), std::string::npos)
            << run.out;
    }
}

// Settings files as saved on Windows and elsewhere, from tests/scenarios, where the Windows
// build replays the same pairs with the real DLL: the plug-in gets each file as the Windows
// C runtime hands it over in text mode, says what it loaded, acts on it, and the file after
// the run shows what its reader got, invisible characters named.
struct SettingsFileCase {
    const char* name;       // NAME.ini and NAME.scenario in tests/scenarios
    const char* loaded;     // the line after the first
    const char* timeScale;  // the timeline's line of the first switch, up to its value
    const char* fileEnd;    // how the output ends: the settings file's last lines as read
};

const SettingsFileCase SETTINGS_FILE_CASES[] = {
    {"crlf-settings", "Loaded: toggle key T (0x54), slow speed 0.25\n",
     "     912 ms  TIME SCALE 0.25 ", "\n[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.25\n"},
    {"mixed-line-ends", "Loaded: toggle key U (0x55), slow speed 0.5\n",
     "     800 ms  TIME SCALE 0.5 ", "\n[TavrinelSettings]\ntoggleKey=0x55\nslowMoSpeed=0.5\n"},
    {"lone-carriage-return", "Loaded: toggle key T (0x54), slow speed 0.4\n",
     "     800 ms  TIME SCALE 0.4 ", "\n[TavrinelSettings]\ntoggleKey=0x54<CR>slowMoSpeed=0.25\n"},
    {"ctrl-z-mid-file", "Loaded: toggle key Y (0x59), slow speed 0.25\n",
     "     800 ms  TIME SCALE 0.25 ", "\n[TavrinelSettings]\nslowMoSpeed=0.25\n"},
    {"nul-byte", "Loaded: toggle key T (0x54), slow speed 0.2\n", "     800 ms  TIME SCALE 0.2 ",
     "\n[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.2<NUL>5\n"},
    {"custom-settings", "Loaded: toggle key F11 (0x7A), slow speed 0.25\n",
     "     912 ms  TIME SCALE 0.25 ", "\ntoggleKey=0X7a  # F11\nslowMoSpeed=0.25\n\n"},
    {"inert-toggle-key", "Loaded: toggle off (key code 0x100), slow speed 0.4\n", nullptr,
     "\ntoggleKey=0x100\nslowMoSpeed=0.40\n\n"},
};

TEST(TavrinelSimTool, ReadsASettingsFileAsThePluginDoesOnWindows) {
    for (const SettingsFileCase& c : SETTINGS_FILE_CASES) {
        SCOPED_TRACE(c.name);
        const std::string base = std::string(TAVRINEL_SCENARIOS) + "/" + c.name;
        const ToolRun run = RunTool("--settings " + base + ".ini " + base + ".scenario");
        EXPECT_EQ(run.status, 0);
        const std::size_t secondLine = run.out.find('\n') + 1;
        EXPECT_EQ(run.out.substr(secondLine, std::string_view(c.loaded).size()), c.loaded);
        if (c.timeScale != nullptr) {
            EXPECT_NE(run.out.find(c.timeScale), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.out.find("TIME SCALE"), std::string::npos) << run.out;
        }
        EXPECT_TRUE(run.out.ends_with(c.fileEnd)) << run.out;
    }
}

TEST(TavrinelSimTool, ReplaysAScenarioFile) {
    sim::TempFolder scratch;
    const ToolRun run = RunTool(scratch.Write("one.scenario",
                                              "length 1000 ms\nframe 10 ms\n"
                                              "at 300 ms release key 0x59\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("     300 ms  TIME SCALE 0.4 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 time-scale changes"), std::string::npos) << run.out;
}

TEST(TavrinelSimTool, BadInputGetsAnErrorNamingFileAndLineAndAFailingStatus) {
    sim::TempFolder scratch;
    const std::string path = scratch.Write("bad.scenario", "length 1000 ms\nat 5 ms hop key 1\n");
    ToolRun run = RunTool(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tavrinel-sim: " + path +
                           ":2: unknown key action \"hop\" (expected press, repeat or release)\n");

    run = RunTool("/nonexistent.scenario");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tavrinel-sim: /nonexistent.scenario: cannot read the scenario file\n");

    run = RunTool("--frobnicate");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.rfind("tavrinel-sim: unexpected argument \"--frobnicate\"\n", 0), 0U);

    run = RunTool("--settings");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.rfind("tavrinel-sim: --settings takes one file name\n", 0), 0U);
}

}  // namespace
