// tavrinel-sim as a user runs it: its output, exit status and error messages.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string out;  // standard output and standard error together
};

Outcome RunTool(const std::string& arguments) {
    const std::string command = std::string(TAVRINEL_SIM_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, ""};
    if (pipe == nullptr) {
        return outcome;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        outcome.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string WriteScenario(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(TavrinelSimTool, WithoutArgumentsShowsTheToggleOnAndOff) {
    const Outcome run = RunTool("");
    EXPECT_EQ(run.status, 0);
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
    const std::string settings = "[TavrinelSettings]\ntoggleKey=0x7A\nslowMoSpeed=0.25\n";
    const std::string path = WriteScenario("given.ini", settings);
    const Outcome run = RunTool("--settings " + path + " " +
                                WriteScenario("z.scenario",
                                              "length 3000 ms\nframe 10 ms\n"
                                              "at 300 ms release key 0x59\n"
                                              "at 400 ms release key 0x7A\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("     400 ms  TIME SCALE 0.25 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 time-scale changes"), std::string::npos) << run.out;
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), settings);

    const Outcome missing = RunTool("--settings /nonexistent.ini");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "tavrinel-sim: /nonexistent.ini: cannot read the settings file\n");
}

TEST(TavrinelSimTool, ReplaysAScenarioFile) {
    const Outcome run = RunTool(WriteScenario("one.scenario",
                                              "length 1000 ms\nframe 10 ms\n"
                                              "at 300 ms release key 0x59\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("     300 ms  TIME SCALE 0.4 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 time-scale changes"), std::string::npos) << run.out;
}

TEST(TavrinelSimTool, BadInputGetsAnErrorNamingFileAndLineAndAFailingStatus) {
    const std::string path = WriteScenario("bad.scenario", "length 1000 ms\nat 5 ms hop key 1\n");
    Outcome run = RunTool(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tavrinel-sim: " + path +
                           ":2: unknown key action \"hop\" (expected press, repeat or release)\n");

    run = RunTool("/nonexistent.scenario");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tavrinel-sim: /nonexistent.scenario: cannot read the scenario file\n");

    run = RunTool("--frobnicate");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
