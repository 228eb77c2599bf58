// A settings file saved with line feeds only, as editors on other systems save it, must
// give the same settings as its twin with the carriage return and line feed that text mode
// writes on Windows. The reader and writer tables run each of their cases on both forms;
// here every fixture file is read both ways as the plug-in reads its settings, key after
// key, so that the later reads of a section start from the section cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsFiles.h"
#include "sim/WorkingFolder.h"

namespace {

struct Read {
    const char* section;
    const char* key;
};

// A sequence of reads that goes back and forth between keys and sections.
const std::vector<Read> READS = {
    {"TavrinelSettings", "toggleKey"},
    {"TavrinelSettings", "slowMoSpeed"},
    {"TavrinelSettings", "toggleKey"},
    {"Other", "x"},
    {"Other", "toggleKey"},
    {"TavrinelSettings", "slowMoSpeed"},
};

// The values the reads in READS give for a file of this content, one per read.
std::vector<std::string> ReadAll(const std::string& path, const std::string& content) {
    WriteBytes(path, content);
    ForgetCachedSection();
    std::vector<std::string> values;
    for (const Read& read : READS) {
        char value[INI_LINE_SIZE] = "default";
        ReadIniEntry(path.c_str(), read.section, read.key, value);
        values.emplace_back(value);
    }
    return values;
}

TEST(IniLineEndTwins, EveryFixtureGivesTheSameSettingsWithEitherLineEnd) {
    if (std::string(DISK_LINE_END) == "\n") {
        GTEST_SKIP() << "text mode here stores line ends as they are: a file has no twin";
    }
    sim::TempFolder folder;
    const std::string path = folder.File("Tavrinel.ini");
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAVRINEL_SETTINGS_FIXTURES)) {
        if (entry.path().extension() != ".ini") {
            continue;
        }
        ++fixtures;
        const std::string lineFeedsOnly = ReadFixture(entry.path().filename().string());
        // A carriage return may stand inside a line, never as part of a line end.
        ASSERT_EQ(lineFeedsOnly.find("\r\n"), std::string::npos) << entry.path();
        EXPECT_EQ(ReadAll(path, lineFeedsOnly), ReadAll(path, OnDisk(lineFeedsOnly)))
            << entry.path().filename();
    }
    EXPECT_GT(fixtures, 0) << "no fixtures in " << TAVRINEL_SETTINGS_FIXTURES;
}

}  // namespace
