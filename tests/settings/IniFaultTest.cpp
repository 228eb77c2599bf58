// The writer's failures, each made real in a way that holds for root too: permissions do
// not stop root, so the faults come from what stands at the paths instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsFiles.h"
#include "sim/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr char SECTION[] = "TavrinelSettings";
const std::string SETTINGS = "[TavrinelSettings]\ntoggleKey=0x41\nslowMoSpeed=0.25\n\n";

class IniWriterFault : public testing::Test {
  protected:
    void SetUp() override { ForgetCachedSection(); }

    // Writes one entry and returns what the writer printed; its result goes to result.
    std::string WriteToggleKey() {
        return CaptureStdout(
            [&] { result = WriteIniEntry(path.c_str(), SECTION, "toggleKey", "0x7A"); });
    }

    sim::TempFolder folder;
    const std::string path = folder.File("Tavrinel.ini");
    const std::string tempPath = path + INI_TEMP_SUFFIX;
    int result = -1;
};

TEST_F(IniWriterFault, TempFileCannotBeCreated) {
    WriteBytes(path, SETTINGS);
    fs::create_directory(tempPath);  // a folder where the temporary file must go
    EXPECT_EQ(WriteToggleKey(), WRITE_FAILED_LINE);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(path), SETTINGS);
    EXPECT_TRUE(fs::is_directory(tempPath));
}

TEST_F(IniWriterFault, TempFileCannotBeCreatedForAMissingFile) {
    fs::create_directory(tempPath);
    EXPECT_EQ(WriteToggleKey(), WRITE_FAILED_LINE);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(fs::exists(path));
}

// A folder where the settings file should be: the C runtime refuses to open it on Windows,
// and on POSIX opens it but fails the first read. Either way it is neither replaced nor
// emptied, and no temporary file stays behind.
TEST_F(IniWriterFault, SettingsFileExistsButCannotBeRead) {
    fs::create_directory(path);
    WriteBytes(fs::path(path) / "inside.txt", "kept");
    EXPECT_EQ(WriteToggleKey(), WRITE_FAILED_LINE);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(fs::path(path) / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(tempPath));
}

// A link to itself exists, but opening it fails with "too many levels of links": only a
// file that is not there may be treated as empty. (On Windows the folder case above
// already fails at the open.)
TEST_F(IniWriterFault, SettingsFileExistsButCannotBeOpened) {
    if (!MakePosixSymlink(path, path)) {
        GTEST_SKIP() << "needs POSIX symbolic links";
    }
    EXPECT_EQ(WriteToggleKey(), WRITE_FAILED_LINE);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tempPath)));
}

// The temporary file is a link to a device that takes no data, like a full disk: the
// truncated copy must not replace the settings file.
TEST_F(IniWriterFault, TempFileCannotBeWrittenInFull) {
    WriteBytes(path, SETTINGS);
    std::error_code error;
    if (!fs::exists("/dev/full", error) || !MakePosixSymlink("/dev/full", tempPath)) {
        GTEST_SKIP() << "needs POSIX symbolic links and /dev/full";
    }
    EXPECT_EQ(WriteToggleKey(), WRITE_FAILED_LINE);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(path), SETTINGS);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tempPath)));
}

int FailToReplace(const char* /*from*/, const char* /*to*/) {
    return 1;
}

// Not reported, as documented: the old content stays, the new one waits in the temporary
// file.
TEST_F(IniWriterFault, ReplacementFails) {
    WriteBytes(path, SETTINGS);
    const auto realReplace = replaceSettingsFile;
    replaceSettingsFile = FailToReplace;
    const std::string printed = WriteToggleKey();
    replaceSettingsFile = realReplace;
    EXPECT_EQ(printed, "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), SETTINGS);
    EXPECT_EQ(ReadBytes(tempPath),
              OnDisk("[TavrinelSettings]\ntoggleKey=0x7A\nslowMoSpeed=0.25\n\n"));
}

TEST_F(IniWriterFault, ReplacementOverwritesAnExistingSettingsFile) {
    WriteBytes(path, SETTINGS);
    EXPECT_EQ(WriteToggleKey(), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), OnDisk("[TavrinelSettings]\ntoggleKey=0x7A\nslowMoSpeed=0.25\n\n"));
    EXPECT_FALSE(fs::exists(tempPath));
}

// Names at their limits work; one character more and the call touches nothing. Each case
// comes right after a read of another, existing file that holds the same entry, so that a
// refused call that went on with the earlier call's path would show.
struct LimitCase {
    const char* name;
    std::size_t pathChars;
    std::size_t sectionChars;
    std::size_t keyChars;
    bool withinLimits;
};

class IniLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(IniLimits, NamesBeyondTheirLimitsAreRefused) {
    const LimitCase& c = GetParam();
    sim::TempFolder folder;
    const std::string prefix = folder.File("");
    ASSERT_LT(prefix.size(), c.pathChars);
    const std::string path = prefix + std::string(c.pathChars - prefix.size(), 'p');
    const std::string section(c.sectionChars, 's');
    const std::string key(c.keyChars, 'k');
    ForgetCachedSection();

    const std::string otherPath = folder.File("other.ini");
    const std::string otherBytes = "[" + section + "]\n" + key + "=other\n";
    WriteBytes(otherPath, otherBytes);
    char otherValue[INI_LINE_SIZE] = "dflt";
    ReadIniEntry(otherPath.c_str(), section.c_str(), key.c_str(), otherValue);
    const bool namesWithinLimits =
        c.sectionChars <= INI_MAX_SECTION_CHARS && c.keyChars <= INI_MAX_KEY_CHARS;
    EXPECT_STREQ(otherValue, namesWithinLimits ? "other" : "dflt");

    int result = -1;
    const std::string printed = CaptureStdout(
        [&] { result = WriteIniEntry(path.c_str(), section.c_str(), key.c_str(), "v"); });
    char value[INI_LINE_SIZE] = "dflt";
    EXPECT_EQ(ReadIniEntry(path.c_str(), section.c_str(), key.c_str(), value), 0);
    EXPECT_EQ(ReadBytes(otherPath), otherBytes);
    if (c.withinLimits) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(printed, "");
        EXPECT_STREQ(value, "v");
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(printed, WRITE_FAILED_LINE);
        EXPECT_STREQ(value, "dflt");
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            files.push_back(entry.path().filename());
        }
        EXPECT_EQ(files, std::vector<fs::path>{"other.ini"});
    }
}

constexpr std::size_t PATH = INI_MAX_PATH_CHARS;
constexpr std::size_t SECTION_CHARS = INI_MAX_SECTION_CHARS;
constexpr std::size_t KEY = INI_MAX_KEY_CHARS;

INSTANTIATE_TEST_SUITE_P(
    Cases, IniLimits,
    testing::Values(LimitCase{"AllAtTheirLimits", PATH, SECTION_CHARS, KEY, true},
                    LimitCase{"PathTooLong", PATH + 1, SECTION_CHARS, KEY, false},
                    LimitCase{"SectionTooLong", PATH, SECTION_CHARS + 1, KEY, false},
                    LimitCase{"KeyTooLong", PATH, SECTION_CHARS, KEY + 1, false}),
    [](const testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

}  // namespace
