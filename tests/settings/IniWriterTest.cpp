#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsFiles.h"
#include "sim/WorkingFolder.h"

namespace {

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

// Fixture pair fixtures/<name>.before.ini (no file when absent) and <name>.after.ini: the
// settings file before and after the writes.
struct WriteCase {
    const char* name;
    std::vector<Write> writes;
};

constexpr char SECTION[] = "TavrinelSettings";

class IniWriter : public testing::TestWithParam<WriteCase> {};

// Runs the writes on the before-fixture, once with bare "\n" line ends and once with the
// platform's (the same run natively), and compares the result byte for byte.
TEST_P(IniWriter, TurnsTheBeforeFixtureIntoTheAfterFixture) {
    const WriteCase& c = GetParam();
    const std::string beforeName = std::string(c.name) + ".before.ini";
    const bool fileBefore = FixtureExists(beforeName);
    const std::string expected = OnDisk(ReadFixture(std::string(c.name) + ".after.ini"));
    for (const std::string& before : LineEndForms(fileBefore ? ReadFixture(beforeName) : "")) {
        SCOPED_TRACE(before.find("\r\n") == std::string::npos ? "LF before" : "CRLF before");
        sim::TempFolder folder;
        const std::string path = folder.File("Tavrinel.ini");
        if (fileBefore) {
            WriteBytes(path, before);
        }
        const std::string printed = CaptureStdout([&] {
            for (const Write& write : c.writes) {
                EXPECT_EQ(WriteIniEntry(path.c_str(), write.section, write.key, write.value), 0);
            }
        });
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_FALSE(std::filesystem::exists(path + INI_TEMP_SUFFIX));
        EXPECT_EQ(printed, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriter,
    testing::Values(
        WriteCase{"create_missing_file", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"create_defaults",
                  {{SECTION, "toggleKey", "0x59"}, {SECTION, "slowMoSpeed", "0.40"}}},
        WriteCase{"entry_replaced", {{SECTION, "toggleKey", "0x7A"}}},
        WriteCase{"entry_added_before_empty_line", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"entry_added_before_next_header", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"entry_added_at_end_of_file", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"section_added", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"entry_deleted", {{SECTION, "toggleKey", ""}}},
        WriteCase{"delete_absent_entry_before_next_header", {{SECTION, "toggleKey", ""}}},
        WriteCase{"delete_absent_entry_before_empty_line", {{SECTION, "toggleKey", ""}}},
        WriteCase{"delete_in_absent_section", {{SECTION, "toggleKey", ""}}},
        WriteCase{"same_entry_twice",
                  {{SECTION, "toggleKey", "0x41"}, {SECTION, "toggleKey", "0x42"}}},
        WriteCase{"duplicate_section_untouched", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"final_line_without_line_end", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"final_section_line_without_line_end", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"header_on_final_line_without_line_end", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"long_line_kept_whole", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"long_entry_replaced_whole", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"long_line_with_key_in_its_later_part", {{SECTION, "toggleKey", "0x59"}}},
        WriteCase{"nul_in_line_before_header", {{SECTION, "toggleKey", "0x55"}}},
        WriteCase{"nul_at_end_of_entry_before_next_header", {{SECTION, "toggleKey", "0x55"}}},
        WriteCase{"nul_in_comment_before_entry", {{SECTION, "toggleKey", "0x55"}}},
        WriteCase{"nul_run_at_end_of_truncated_file", {{SECTION, "slowMoSpeed", "0.40"}}},
        // A carriage return that ends no line, then a zero byte, on a last line without a
        // line end: the line is copied whole, whatever stands after the carriage return.
        WriteCase{"cr_and_nul_in_final_line", {{SECTION, "toggleKey", "0x59"}}}),
    [](const testing::TestParamInfo<WriteCase>& param) { return param.param.name; });

}  // namespace
