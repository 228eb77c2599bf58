// The checker's commands that write: --fix over every fixture, the toggle key written into a
// file or a new one, and the safe rewrite under them (a copy of the file before, a
// replacement in one step, the file put back when it does not read as meant) and the
// temporary files they work in.
//
// The fix plan itself is the check's (CheckResult::fix): these tests apply whatever it holds
// and hold the written file to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/Commands.h"
#include "check/Platform.h"
#include "check/Rewrite.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The names of the files in folder.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

check::CheckResult Checked(const std::string& path) {
    check::CheckResult result;
    std::string reason;
    EXPECT_TRUE(check::CheckSettingsFile(path, result, reason)) << reason;
    return result;
}

bool HasMistakeWithFix(const check::CheckResult& result) {
    return check::AnyFinding(result, check::Applies::Fix);
}

class FixFixture : public testing::TestWithParam<std::string> {};

// Each fixture, fixed as Tavrinel.ini: a file with changes to make is rewritten to the fixed
// file, with a copy of the original, and then has no mistake a change would mend; one with
// none is left byte for byte, without a copy. A second fix changes nothing. The status is 1
// exactly when a mistake is left.
TEST_P(FixFixture, WritesTheFixedFileOnceWithACopy) {
    const sim::WorkingFolder folder;
    const std::string original = ReadCheckFixture(GetParam() + ".ini");
    folder.Write(SETTINGS_FILE, original);
    const check::CheckResult before = Checked(SETTINGS_FILE);

    const check::CheckRun run = check::FixSettingsFile(SETTINGS_FILE);
    const check::CheckResult after = Checked(SETTINGS_FILE);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.status,
              after.findings.empty() ? check::STATUS_NO_FINDINGS : check::STATUS_FINDINGS);
    EXPECT_FALSE(HasMistakeWithFix(after)) << run.out;
    if (before.fix.changes.empty()) {
        EXPECT_EQ(folder.Read(SETTINGS_FILE), original);
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{SETTINGS_FILE});
        EXPECT_EQ(run.out.rfind("Nothing to fix", 0), 0U) << run.out;
    } else {
        EXPECT_EQ(folder.Read(SETTINGS_FILE), before.fix.bytes);
        EXPECT_EQ(folder.Read("Tavrinel.ini.bak"), original);
        EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{SETTINGS_FILE, "Tavrinel.ini.bak"}));
        EXPECT_EQ(check::AllCounted(after).size(), before.fix.withoutFix.size()) << run.out;
        EXPECT_NE(run.out.find("The file before is kept as Tavrinel.ini.bak."), std::string::npos)
            << run.out;
    }

    const std::string fixed = folder.Read(SETTINGS_FILE);
    const std::set<std::string> names = Names(folder.Path());
    const check::CheckRun again = check::FixSettingsFile(SETTINGS_FILE);
    EXPECT_EQ(again.status, run.status);
    EXPECT_EQ(folder.Read(SETTINGS_FILE), fixed);
    EXPECT_EQ(Names(folder.Path()), names);
}

INSTANTIATE_TEST_SUITE_P(CheckFixtures, FixFixture, testing::ValuesIn(CheckFixtureNames()));

TEST(Fix, AMissingFileHasNothingToFixAndStaysMissing) {
    const sim::WorkingFolder folder;
    const check::CheckRun run = check::FixSettingsFile(SETTINGS_FILE);
    // Outside the game folder, as the plain check says, there is nothing to check.
    EXPECT_EQ(run.status, check::STATUS_CANNOT_CHECK);
    // In the game folder the plain check's report follows, with its status.
    folder.Write("RDR2.exe", "");
    const check::CheckRun inGame = check::FixSettingsFile(SETTINGS_FILE);
    const check::CheckRun plain = check::RunCheck(SETTINGS_FILE);
    EXPECT_EQ(inGame.status, plain.status);
    EXPECT_EQ(inGame.out, "Nothing to fix.\n" + plain.out);
    EXPECT_FALSE(folder.Exists(SETTINGS_FILE));
}

// The text in UTF-16 (little-endian, with its byte-order mark), as Notepad once saved "Unicode".
std::string Utf16(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class WholeFileMends : public testing::TestWithParam<std::pair<const char*, std::string>> {};

// Mistakes of the whole file that hide one another, each only seen once another is mended: one
// fix mends them all, and the file then reads the key and the speed on its lines.
TEST_P(WholeFileMends, AreMendedByOneFix) {
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, GetParam().second);
    const check::CheckRun run = check::FixSettingsFile(SETTINGS_FILE);
    const check::CheckResult after = Checked(SETTINGS_FILE);
    EXPECT_EQ(after.findings.size(), 0U) << run.out << after.findings.front().Text();
    EXPECT_EQ(after.toggleKey, 0x74U) << run.out;
    EXPECT_EQ(after.slowMoSpeed, 0.3F) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Fix, WholeFileMends,
    testing::Values(
        std::pair{"a_setting_behind_a_ctrl_z_and_a_line_end_of_old_macs",
                  std::string("[TavrinelSettings]\ntoggleKey=0x74\n\x1A; mine\rslowMoSpeed=0.3\n")},
        std::pair{"a_setting_behind_a_ctrl_z_and_a_nul_byte",
                  "[TavrinelSettings]\ntoggleKey=0x74\n\x1A\0slowMoSpeed=0.3\n"s},
        std::pair{"a_setting_behind_a_line_end_of_old_macs_and_a_nul_byte",
                  "[TavrinelSettings]\ntoggleKey=0x74\r\0slowMoSpeed=0.3\n"s},
        std::pair{"a_setting_behind_a_ctrl_z_in_utf16",
                  Utf16("[TavrinelSettings]\r\ntoggleKey=0x74\r\n\x1AslowMoSpeed=0.3\r\n")},
        // Taken away, the NUL byte leaves the two bytes of UTF-16's mark, but no UTF-16 text.
        std::pair{"nul_bytes_whose_going_leaves_bytes_like_a_utf16_mark",
                  "\xFF\0\xFE[TavrinelSettings]\ntoggleKey=0x74\nslowMoSpeed=0.3\n"s},
        // As a phone's notes app saves lines: joined by Unicode's separators, the last one
        // behind a NUL byte.
        std::pair{"lines_joined_by_paragraph_separators_and_a_nul_byte",
                  "[TavrinelSettings]\xE2\x80\xA9toggleKey=0x74\xE2\x80\xA9\0slowMoSpeed=0.3"s}),
    [](const testing::TestParamInfo<std::pair<const char*, std::string>>& param) {
        return std::string(param.param.first);
    });

// What no write may lose: a line the player wrote for a setting is still in the file after it,
// or Tavrinel reads that line's value.
TEST(ReadsWorse, HoldsEveryLineThePlayerWroteForASetting) {
    const auto checked = [](const std::string& bytes) {
        check::CheckResult result;
        std::string reason;
        EXPECT_TRUE(check::CheckSettingsBytes(bytes, result, reason)) << reason;
        return result;
    };
    // Two lines Tavrinel does not read, which the player may mean as the settings.
    const check::CheckResult before = checked("[TavrinelSettings]\ntogleKey=0x54\nSpeed = 0.3\n");
    const struct {
        const char* after;
        std::optional<std::uint32_t> key;
        std::optional<float> speed;
        bool worse;
    } cases[] = {
        {"[TavrinelSettings]\ntoggleKey=0x54\nSpeed = 0.3\n", 0x54, std::nullopt, false},
        {"[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.3\n", 0x54, 0.3F, false},
        {"[TavrinelSettings]\nSpeed = 0.3\n; a note\ntogleKey=0x54\n", std::nullopt, std::nullopt,
         false},
        // Each setting reads as before, but a line the player wrote is gone.
        {"[TavrinelSettings]\ntoggleKey=0x54\n", 0x54, std::nullopt, true},
        {"[TavrinelSettings]\nSpeed = 0.3\n", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check::ReadsWorse(before, checked(c.after), c.key, c.speed).empty(), !c.worse)
            << c.after;
    }
}

struct ChangesCase {
    const char* name;
    const char* before;
    const char* changes;  // as --fix lists them, between "Fixed ...:" and the copy's line
};

class FixChanges : public testing::TestWithParam<ChangesCase> {};

// --fix lists each change as the line it made: a line added where it was added, a line
// rewritten beside the line it replaces.
TEST_P(FixChanges, ListsEachLineAsWritten) {
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, GetParam().before);
    const check::CheckRun run = check::FixSettingsFile(SETTINGS_FILE);
    const std::string head = "Fixed Tavrinel.ini:\n";
    const std::size_t end = run.out.find("The file before is kept as");
    ASSERT_EQ(run.out.rfind(head, 0), 0U) << run.out;
    ASSERT_NE(end, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(head.size(), end - head.size()), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Fix, FixChanges,
    testing::Values(
        ChangesCase{"section_added_above_a_line_rewritten", "[Settings]\ntogglekey=F5\n",
                    "  added after line 1: [TavrinelSettings]\n"
                    "  line 2: togglekey=F5  ->  toggleKey=0x74\n"},
        ChangesCase{"a_line_moved_into_the_section",
                    "toggleKey=0x54\n[TavrinelSettings]\nslowMoSpeed=0.25\n",
                    "  line 1 removed: toggleKey=0x54\n"
                    "  added after line 2: toggleKey=0x54\n"},
        // A setting after one only asked about goes on a line of its own; the other's text
        // stays as written, for the player to answer.
        ChangesCase{"a_setting_taken_off_a_line_asked_about",
                    "[TavrinelSettings]\nslowMoSpeeed=0.25, toggleKey=0x54\n",
                    "  added after line 1: toggleKey=0x54\n"
                    "  line 2: slowMoSpeeed=0.25, toggleKey=0x54  ->  slowMoSpeeed=0.25\n"},
        ChangesCase{"an_empty_line_removed", "[TavrinelSettings]\n\ntoggleKey=0x54\n",
                    "  line 2 removed: an empty line\n"},
        ChangesCase{"the_whole_file_then_a_line",
                    "\xEF\xBB\xBF[TavrinelSettings]\r\nslowMoSpeed=0,5\r\n",
                    "  line 1: <byte-order mark>[TavrinelSettings]  ->  [TavrinelSettings]\n"
                    "  line 2: slowMoSpeed=0,5  ->  slowMoSpeed=0.5\n"}),
    [](const testing::TestParamInfo<ChangesCase>& param) { return param.param.name; });

struct ToggleKeyCase {
    const char* name;
    const char* before;
    const char* after;
};

class ToggleKeyWritten : public testing::TestWithParam<ToggleKeyCase> {};

// The file as --pick-key writes it with the key of code pressed: as fixed, with that key.
std::string WithKeyChosen(const std::string& bytes, std::uint32_t code) {
    check::CheckResult chosen;
    std::string reason;
    EXPECT_TRUE(check::CheckWithKeyChosen(bytes, code, chosen, reason)) << reason;
    return chosen.fix.bytes;
}

// The toggle key 0x74 written into a file as --pick-key writes it, the fix's edits with that
// key meant: byte for byte as expected, and read back by the plug-in's own code as 0x74.
TEST_P(ToggleKeyWritten, ChangesTheLineThePluginReads) {
    const ToggleKeyCase& c = GetParam();
    const std::string written = WithKeyChosen(c.before, 0x74);
    EXPECT_EQ(written, c.after);
    const sim::TempFolder folder;
    const check::CheckResult result = Checked(folder.Write(SETTINGS_FILE, written));
    EXPECT_EQ(result.toggleKey, 0x74U);
    EXPECT_EQ(result.key.origin, check::Origin::Line);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ToggleKeyWritten,
    testing::Values(
        ToggleKeyCase{"replaced_keeping_crlf",
                      "; mine\r\n[TavrinelSettings]\r\ntoggleKey=0x59\r\nslowMoSpeed=0.40\r\n",
                      "; mine\r\n[TavrinelSettings]\r\ntoggleKey=0x74\r\nslowMoSpeed=0.40\r\n"},
        ToggleKeyCase{"replaced_keeping_its_note_and_no_line_end",
                      "[TavrinelSettings]\ntoggleKey=Y # me",
                      "[TavrinelSettings]\ntoggleKey=0x74 # me"},
        ToggleKeyCase{"repeat_taken_away", "[TavrinelSettings]\ntoggleKey=1\ntoggleKey=2\n",
                      "[TavrinelSettings]\ntoggleKey=0x74\n"},
        ToggleKeyCase{"the_line_meant_in_the_section",
                      "toggleKey=0x20\n[TavrinelSettings]\r\n  toggleKey=0x20\r\n",
                      "toggleKey=0x20\n[TavrinelSettings]\r\ntoggleKey=0x74\r\n"},
        ToggleKeyCase{"added_under_the_section_line", "[TavrinelSettings]\r\nslowMoSpeed=0.3\r\n",
                      "[TavrinelSettings]\r\ntoggleKey=0x74\r\nslowMoSpeed=0.3\r\n"},
        ToggleKeyCase{"added_under_a_last_section_line", "; a\n[TavrinelSettings]",
                      "; a\n[TavrinelSettings]\ntoggleKey=0x74\n"},
        ToggleKeyCase{"section_added_at_the_end", "[Other]\r\nx=1",
                      "[Other]\r\nx=1\r\n[TavrinelSettings]\r\ntoggleKey=0x74\r\n"},
        ToggleKeyCase{"section_added_before_a_ctrl_z", "[Other]\nx=1\n\x1Anotes\n",
                      "[Other]\nx=1\n[TavrinelSettings]\ntoggleKey=0x74\n\x1Anotes\n"},
        ToggleKeyCase{"section_added_before_a_ctrl_z_in_a_line", "[Other]\nx=1\x1Anotes",
                      "[Other]\nx=1\n[TavrinelSettings]\ntoggleKey=0x74\n\x1Anotes"},
        ToggleKeyCase{"the_section_behind_a_ctrl_z", "[Other]\nx=1\n\x1A[TavrinelSettings]\n",
                      "[Other]\nx=1\n[TavrinelSettings]\ntoggleKey=0x74\n"},
        ToggleKeyCase{"empty_file", "", "[TavrinelSettings]\r\ntoggleKey=0x74\r\n"}),
    [](const testing::TestParamInfo<ToggleKeyCase>& param) { return param.param.name; });

// A missing file is created as the plug-in creates it, with Windows line ends everywhere.
TEST(PickKey, CreatesAMissingFileAsThePluginDoes) {
    std::string bytes;
    std::string reason;
    ASSERT_TRUE(check::CreatedSettingsFile("0x74", bytes, reason)) << reason;
    EXPECT_EQ(bytes, "[TavrinelSettings]\r\ntoggleKey=0x74\r\nslowMoSpeed=0.40\r\n\r\n");
}

// The checker's temporary files, as the plug-in's reader reads them and its writer creates
// them, each alone in a new folder of its own: no other program running at the same time
// can take its name. The folder goes with it, whatever a writer left in it.
TEST(TempFile, LivesAloneInAFolderOfItsOwn) {
    fs::path copyFolder;
    fs::path newFileFolder;
    {
        const check::TempFile copy("[TavrinelSettings]\n");
        const check::TempFile newFile = check::TempFile::ForNewFile();
        ASSERT_FALSE(copy.Path().empty()) << copy.Error();
        ASSERT_FALSE(newFile.Path().empty()) << newFile.Error();
        copyFolder = fs::path(copy.Path()).parent_path();
        newFileFolder = fs::path(newFile.Path()).parent_path();
        EXPECT_NE(copyFolder, newFileFolder);
        EXPECT_EQ(Names(copyFolder), std::set<std::string>{SETTINGS_FILE});
        std::ifstream file(copy.Path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "[TavrinelSettings]\n");
        EXPECT_TRUE(fs::is_empty(newFileFolder));
        std::ofstream(newFile.Path() + "temp") << "left by a writer";
    }
    EXPECT_FALSE(fs::exists(copyFolder));
    EXPECT_FALSE(fs::exists(newFileFolder));
}

struct PickCase {
    const char* name;
    const char* fixture;  // empty: no file
    check::KeyPress press;
    int status;
    bool written;
};

class PickKeyPressed : public testing::TestWithParam<PickCase> {};

// A key press written into the file as fixed (or a new file), with a copy of the file before;
// Esc and no keyboard change nothing.
TEST_P(PickKeyPressed, WritesTheKeyOrNothing) {
    const PickCase& c = GetParam();
    const sim::WorkingFolder folder;
    folder.Write("RDR2.exe", "");
    const std::string original = *c.fixture != '\0' ? ReadCheckFixture(c.fixture) : "";
    if (*c.fixture != '\0') {
        folder.Write(SETTINGS_FILE, original);
    }
    const std::set<std::string> namesBefore = Names(folder.Path());
    const check::CheckResult before = Checked(SETTINGS_FILE);
    int asked = 0;
    const check::CheckRun run = check::PickToggleKey(SETTINGS_FILE, [&] {
        ++asked;
        return c.press;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(run.status, c.status) << run.out << run.error;
    if (!c.written) {
        EXPECT_EQ(Names(folder.Path()), namesBefore);
        EXPECT_EQ(*c.fixture != '\0' ? folder.Read(SETTINGS_FILE) : "", original);
        return;
    }
    const check::CheckResult after = Checked(SETTINGS_FILE);
    EXPECT_EQ(after.toggleKey, c.press.code);
    EXPECT_FALSE(HasMistakeWithFix(after));
    EXPECT_NE(run.out.find("toggle key: " + check::DescribeKey(c.press.code) +
                           ", from the game's next start\n"),
              std::string::npos)
        << run.out;
    if (*c.fixture != '\0') {
        EXPECT_EQ(folder.Read("Tavrinel.ini.bak"), original);
        EXPECT_EQ(folder.Read(SETTINGS_FILE), WithKeyChosen(original, c.press.code));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PickKeyPressed,
    testing::Values(
        PickCase{
            "f5_into_a_clean_file", "clean_crlf.ini", {check::KeyPressKind::Key, 0x74}, 0, true},
        PickCase{"a_letter_into_a_file_with_mistakes",
                 "many_mistakes.ini",
                 {check::KeyPressKind::Key, 'T'},
                 0,
                 true},
        PickCase{"a_letter_into_a_file_without_the_section",
                 "no_section_line.ini",
                 {check::KeyPressKind::Key, 'G'},
                 0,
                 true},
        PickCase{"f5_into_no_file", "", {check::KeyPressKind::Key, 0x74}, 0, true},
        PickCase{"esc", "speed_fraction.ini", {check::KeyPressKind::Cancelled, 0}, 0, false},
        PickCase{"no_keyboard", "clean_lf.ini", {check::KeyPressKind::NoKeyboard, 0}, 2, false},
        PickCase{"the_key_it_has",
                 "created_by_the_plug_in.ini",
                 {check::KeyPressKind::Key, 0x59},
                 0,
                 false}),
    [](const testing::TestParamInfo<PickCase>& param) { return param.param.name; });

// What a caller expects of every rewritten file here: nothing.
std::string ReadsAsAnything(const check::CheckResult&) {
    return "";
}

// Each rewrite keeps its own copy: an earlier copy is never overwritten.
TEST(Rewrite, NumbersTheCopyWhenEarlierCopiesExist) {
    const sim::WorkingFolder folder;
    folder.Write("Tavrinel.ini.bak", "first");
    folder.Write("Tavrinel.ini.1.bak", "second");
    folder.Write(SETTINGS_FILE, "third");
    const check::Rewrite rewrite =
        check::RewriteSettingsFile(SETTINGS_FILE, "third", "new", ReadsAsAnything);
    EXPECT_EQ(rewrite.outcome, check::RewriteOutcome::Written) << rewrite.problem;
    EXPECT_EQ(rewrite.backup, "Tavrinel.ini.2.bak");
    EXPECT_EQ(folder.Read(SETTINGS_FILE), "new");
    EXPECT_EQ(folder.Read("Tavrinel.ini.bak"), "first");
    EXPECT_EQ(folder.Read("Tavrinel.ini.1.bak"), "second");
    EXPECT_EQ(folder.Read("Tavrinel.ini.2.bak"), "third");
}

// The rewritten file keeps the permissions the file had: one only its owner may read stays so.
TEST(Rewrite, KeepsTheFilesPermissions) {
    namespace fs = std::filesystem;
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, "before");
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(SETTINGS_FILE, ownerOnly);
    const fs::perms kept = fs::status(SETTINGS_FILE).permissions();
    const check::Rewrite rewrite =
        check::RewriteSettingsFile(SETTINGS_FILE, "before", "after", ReadsAsAnything);
    ASSERT_EQ(rewrite.outcome, check::RewriteOutcome::Written) << rewrite.problem;
    EXPECT_EQ(folder.Read(SETTINGS_FILE), "after");
    EXPECT_EQ(fs::status(SETTINGS_FILE).permissions(), kept);
}

struct FailureCase {
    const char* name;
    const char* onDisk;  // the file's bytes when the rewrite starts; nullptr: no file
    std::optional<std::string> checked;  // the bytes the rewrite is told were checked
    const char* path;
    const char* problem;  // the start of the problem given
    check::RewriteOutcome outcome;
};

class RewriteFailure : public testing::TestWithParam<FailureCase> {};

// A rewrite that cannot be done, or whose result does not read as meant, leaves the folder
// as it found it: the file as it was, with its permissions, no copy, no new file.
TEST_P(RewriteFailure, LeavesTheFolderAsItWas) {
    namespace fs = std::filesystem;
    const FailureCase& c = GetParam();
    const sim::WorkingFolder folder;
    // Only its owner may read and write it, where the system has such permissions.
    fs::perms kept = fs::perms::none;
    if (c.onDisk != nullptr) {
        folder.Write(SETTINGS_FILE, c.onDisk);
        fs::permissions(SETTINGS_FILE, fs::perms::owner_read | fs::perms::owner_write);
        kept = fs::status(SETTINGS_FILE).permissions();
    }
    const std::set<std::string> names = Names(folder.Path());
    const check::Rewrite rewrite =
        check::RewriteSettingsFile(c.path, c.checked, "[TavrinelSettings]\ntoggleKey=0x74\n",
                                   [](const check::CheckResult&) { return "not as meant"; });
    EXPECT_EQ(rewrite.outcome, c.outcome);
    EXPECT_EQ(rewrite.problem.rfind(c.problem, 0), 0U) << rewrite.problem;
    EXPECT_EQ(Names(folder.Path()), names);
    if (c.onDisk != nullptr) {
        EXPECT_EQ(folder.Read(SETTINGS_FILE), c.onDisk);
        EXPECT_EQ(fs::status(SETTINGS_FILE).permissions(), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteFailure,
    testing::Values(FailureCase{"put_back", "toggleKey=1\n", "toggleKey=1\n", SETTINGS_FILE,
                                "not as meant", check::RewriteOutcome::PutBack},
                    FailureCase{"new_file_removed_again", nullptr, std::nullopt, SETTINGS_FILE,
                                "not as meant", check::RewriteOutcome::PutBack},
                    FailureCase{"changed_since_checked", "toggleKey=2\n", "toggleKey=1\n",
                                SETTINGS_FILE, "it changed while", check::RewriteOutcome::Failed},
                    FailureCase{"created_since_checked", "toggleKey=2\n", std::nullopt,
                                SETTINGS_FILE, "it was created while",
                                check::RewriteOutcome::Failed},
                    FailureCase{"missing_folder", nullptr, std::nullopt, "Games/Tavrinel.ini",
                                "its folder does not exist", check::RewriteOutcome::Failed}),
    [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

}  // namespace
