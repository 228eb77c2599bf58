// The checker on the Windows C runtime, in one program: each checker fixture, as
// Tavrinel.ini in a folder of its own, is checked and fixed here as TavrinelCheck.exe checks
// and fixes it (check::RunCheck, check::FixSettingsFile), and must give what the native
// tavrinel-check gave on it: the same output on each stream, the same exit status, and after
// --fix the same files, byte for byte. A missing file is checked too.
//
// The native runs come from compare-check-as-natively.sh, which makes them in the folder
// that TAVRINEL_NATIVE_RUNS names: report/NAME.out, .err and .status for the check of
// fixture NAME ("missing" for no file), and fix/NAME.out, .err, .status and the folder
// fix/NAME as --fix left it. That TavrinelCheck.exe prints what these functions return, as
// the native program does, the scripts that run the program itself show (the console, the
// game folder, Unicode paths and a few fixtures: see tests/windows/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/Commands.h"
#include "check/Report.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;

// The name that stands for a missing file.
const std::string MISSING = "missing";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file.string();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path NativeRuns() {
    const char* folder = std::getenv("TAVRINEL_NATIVE_RUNS");
    return folder != nullptr ? fs::path(folder) : fs::path();
}

// What the native checker gave for the command ("report" or "fix") on the fixture.
check::CheckRun NativeRun(const std::string& command, const std::string& name) {
    const fs::path base = NativeRuns() / command / name;
    return {std::atoi(ReadBytes(base.string() + ".status").c_str()),
            ReadBytes(base.string() + ".out"), ReadBytes(base.string() + ".err")};
}

// The files of a folder, by name, with their bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

void ExpectSameRun(const check::CheckRun& windows, const check::CheckRun& native) {
    EXPECT_EQ(windows.out, native.out);
    EXPECT_EQ(windows.error, native.error);
    EXPECT_EQ(windows.status, native.status);
}

class AsNatively : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (NativeRuns().empty()) {
            GTEST_SKIP() << "TAVRINEL_NATIVE_RUNS is not set: run compare-check-as-natively.sh";
        }
    }
};

TEST_P(AsNatively, ChecksTheFile) {
    const sim::WorkingFolder folder;
    if (GetParam() != MISSING) {
        folder.Write(SETTINGS_FILE, ReadCheckFixture(GetParam() + ".ini"));
    }
    ExpectSameRun(check::RunCheck(SETTINGS_FILE), NativeRun("report", GetParam()));
}

TEST_P(AsNatively, FixesTheFile) {
    if (GetParam() == MISSING) {
        GTEST_SKIP() << "the native fixes are made on the fixtures alone";
    }
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, ReadCheckFixture(GetParam() + ".ini"));
    ExpectSameRun(check::FixSettingsFile(SETTINGS_FILE), NativeRun("fix", GetParam()));
    EXPECT_EQ(Files(folder.Path()), Files(NativeRuns() / "fix" / GetParam()));
}

std::vector<std::string> Cases() {
    std::vector<std::string> names = CheckFixtureNames();
    names.insert(names.begin(), MISSING);
    return names;
}

INSTANTIATE_TEST_SUITE_P(CheckFixtures, AsNatively, testing::ValuesIn(Cases()),
                         [](const auto& test) { return test.param; });

}  // namespace
