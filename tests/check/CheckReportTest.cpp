// The checker's reports. Each fixture, as Tavrinel.ini in a folder of its own, gives its
// committed report and exit status, and so does its twin with CRLF line ends; bad input
// gives one clear line. Nothing on disk changes, and no temporary file stays behind.
//
// The checks run the check in this program (check::RunCheck, which tavrinel-check runs on its
// file); a few run tavrinel-check itself as a player does, for its command line, its output
// streams and its exit status.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/GivenFile.h"
#include "check/Report.h"
#include "check/ReportFacts.h"
#include "sim/WorkingFolder.h"
#include "support/CommandRunner.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;

// The names in a folder, with the time each was last written.
std::set<std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::set<std::pair<std::string, fs::file_time_type>> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code ignored;
        entries.insert(
            {entry.path().filename().string(), fs::last_write_time(entry.path(), ignored)});
    }
    return entries;
}

// Makes folder the system's temporary folder (TMPDIR) until the end of the scope.
class TemporaryFolderAt {
  public:
    explicit TemporaryFolderAt(const fs::path& folder) {
        if (const char* previous = std::getenv("TMPDIR")) {
            previous_ = previous;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt() {
        if (previous_) {
            setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

  private:
    std::optional<std::string> previous_;
};

// A folder to check in, which is the current directory during the test, and a temporary
// folder for the checker, which it must leave empty.
class CheckerRun : public testing::Test {
  protected:
    // Checks the file at path as tavrinel-check does, in this program.
    check::CheckRun Check(const std::string& path = SETTINGS_FILE) {
        return Unchanged([&] {
            const TemporaryFolderAt checkersTemporaryFolder(temp.Path());
            return check::RunCheck(path);
        });
    }

    // Runs "tavrinel-check arguments" in the folder (or in its subfolder in), with its
    // standard output and standard error apart.
    check::CheckRun RunChecker(const std::string& arguments, const std::string& in = "") {
        return Unchanged([&] {
            const sim::TempFolder streams;
            const CommandRun run = RunCommand(
                "cd '" + (folder.Path() / in).string() + "' && TMPDIR='" + temp.Path().string() +
                "' " + TAVRINEL_CHECK_PATH + " " + arguments + " >'" + streams.File("out") +
                "' 2>'" + streams.File("error") + "' </dev/null");
            return check::CheckRun{run.status, streams.Read("out"), streams.Read("error")};
        });
    }

    // Runs the check and expects it to leave the folder as it found it.
    template <typename Run>
    check::CheckRun Unchanged(Run run) {
        const auto before = Snapshot(folder.Path());
        const std::vector<std::size_t> digests = Digests(before);
        const check::CheckRun result = run();
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_EQ(Digests(before), digests);
        EXPECT_TRUE(fs::is_empty(temp.Path()));
        return result;
    }

    // A digest of the bytes of each regular file among entries; 0 for anything else. Read a
    // piece at a time, into a buffer on the stack: the files run to tens of megabytes, and a
    // fresh heap buffer for every check costs more than the check under AddressSanitizer.
    std::vector<std::size_t> Digests(
        const std::set<std::pair<std::string, fs::file_time_type>>& entries) {
        std::vector<std::size_t> digests;
        char piece[1 << 16];
        for (const auto& [name, time] : entries) {
            std::error_code ignored;
            std::size_t digest = 0;
            if (fs::is_regular_file(folder.Path() / name, ignored)) {
                std::ifstream file(folder.Path() / name, std::ios::binary);
                while (file.read(piece, sizeof piece) || file.gcount() > 0) {
                    const std::string_view got(piece, static_cast<std::size_t>(file.gcount()));
                    digest = digest * 31 + std::hash<std::string_view>{}(got);
                }
            }
            digests.push_back(digest);
        }
        return digests;
    }

    sim::WorkingFolder folder;
    sim::TempFolder temp;
};

struct ReportCase {
    const char* fixture;
    int status;
};

class CheckReport : public CheckerRun, public testing::WithParamInterface<ReportCase> {};

TEST_P(CheckReport, GivesTheCommittedReport) {
    const ReportCase& c = GetParam();
    const std::string bytes = ReadCheckFixture(std::string(c.fixture) + ".ini");
    const std::string report = ReadCheckFixture(std::string(c.fixture) + ".report");
    std::vector<std::string> forms{bytes};
    if (bytes.find('\r') == std::string::npos && bytes.find('\n') != std::string::npos) {
        std::string crlf;
        for (char byte : bytes) {
            crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        }
        forms.push_back(crlf);
    }
    for (const std::string& form : forms) {
        SCOPED_TRACE(form == bytes ? "as committed" : "with CRLF line ends");
        folder.Write("Tavrinel.ini", form);
        const check::CheckRun run = Check();
        EXPECT_EQ(run.out, report);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(LineToTypeReadOtherwise(run.out), "");
        check::CheckResult checked;
        std::string reason;
        ASSERT_TRUE(check::CheckSettingsBytes(form, checked, reason)) << reason;
        EXPECT_EQ(UnearnedAllClear(checked, run.out), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CheckReport,
    testing::Values(
        // Files without mistakes, as Windows editors and others save them.
        ReportCase{"clean_crlf", 0}, ReportCase{"clean_lf", 0},
        ReportCase{"clean_with_comments", 0}, ReportCase{"created_by_the_plug_in", 0},
        ReportCase{"no_entries", 0}, ReportCase{"key_empty", 0}, ReportCase{"key_toggle_off", 0},
        ReportCase{"speed_with_trailing_text", 0},
        // Oddities that change nothing: a long line whose cut leaves the value, a Ctrl-Z at
        // the very end.
        ReportCase{"long_line", 0}, ReportCase{"ctrl_z_at_end", 0},
        // Carriage returns and Ctrl-Z as the Windows runtime reads them; the Ctrl-Z hides a
        // setting.
        ReportCase{"text_mode", 1},
        // A hint is no mistake.
        ReportCase{"key_decimal_or_hexadecimal", 0},
        // One mistake each.
        ReportCase{"blank_before_equals", 1}, ReportCase{"other_blanks_before_equals", 1},
        ReportCase{"byte_order_mark", 1}, ReportCase{"utf16", 1},
        ReportCase{"section_with_blanks", 1}, ReportCase{"section_with_comment", 1},
        ReportCase{"section_case", 1}, ReportCase{"second_section", 1},
        ReportCase{"empty_line_in_section", 1}, ReportCase{"key_outside_section", 1},
        ReportCase{"no_section_line", 1}, ReportCase{"key_case", 1}, ReportCase{"key_indented", 1},
        ReportCase{"key_given_twice", 1}, ReportCase{"key_without_hex_digit", 1},
        ReportCase{"key_name_read_as_code", 1}, ReportCase{"speed_zero", 1},
        ReportCase{"speed_above_normal", 1}, ReportCase{"speed_with_comma", 1},
        ReportCase{"speed_unusable", 1}, ReportCase{"speed_in_words", 1},
        ReportCase{"nul_bytes", 1},
        // Files as players write them: line ends of other systems, quotes, names of Windows
        // constants, decimal codes, settings on one line, fractions, Ctrl-Z, long lines.
        ReportCase{"line_ends_mac", 1}, ReportCase{"line_ends_doubled_cr", 1},
        ReportCase{"value_in_quotes", 1}, ReportCase{"key_constant_name", 1},
        ReportCase{"key_decimal_digits", 1}, ReportCase{"key_decimal_toggle_off", 1},
        ReportCase{"key_code_no_key_sends", 1}, ReportCase{"two_settings_on_one_line", 1},
        ReportCase{"two_settings_with_semicolon", 1}, ReportCase{"file_on_one_line", 1},
        ReportCase{"lines_joined_by_line_separators", 1}, ReportCase{"settings_in_inline_code", 1},
        ReportCase{"settings_as_a_list", 1}, ReportCase{"key_word_outside_section", 1},
        ReportCase{"section_for_a_second_profile", 0}, ReportCase{"speed_range", 1},
        ReportCase{"notes_on_working_settings", 0}, ReportCase{"key_named_in_markup", 1},
        ReportCase{"speed_as_a_factor", 1}, ReportCase{"speed_with_letter_o", 1},
        ReportCase{"letters_for_digits", 1}, ReportCase{"key_directinput_constant", 1},
        ReportCase{"key_german_keycap", 1}, ReportCase{"value_in_russian_code_page", 1},
        ReportCase{"value_in_japanese_code_page", 1}, ReportCase{"speed_in_arabic_digits", 1},
        ReportCase{"ideographic_marks", 1}, ReportCase{"settings_quoted_with_line_numbers", 1},
        ReportCase{"speed_fraction", 1}, ReportCase{"speed_fraction_after_number", 1},
        ReportCase{"speed_normal", 1}, ReportCase{"ctrl_z_hides_setting", 1},
        ReportCase{"ctrl_z_hides_setting_in_other_section", 1},
        ReportCase{"ctrl_z_hides_setting_in_marks", 1}, ReportCase{"settings_named_in_russian", 1},
        ReportCase{"long_line_cuts_value", 1},
        // Values as pasted from web pages and word processors or typed by East Asian input
        // methods, a percentage, and keys that never arrive: the player's own value in the
        // line to type, or none where the player must choose.
        ReportCase{"value_no_break_space", 1}, ReportCase{"value_curly_quotes", 1},
        ReportCase{"value_full_width", 1}, ReportCase{"pasted_names", 1},
        ReportCase{"value_direction_mark", 1}, ReportCase{"key_name_look_alike_letter", 1},
        ReportCase{"section_name_look_alike_letter", 1}, ReportCase{"speed_fraction_character", 1},
        ReportCase{"value_look_alike_digit", 1}, ReportCase{"speed_percent", 1},
        ReportCase{"key_mouse_button", 1}, ReportCase{"key_left_shift", 1},
        ReportCase{"key_combination", 1},
        // A value in brackets, and a key by the two names its keycap shows.
        ReportCase{"value_in_brackets", 1}, ReportCase{"key_name_two_labels", 1},
        // The line to type keeps the player's note after "//" or ";", after one blank, as the
        // fix writes it.
        ReportCase{"value_with_note", 1},
        // A whole number of two digits as the speed: a question whether it is a percentage.
        ReportCase{"speed_whole_number", 1},
        // Invisible characters by name, numbers in everyday form, no echo as advice.
        ReportCase{"tab_and_large_speed", 1}, ReportCase{"speed_with_comma_long", 1},
        // Names, separators and section lines as players write them from memory; a setting
        // in another program's section, where Tavrinel's has its own, is no mistake.
        ReportCase{"key_name_misspelt", 1}, ReportCase{"key_separator", 1},
        ReportCase{"key_separator_arrow", 1}, ReportCase{"section_name", 1},
        ReportCase{"setting_in_other_section", 0},
        // A key by a short name, a word read as the hexadecimal digits it starts with, a code
        // written with the letter O for the digit zero, a section line Tavrinel does not see,
        // whose settings it reads as its own, and one without its "]".
        ReportCase{"key_short_name", 1}, ReportCase{"key_word", 1},
        ReportCase{"key_other_notation", 1}, ReportCase{"section_indented_other", 1},
        ReportCase{"section_unclosed", 1},
        // A line appended by a script to a file whose last line had no line end.
        ReportCase{"setting_appended_to_last_line", 1}, ReportCase{"setting_appended_again", 1},
        // Settings written as JSON, with names and values in quotes.
        ReportCase{"settings_as_json", 1},
        // A section's name in other brackets, and a heading above the section line.
        ReportCase{"section_other_brackets", 1}, ReportCase{"section_heading", 0},
        // Settings Tavrinel does not have, in its section: the player's own names for its
        // settings, and another.
        ReportCase{"settings_other_names", 1}, ReportCase{"unknown_setting", 1},
        // Several, the most common first; the player's guide shows the first. A section
        // line's mistake hides none under it.
        ReportCase{"guide_example", 1}, ReportCase{"many_mistakes", 1},
        ReportCase{"section_with_note_and_values", 1},
        // More than three of a kind, found out of line order (settings given twice are found
        // after the lines, the toggle key's before the slow speed's): the first three of each
        // kind by line are listed, the rest counted.
        ReportCase{"many_of_a_kind", 1}),
    [](const testing::TestParamInfo<ReportCase>& param) {
        return std::string(param.param.fixture);
    });

// Stand-ins for the files players keep beside the settings file, and drop on the checker in
// its place, by a short name. A Windows program's headers are synthetic: a DOS header whose
// e_lfanew points to "PE\0\0", the file header, a 64-bit optional header of the usual size,
// and one section whose raw data ends the file.
std::string PortableExecutable(std::uint16_t machine, std::uint16_t characteristics) {
    std::string bytes(1024, '\0');
    const auto put = [&](std::size_t offset, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    bytes.replace(0, 2, "MZ");
    put(0x3C, 0x40, 4);  // e_lfanew
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    put(0x44, machine, 2);
    put(0x46, 1, 2);    // one section
    put(0x54, 240, 2);  // the size of the optional header
    put(0x56, characteristics, 2);
    put(0x58, 0x20B, 2);  // the optional header of a 64-bit program
    bytes.replace(0x148, 5, ".text");
    put(0x148 + 16, 512, 4);  // its raw data: 512 bytes
    put(0x148 + 20, 512, 4);  // at 512
    return bytes;
}

constexpr std::uint16_t X64 = 0x8664;
constexpr std::uint16_t EXECUTABLE = 0x0022;  // an executable image, large addresses
constexpr std::uint16_t DLL = EXECUTABLE | 0x2000;

std::string Sample(const std::string& kind) {
    const std::map<std::string, std::string> samples = {
        {"", ""},
        {"dll", PortableExecutable(X64, DLL)},
        {"dll32", PortableExecutable(0x14C, DLL)},
        {"program", PortableExecutable(X64, EXECUTABLE)},
        {"cut short", PortableExecutable(X64, DLL).substr(0, 700)},
        {"web page", "<!DOCTYPE html>\n<html><head><title>Tavrinel</title></head></html>\n"},
        {"text", "Tavrinel 1.0.0\n"},
        {"zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "Tavrinel.asi"},
        {"nul", std::string(2000, '\0') + "[TavrinelSettings]\r\n" + std::string(2000, '\0')},
    };
    return samples.at(kind);
}

// The folder around the checked file: a stand-in game folder (an empty RDR2.exe) with or
// without what Tavrinel needs, or with it in folders below, a settings file that Notepad
// named Tavrinel.ini.txt, a folder with nothing, a missing folder; files given in place of
// the settings file.
struct FolderCase {
    const char* name;
    // Made in the folder, subfolders and all: "NAME" holds its usual stand-in (a DLL or an
    // .asi a 64-bit DLL's headers, anything else nothing), "NAME=SAMPLE" the sample of that name,
    // "NAME -> TARGET" is a symbolic link to TARGET.
    std::vector<std::string> files;
    const char* settingsFile;  // holds the clean_crlf fixture; nullptr for none
    const char* path;          // as the player gives it; empty for none, which checks Tavrinel.ini
    int status;
    std::string report;  // followed by what goes to standard error
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckFolder : public CheckerRun, public testing::WithParamInterface<FolderCase> {};

TEST_P(CheckFolder, SaysWhatIsAroundTheFile) {
    const FolderCase& c = GetParam();
    for (const std::string& file : c.files) {
        if (const std::size_t arrow = file.find(" -> "); arrow != std::string::npos) {
            fs::create_directory_symlink(file.substr(arrow + 4),
                                         folder.Path() / file.substr(0, arrow));
            continue;
        }
        const std::size_t equals = file.find('=');
        const std::string name = file.substr(0, equals);
        fs::create_directories((folder.Path() / name).parent_path());
        const std::string extension = fs::path(name).extension().string();
        folder.Write(name, equals != std::string::npos ? Sample(file.substr(equals + 1))
                           : extension == ".asi" || extension == ".dll" ? Sample("dll")
                                                                        : "");
    }
    if (c.settingsFile != nullptr) {
        folder.Write(c.settingsFile, ReadCheckFixture("clean_crlf.ini"));
    }
    const check::CheckRun run = Check(*c.path != '\0' ? c.path : SETTINGS_FILE);
    EXPECT_EQ(run.out + run.error, c.report);
    EXPECT_EQ(run.status, c.status);
}

const std::string CLEAN_VALUES =
    "  toggle key: 0x54 (T), from line 2\n"
    "  slow speed: 0.25 (25 % of normal speed), from line 3\n";
const std::string CREATED_VALUES =
    "  toggle key: 0x59 (Y), the default\n"
    "  slow speed: 0.40 (40 % of normal speed), the default\n"
    "If it is still missing once the game has started, Tavrinel most likely did\n"
    "  not run: after a game update, Script Hook RDR2 needs its version for that\n"
    "  update, and on Linux or a Steam Deck the game's launch options must load\n"
    "  the ASI loader (see \"TROUBLESHOOTING\" in Tavrinel-ReadMe.txt). If Y slows\n"
    "  the game, Tavrinel runs but may not write in the game folder: see\n"
    "  \"WHEN THE GAME FOLDER IS NOT WRITABLE\" in Tavrinel-ReadMe.txt.\n";
const std::string CREATED_IN_THE_GAME_FOLDER =
    "Tavrinel.ini does not exist yet: Tavrinel creates it with the defaults at\n"
    "  the game's next start.\n" +
    CREATED_VALUES;
// Where the game folder lacks what Tavrinel needs, no start of the game creates the file.
const std::string NOT_CREATED_UNTIL_IT_RUNS =
    "Tavrinel.ini does not exist yet: Tavrinel creates it with the defaults the\n"
    "  first time it runs in the game, which it cannot do until the game folder\n"
    "  has what it lacks (below).\n"
    "  toggle key: 0x59 (Y), the default\n"
    "  slow speed: 0.40 (40 % of normal speed), the default\n";
const std::string GAME_FOLDER = "In the game folder (the folder with RDR2.exe):\n";
const std::string PLUGIN_THERE = "  Tavrinel.asi is there.\n";
const std::string PLUGIN_MISSING =
    "  Tavrinel.asi is missing: copy it from Tavrinel's archive into the game\n"
    "    folder, beside RDR2.exe, or let Tavrinel's checker do it: start it with\n"
    "    --install in the folder you unpacked the archive in (double-clicked\n"
    "    there, it offers I).\n";
const std::string HOST_THERE = "  ScriptHookRDR2.dll is there.\n";
const std::string HOST_MISSING =
    "  ScriptHookRDR2.dll is missing: install Script Hook RDR2 in the game folder\n"
    "    as its own instructions say; Tavrinel runs only with it.\n";
const std::string LOADER_THERE =
    "  dinput8.dll, the ASI loader that starts .asi plug-ins, is there.\n";
const std::string LOADER_MISSING =
    "  dinput8.dll is missing: it is the ASI loader, which comes with Script Hook\n"
    "    RDR2 and starts .asi plug-ins such as Tavrinel. Install Script Hook RDR2\n"
    "    again with its dinput8.dll. Antivirus programs sometimes remove it: if\n"
    "    yours did, restore it from its quarantine.\n";
// Without Script Hook RDR2, its loader is not asked for "again".
const std::string LOADER_MISSING_WITH_HOST =
    "  dinput8.dll is missing: it is the ASI loader, which starts .asi plug-ins\n"
    "    such as Tavrinel. It comes with Script Hook RDR2: install both as its\n"
    "    instructions say.\n";
const std::string RENAME_STEPS =
    "To rename Tavrinel.ini.txt to Tavrinel.ini in Explorer:\n"
    "  1. Show the extensions of file names: on Windows 11 click View, then Show,\n"
    "    then \"File name extensions\"; on Windows 10 tick \"File name extensions\"\n"
    "    on the View tab.\n"
    "  2. Click Tavrinel.ini.txt, press F2, delete the \".txt\" at the end of the\n"
    "    name, press Enter, and answer Yes when Windows asks about changing the\n"
    "    extension.\n";
const std::string GAME_FILES_THERE = GAME_FOLDER + PLUGIN_THERE + HOST_THERE + LOADER_THERE;
const std::string CLEAN_REPORT =
    "Tavrinel.ini, as Tavrinel reads it:\n" + CLEAN_VALUES + "No mistakes found.\n";
const std::string NOTEPAD_FILE =
    std::string(
        "Tavrinel.ini does not exist, but Tavrinel.ini.txt does, which Explorer by\n"
        "  default shows as Tavrinel.ini: Tavrinel reads only a file named\n"
        "  Tavrinel.ini.\n") +
    RENAME_STEPS + "Then check again.\n";
const std::string HOW_TO_CHECK_THE_GAMES_FILE =
    "To check the game's settings, drop the Tavrinel.ini in the game folder on\n"
    "  this program, or start this program in the game folder.\n";
const std::string WHERE_THE_SETTINGS_ARE =
    "Tavrinel's settings file is Tavrinel.ini, in the game folder, beside\n"
    "  RDR2.exe.\n";
const std::vector<std::string> GAME_FILES = {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll",
                                             "dinput8.dll"};
// A game folder with all that Tavrinel needs, and a Tavrinel.asi of the sample given.
std::vector<std::string> GameFilesWithPlugin(const std::string& sample) {
    return {"RDR2.exe", "Tavrinel.asi=" + sample, "ScriptHookRDR2.dll", "dinput8.dll"};
}
// files, and count more named by pattern with its "#" replaced by a number of four digits.
std::vector<std::string> AndMany(std::vector<std::string> files, const std::string& pattern,
                                 std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(10000 + i).substr(1);
        files.push_back(std::string(pattern).replace(pattern.find('#'), 1, number));
    }
    return files;
}
const std::string PLUGIN_IN_THE_ARCHIVES_FOLDER =
    "  Tavrinel.asi is missing, but the subfolder\n"
    "    \"Tavrinel-1.0.0-win64\\Tavrinel-1.0.0-win64\" holds one: move it into the\n"
    "    game folder itself, beside RDR2.exe.\n";
const std::string HOST_IN_BIN =
    "  ScriptHookRDR2.dll is missing, but the subfolder \"ScriptHookRDR2_v1.0\\bin\"\n"
    "    holds one: move it into the game folder itself, beside RDR2.exe.\n";
const std::string LOADER_IN_BIN =
    "  dinput8.dll, the ASI loader that starts .asi plug-ins, is missing, but the\n"
    "    subfolder \"ScriptHookRDR2_v1.0\\bin\" holds one: move it into the game\n"
    "    folder itself, beside RDR2.exe.\n";

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckFolder,
    testing::Values(
        // Where most players first start the checker: the folder they unpacked it in.
        FolderCase{"Nothing",
                   {},
                   nullptr,
                   "",
                   2,
                   "Cannot check Tavrinel.ini: it does not exist, and this folder is not the\n"
                   "  game folder (the folder with RDR2.exe).\n"
                   "To check the game's settings, drop the Tavrinel.ini in the game folder on\n"
                   "  this program, or start this program in the game folder.\n"},
        FolderCase{"AFileInAnotherFolder",
                   {"Mods/readme.txt"},
                   nullptr,
                   "Mods/Tavrinel.ini",
                   2,
                   "Cannot check Mods/Tavrinel.ini: it does not exist, and its folder is not the\n"
                   "  game folder (the folder with RDR2.exe).\n" +
                       HOW_TO_CHECK_THE_GAMES_FILE},
        FolderCase{"AMissingFolder",
                   {},
                   nullptr,
                   "Games/RDR2/Tavrinel.ini",
                   2,
                   "Cannot check Games/RDR2/Tavrinel.ini: its folder does not exist.\n"},
        FolderCase{"AnotherName",
                   {"RDR2.exe"},
                   nullptr,
                   "Settings.ini",
                   2,
                   "Cannot check Settings.ini: it does not exist.\n"},
        // A file made in Notepad, whose ".txt" Explorer hides.
        FolderCase{"OnlyATextFile", {}, "Tavrinel.ini.txt", "", 1, NOTEPAD_FILE},
        FolderCase{"TheTextFileChecked",
                   {},
                   "Tavrinel.ini.txt",
                   "Tavrinel.ini.txt",
                   1,
                   std::string("Tavrinel.ini.txt, as Tavrinel reads it:\n") + CLEAN_VALUES +
                       "No mistakes found.\n"
                       "Tavrinel reads only a file named Tavrinel.ini, not this one, which "
                       "Explorer\n"
                       "  by default shows under that name, hiding the \".txt\" at its end.\n" +
                       RENAME_STEPS},
        // The game folder.
        FolderCase{"GameFolderWithEverything", GAME_FILES, "Tavrinel.ini", "", 0,
                   CLEAN_REPORT + GAME_FILES_THERE},
        FolderCase{"GameFolderWithoutSettings", GAME_FILES, nullptr, "", 0,
                   CREATED_IN_THE_GAME_FOLDER + GAME_FILES_THERE},
        FolderCase{"GameFolderWithTheGameOnly",
                   {"RDR2.exe"},
                   nullptr,
                   "",
                   1,
                   NOT_CREATED_UNTIL_IT_RUNS + GAME_FOLDER + PLUGIN_MISSING + HOST_MISSING +
                       LOADER_MISSING_WITH_HOST},
        FolderCase{"GameFolderWithoutThePlugIn",
                   {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_MISSING + HOST_THERE + LOADER_THERE},
        FolderCase{"GameFolderWithoutTheScriptHost",
                   {"RDR2.exe", "Tavrinel.asi", "dinput8.dll"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_MISSING + LOADER_THERE},
        FolderCase{"GameFolderWithoutTheAsiLoader",
                   {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_THERE + LOADER_MISSING},
        FolderCase{"GameFolderWithAnotherAsiLoader",
                   {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll", "version.dll"},
                   "Tavrinel.ini",
                   "",
                   0,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_THERE +
                       "  version.dll, the ASI loader that starts .asi plug-ins, is there.\n"},
        FolderCase{"PlugInInASubfolder",
                   {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll", "Tavrinel 1.0/Tavrinel.asi",
                    "x64/readme.txt"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER +
                       "  Tavrinel.asi is missing, but the subfolder \"Tavrinel 1.0\" holds one: "
                       "move\n"
                       "    it into the game folder itself, beside RDR2.exe.\n" +
                       HOST_THERE + LOADER_THERE},
        // Archives unpacked into folders of their own in the game folder, as players do:
        // each file is found where it is, the nearest first, then the first by name, three
        // levels deep at most, and never through a link.
        FolderCase{"EachInANestedSubfolder",
                   {"RDR2.exe", "Tavrinel-1.0.0-win64/Tavrinel-1.0.0-win64/Tavrinel.asi",
                    "Tavrinel-1.0.0-win64/Tavrinel-1.0.0-win64/Tavrinel-ReadMe.txt",
                    "ScriptHookRDR2_v1.0/bin/ScriptHookRDR2.dll",
                    "ScriptHookRDR2_v1.0/bin/dinput8.dll", "ScriptHookRDR2_v1.0/readme.txt"},
                   nullptr,
                   "",
                   1,
                   NOT_CREATED_UNTIL_IT_RUNS + GAME_FOLDER + PLUGIN_IN_THE_ARCHIVES_FOLDER +
                       HOST_IN_BIN + LOADER_IN_BIN},
        FolderCase{
            "NoneAnywhereBelow",
            {"RDR2.exe", "x64/data/readme.txt", "ScriptHookRDR2_v1.0/readme.txt",
             "Tavrinel-1.0.0-win64/Tavrinel-ReadMe.txt"},
            "Tavrinel.ini",
            "",
            1,
            CLEAN_REPORT + GAME_FOLDER + PLUGIN_MISSING + HOST_MISSING + LOADER_MISSING_WITH_HOST},
        FolderCase{"OneTwoLevelsDown",
                   {"RDR2.exe", "Tavrinel.asi", "dinput8.dll",
                    "ScriptHookRDR2_v1.0/bin/ScriptHookRDR2.dll"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_IN_BIN + LOADER_THERE},
        FolderCase{
            "ThreeLevelsDownButNotFour",
            {"RDR2.exe", "Tavrinel.asi", "Downloads/SH/SH/ScriptHookRDR2.dll",
             "Downloads/SH/SH/bin/dinput8.dll"},
            "Tavrinel.ini",
            "",
            1,
            CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE +
                "  ScriptHookRDR2.dll is missing, but the subfolder \"Downloads\\SH\\SH\" holds\n"
                "    one: move it into the game folder itself, beside RDR2.exe.\n" +
                LOADER_MISSING},
        FolderCase{
            "TheNearestThenTheFirstByName",
            {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll", "a/x/Tavrinel.asi", "c/Tavrinel.asi",
             "b/Tavrinel.asi"},
            "Tavrinel.ini",
            "",
            1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is missing, but the subfolder \"b\" holds one: move it into the\n"
                "    game folder itself, beside RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        // Another program's DLL under a name an ASI loader may take is no loader to move.
        FolderCase{"AnotherAsiLoadersNameInASubfolder",
                   {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll", "Tools/version.dll"},
                   "Tavrinel.ini",
                   "",
                   1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_THERE + LOADER_MISSING},
        FolderCase{
            "ThroughLinks",
            {"Game/RDR2.exe", "Game/Tavrinel.asi", "Game/dinput8.dll",
             "Elsewhere/bin/ScriptHookRDR2.dll", "Game/Mods -> ../Elsewhere", "Game/Loop -> ."},
            "Game/Tavrinel.ini",
            "Game/Tavrinel.ini",
            1,
            "Game/Tavrinel.ini, as Tavrinel reads it:\n" + CLEAN_VALUES + "No mistakes found.\n" +
                GAME_FOLDER + PLUGIN_THERE + HOST_MISSING + LOADER_THERE},
        // Past as many folders as the search goes into, and below a folder of more entries
        // than it reads (though in that folder itself).
        FolderCase{"PastTheFoldersSearched",
                   AndMany({"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll", "z/Tavrinel.asi"},
                           "mod#/readme.txt", game::MAX_SEARCHED_FOLDERS),
                   "Tavrinel.ini", "", 1,
                   CLEAN_REPORT + GAME_FOLDER + PLUGIN_MISSING + HOST_THERE + LOADER_THERE},
        FolderCase{
            "BelowAHugeFolder",
            AndMany({"RDR2.exe", "Tavrinel.asi", "x64/ScriptHookRDR2.dll", "x64/bin/dinput8.dll"},
                    "x64/file#", game::MAX_FOLDER_ENTRIES),
            "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE +
                "  ScriptHookRDR2.dll is missing, but the subfolder \"x64\" holds one: move it\n"
                "    into the game folder itself, beside RDR2.exe.\n" +
                LOADER_MISSING},
        FolderCase{"TextFileInTheGameFolder", GAME_FILES, "Tavrinel.ini.txt", "", 1,
                   NOTEPAD_FILE + GAME_FILES_THERE},
        FolderCase{"GameFolderByPath",
                   {"Game/RDR2.exe", "Game/Tavrinel.asi", "Game/dinput8.dll"},
                   "Game/Tavrinel.ini",
                   "Game/Tavrinel.ini",
                   1,
                   std::string("Game/Tavrinel.ini, as Tavrinel reads it:\n") + CLEAN_VALUES +
                       "No mistakes found.\n" + GAME_FOLDER + PLUGIN_THERE + HOST_MISSING +
                       LOADER_THERE},
        // A Tavrinel.asi that the game cannot load, as downloads and copies go wrong.
        FolderCase{
            "PlugInEmpty", GameFilesWithPlugin(""), "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is empty: download Tavrinel again from where you got it, and\n"
                "    copy the Tavrinel.asi from its archive into the game folder, beside\n"
                "    RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        FolderCase{
            "PlugInAWebPage", GameFilesWithPlugin("web page"), "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is a web page saved under that name, not the plug-in:\n"
                "    download Tavrinel again from where you got it, and copy the Tavrinel.asi\n"
                "    from its archive into the game folder, beside RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        FolderCase{
            "PlugInText", GameFilesWithPlugin("text"), "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is no Windows DLL, so it is not the plug-in: download\n"
                "    Tavrinel again from where you got it, and copy the Tavrinel.asi from its\n"
                "    archive into the game folder, beside RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        FolderCase{"PlugInCutShort", GameFilesWithPlugin("cut short"), "Tavrinel.ini", "", 1,
                   CLEAN_REPORT + GAME_FOLDER +
                       "  Tavrinel.asi is cut short, as a download or a copy that did not finish\n"
                       "    leaves it, so the game cannot load it: download Tavrinel again from\n"
                       "    where you got it, and copy the Tavrinel.asi from its archive into the\n"
                       "    game folder, beside RDR2.exe.\n" +
                       HOST_THERE + LOADER_THERE},
        FolderCase{
            "PlugIn32Bit", GameFilesWithPlugin("dll32"), "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is made for 32-bit Windows, so the game, a 64-bit program,\n"
                "    cannot load it: download Tavrinel again from where you got it, and copy\n"
                "    the Tavrinel.asi from its archive into the game folder, beside RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        FolderCase{
            "PlugInAProgram", GameFilesWithPlugin("program"), "Tavrinel.ini", "", 1,
            CLEAN_REPORT + GAME_FOLDER +
                "  Tavrinel.asi is a Windows program, not a DLL, so the game cannot load it:\n"
                "    download Tavrinel again from where you got it, and copy the Tavrinel.asi\n"
                "    from its archive into the game folder, beside RDR2.exe.\n" +
                HOST_THERE + LOADER_THERE},
        // A script host or ASI loader that Windows cannot load is named as such, as the plug-in
        // is: Tavrinel cannot run, so the missing settings file is not promised.
        FolderCase{
            "ScriptHostEmpty",
            {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll=", "dinput8.dll"},
            nullptr,
            "",
            1,
            NOT_CREATED_UNTIL_IT_RUNS + GAME_FOLDER + PLUGIN_THERE +
                "  ScriptHookRDR2.dll is empty: download Script Hook RDR2 again and copy its\n"
                "    ScriptHookRDR2.dll into the game folder, beside RDR2.exe.\n" +
                LOADER_THERE},
        FolderCase{
            "AsiLoaderFor32Bit",
            {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll", "version.dll=dll32"},
            "Tavrinel.ini",
            "",
            1,
            CLEAN_REPORT + GAME_FOLDER + PLUGIN_THERE + HOST_THERE +
                "  version.dll, the ASI loader that starts .asi plug-ins, is made for 32-bit\n"
                "    Windows, so the game, a 64-bit program, cannot load it: install it again\n"
                "    from where you got it (Script Hook RDR2's download holds dinput8.dll),\n"
                "    into the game folder beside RDR2.exe.\n"},
        // A folder given, as when the game folder is dropped on the checker: its Tavrinel.ini.
        FolderCase{
            "TheGameFolderGiven",
            {"Game/RDR2.exe", "Game/Tavrinel.asi", "Game/ScriptHookRDR2.dll", "Game/dinput8.dll"},
            "Game/Tavrinel.ini",
            "Game",
            0,
            "Game/Tavrinel.ini, as Tavrinel reads it:\n" + CLEAN_VALUES + "No mistakes found.\n" +
                GAME_FILES_THERE},
        FolderCase{
            "TheGameFolderGivenWithoutSettings",
            {"Game/RDR2.exe", "Game/Tavrinel.asi", "Game/ScriptHookRDR2.dll", "Game/dinput8.dll"},
            nullptr,
            "Game/",
            0,
            "Game/Tavrinel.ini does not exist yet: Tavrinel creates it with the defaults\n"
            "  at the game's next start.\n" +
                CREATED_VALUES + GAME_FILES_THERE},
        FolderCase{"AnotherFolderGiven",
                   {"Mods/readme.txt"},
                   nullptr,
                   "Mods",
                   2,
                   "Cannot check Mods/Tavrinel.ini: it does not exist, and its folder is not the\n"
                   "  game folder (the folder with RDR2.exe).\n" +
                       HOW_TO_CHECK_THE_GAMES_FILE},
        // Files that are no settings text, given in its place: the Tavrinel.ini beside them.
        FolderCase{"TheGameGiven",
                   {"RDR2.exe=program", "Tavrinel.asi", "ScriptHookRDR2.dll", "dinput8.dll"},
                   "Tavrinel.ini",
                   "RDR2.exe",
                   0,
                   "RDR2.exe is a Windows program, not a settings file.\n" +
                       WHERE_THE_SETTINGS_ARE + CLEAN_REPORT + GAME_FILES_THERE},
        FolderCase{"ThePlugInGiven", GAME_FILES, "Tavrinel.ini", "Tavrinel.asi", 0,
                   "Tavrinel.asi is Tavrinel itself, the plug-in, not its settings file.\n" +
                       WHERE_THE_SETTINGS_ARE + CLEAN_REPORT + GAME_FILES_THERE},
        FolderCase{"TheScriptHostGivenWithoutSettings", GAME_FILES, nullptr, "ScriptHookRDR2.dll",
                   0,
                   "ScriptHookRDR2.dll is a Windows DLL (program code that a program loads), "
                   "not\n"
                   "  a settings file.\n" +
                       WHERE_THE_SETTINGS_ARE + CREATED_IN_THE_GAME_FOLDER + GAME_FILES_THERE},
        FolderCase{"TheReleaseGivenWhereItWasDownloaded",
                   {"Downloads/Tavrinel-1.0.0-win64.zip=zip"},
                   nullptr,
                   "Downloads/Tavrinel-1.0.0-win64.zip",
                   2,
                   "Tavrinel-1.0.0-win64.zip is a zip archive (files packed into one, as\n"
                   "  downloads come), not a settings file.\n" +
                       WHERE_THE_SETTINGS_ARE +
                       "Cannot check Downloads/Tavrinel.ini: it does not exist, and its folder is\n"
                       "  not the game folder (the folder with RDR2.exe).\n" +
                       HOW_TO_CHECK_THE_GAMES_FILE},
        // A Tavrinel.ini that is no settings text.
        FolderCase{
            "SettingsOfNulBytes",
            {"RDR2.exe", "Tavrinel.asi", "ScriptHookRDR2.dll", "dinput8.dll", "Tavrinel.ini=nul"},
            nullptr,
            "",
            1,
            "Tavrinel.ini is no text: more than half of its bytes are NUL bytes\n"
            "  (invisible characters of code 0), as a crash or a broken copy leaves a\n"
            "  file.\n"
            "Delete it: Tavrinel then creates a new Tavrinel.ini with the default\n"
            "  settings at the game's next start.\n" +
                GAME_FILES_THERE},
        FolderCase{"SettingsThatAreAnArchive",
                   {"Tavrinel.ini=zip"},
                   nullptr,
                   "",
                   1,
                   "Tavrinel.ini is a zip archive (files packed into one, as downloads come),\n"
                   "  not a settings file.\n" +
                       WHERE_THE_SETTINGS_ARE}),
    [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

// What the headers of a file that should be Tavrinel.asi say, for each way a Windows DLL's
// headers can fail the checks, one at a time.
TEST(InspectBinary, TellsA64BitDllFromWhatIsNot) {
    const std::string dll = PortableExecutable(X64, DLL);
    const auto with = [&](std::size_t offset, std::string_view bytes) {
        std::string changed = dll;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    const struct {
        const char* name;
        std::string bytes;
        check::Binary kind;
    } cases[] = {
        {"a 64-bit DLL", dll, game::Binary::Dll64},
        {"with more after its sections", dll + "signature", game::Binary::Dll64},
        {"empty", "", game::Binary::Empty},
        {"a web page with a byte-order mark", "\xEF\xBB\xBF\r\n <html>", game::Binary::WebPage},
        {"only MZ", "MZ", game::Binary::CutShort},
        {"text without MZ", "Tavrinel", game::Binary::NoProgram},
        {"a DOS program", with(0x40, "NE"), game::Binary::NoProgram},
        {"cut in its DOS header", dll.substr(0, 0x3C), game::Binary::CutShort},
        {"cut in its file header", dll.substr(0, 0x50), game::Binary::CutShort},
        {"cut in its section table", dll.substr(0, 0x150), game::Binary::CutShort},
        {"cut in its last section", dll.substr(0, 1023), game::Binary::CutShort},
        {"e_lfanew past its end", with(0x3C, "\xFF\xFF\xFF\x7F"), game::Binary::CutShort},
        {"a 32-bit DLL", PortableExecutable(0x14C, DLL), game::Binary::Machine32},
        {"an ARM64 DLL", PortableExecutable(0xAA64, DLL), game::Binary::OtherMachine},
        {"a program", PortableExecutable(X64, EXECUTABLE), game::Binary::Program},
    };
    const sim::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::InspectBinary(folder.Write("Tavrinel.asi", c.bytes)), c.kind);
    }
}

// Files that cannot be checked: one line saying why.

TEST_F(CheckerRun, AFolder) {
    fs::create_directory(folder.Path() / "Tavrinel.ini");
    const check::CheckRun run = Check();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.error, "Cannot check Tavrinel.ini: it is a folder, not a file.\n");
    EXPECT_EQ(run.status, 2);
}

// Permissions do not stop root: a link to itself exists but cannot be opened, for anyone.
TEST_F(CheckerRun, AFileThatCannotBeOpened) {
    fs::create_symlink("Tavrinel.ini", folder.Path() / "Tavrinel.ini");
    const check::CheckRun run = Check();
    EXPECT_EQ(run.error, "Cannot check Tavrinel.ini: Too many levels of symbolic links.\n");
    EXPECT_EQ(run.status, 2);
}

// Opening a pipe for reading would wait for a writer forever: the check finds that it is
// no regular file before it opens it.
TEST_F(CheckerRun, APipe) {
    ASSERT_EQ(mkfifo((folder.Path() / "Tavrinel.ini").c_str(), 0600), 0);
    const check::CheckRun run = Check();
    EXPECT_EQ(run.error, "Cannot check Tavrinel.ini: it is not a regular file.\n");
    EXPECT_EQ(run.status, 2);
}

TEST_F(CheckerRun, AFileFarTooLargeForSettings) {
    folder.Write("Tavrinel.ini", "[TavrinelSettings]\n");
    fs::resize_file(folder.Path() / "Tavrinel.ini", 65 * 1024 * 1024);  // sparse: quickly made
    const check::CheckRun run = Check();
    EXPECT_EQ(run.error,
              "Cannot check Tavrinel.ini: it is larger than 64 MiB, far too large for a settings "
              "file.\n");
    EXPECT_EQ(run.status, 2);
}

// Six megabytes of damaged lines after the settings: the values still come from the top,
// and the report lists three of the many lines with the same mistake.
TEST_F(CheckerRun, AFileOfSeveralMegabytes) {
    std::string bytes = "[TavrinelSettings]\r\ntoggleKey=0x54\r\nslowMoSpeed=0.25\r\n";
    const std::string damaged = std::string(100, 'x') + '\0' + "\r\n";
    for (int i = 0; i < 60000; ++i) {
        bytes += damaged;
    }
    folder.Write("Tavrinel.ini", bytes);
    const check::CheckRun run = Check();
    const std::string nul =
        ": the line holds NUL bytes (invisible characters of code 0, left by\n"
        "    some broken editors), which hide what follows them from Tavrinel: retype\n"
        "    the line in a plain text editor.\n";
    EXPECT_EQ(run.out,
              "Tavrinel.ini, as Tavrinel reads it:\n"
              "  toggle key: 0x54 (T), from line 2\n"
              "  slow speed: 0.25 (25 % of normal speed), from line 3\n"
              "60000 mistakes:\n"
              "  line 4" +
                  nul + "  line 5" + nul + "  line 6" + nul +
                  "  and 59997 more lines with the same mistake as line 4\n");
    EXPECT_EQ(run.status, 1);
}

// Random bytes: a report of a few lines, whatever they hold.
TEST_F(CheckerRun, ABinaryFile) {
    std::mt19937 random(20261213);
    for (int file = 0; file < 5; ++file) {
        std::string bytes(200000, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() % 256);
        }
        folder.Write("Tavrinel.ini", bytes);
        const check::CheckRun run = Check();
        EXPECT_TRUE(run.out.starts_with("Tavrinel.ini, as Tavrinel reads it:\n")) << run.out;
        EXPECT_LE(std::count(run.out.begin(), run.out.end(), '\n'), 40) << run.out;
        EXPECT_EQ(run.error, "");
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    }
}

// tavrinel-check itself, as a player runs it: without an argument it checks Tavrinel.ini in
// the current folder, and prints the report on standard output.
TEST_F(CheckerRun, TheProgramChecksTavrinelIniInTheCurrentFolder) {
    folder.Write("Tavrinel.ini", ReadCheckFixture("clean_crlf.ini"));
    const check::CheckRun run = RunChecker("");
    EXPECT_EQ(run.out, ReadCheckFixture("clean_crlf.report"));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.status, 0);
}

// A file named on the command line, with a blank in its name, and mistakes.
TEST_F(CheckerRun, TheProgramChecksTheFileNamedOnTheCommandLine) {
    fs::create_directory(folder.Path() / "game");
    folder.Write("game/My Settings.ini", ReadCheckFixture("speed_zero.ini"));
    const check::CheckRun run = RunChecker("'game/My Settings.ini'");
    EXPECT_TRUE(run.out.starts_with("game/My Settings.ini, as Tavrinel reads it:\n")) << run.out;
    EXPECT_EQ(run.out, Check("game/My Settings.ini").out);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.status, 1);
}

// A file that cannot be checked: one line on standard error, and nothing on standard output.
TEST_F(CheckerRun, TheProgramSaysWhyAFileCannotBeChecked) {
    fs::create_directory(folder.Path() / "Tavrinel.ini");
    const check::CheckRun run = RunChecker("");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.error, "Cannot check Tavrinel.ini: it is a folder, not a file.\n");
    EXPECT_EQ(run.status, 2);
}

TEST_F(CheckerRun, TheProgramChecksOneFileAtATime) {
    const check::CheckRun run = RunChecker("a.ini b.ini");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.error.starts_with("tavrinel-check checks one file at a time.\n\nUsage: "))
        << run.error;
    EXPECT_EQ(run.status, 2);
    const check::CheckRun help = RunChecker("--help");
    EXPECT_TRUE(help.out.starts_with("Usage: tavrinel-check [FILE]\n")) << help.out;
    EXPECT_EQ(help.error, "");
    EXPECT_EQ(help.status, 0);
}

// The README and the player's guide show the guide_example fixture and its report, indented
// by four spaces, as the checker prints them.
TEST(CheckDocumentation, ShowsTheReportTheCheckerGives) {
    const auto indented = [](const std::string& text) {
        std::string block;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            block += "    " + text.substr(start, end - start) + "\n";
            start = end + 1;
        }
        return block;
    };
    std::string settings = ReadCheckFixture("guide_example.ini");
    std::erase(settings, '\r');
    for (const char* document : {"README.md", "docs/players-guide.txt"}) {
        std::ifstream file(fs::path(TAVRINEL_SOURCE_DIR) / document, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        EXPECT_NE(text.find(indented(settings)), std::string::npos) << document;
        EXPECT_NE(text.find(indented(ReadCheckFixture("guide_example.report"))), std::string::npos)
            << document;
    }
}

// The player's guide shows the lines on a game folder without its ASI loader, indented by
// four spaces, as the checker prints them.
TEST_F(CheckerRun, TheGuideShowsTheGameFolderLines) {
    folder.Write("RDR2.exe", "");
    folder.Write("Tavrinel.asi", Sample("dll"));
    folder.Write("ScriptHookRDR2.dll", Sample("dll"));
    folder.Write("Tavrinel.ini", ReadCheckFixture("clean_crlf.ini"));
    const check::CheckRun run = Check();
    const std::size_t start = run.out.find("In the game folder");
    ASSERT_NE(start, std::string::npos) << run.out;
    std::string lines;
    for (std::size_t line = start; line < run.out.size(); line = run.out.find('\n', line) + 1) {
        lines += "    " + run.out.substr(line, run.out.find('\n', line) + 1 - line);
    }
    std::ifstream file(fs::path(TAVRINEL_SOURCE_DIR) / "docs/players-guide.txt", std::ios::binary);
    const std::string guide{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(guide.find(lines), std::string::npos) << lines;
}

// A missing Tavrinel.ini in a game folder that has all Tavrinel needs points to a section of
// the player's guide, which the archive holds as Tavrinel-ReadMe.txt, by the section's heading.
// The release unpacked inside the game folder, the checker started there: it checks the game
// folder's settings, saying so with the folder's path whole on a line of its own.
TEST_F(CheckerRun, StartedInAFolderInsideTheGameFolderChecksTheGameFolder) {
    for (const char* dll : {"Tavrinel.asi", "ScriptHookRDR2.dll", "dinput8.dll"}) {
        folder.Write(dll, Sample("dll"));
    }
    folder.Write("RDR2.exe", "");
    folder.Write("Tavrinel.ini", ReadCheckFixture("clean_crlf.ini"));
    fs::create_directory(folder.Path() / "Tavrinel-1.1.0-win64");
    const check::CheckRun run = RunChecker("", "Tavrinel-1.1.0-win64");
    EXPECT_EQ(run.out,
              "This folder lies in the game folder (the folder with RDR2.exe), whose\n"
              "  Tavrinel.ini this program checks:\n"
              "    " +
                  fs::canonical(folder.Path()).string() + "\n\n" +
                  "../Tavrinel.ini, as Tavrinel reads it:\n" + CLEAN_VALUES +
                  "No mistakes found.\n" + GAME_FILES_THERE);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    // Not where the game folder is given, nor in a folder that lies in no game folder.
    fs::remove(folder.Path() / "RDR2.exe");
    EXPECT_EQ(RunChecker("", "Tavrinel-1.1.0-win64").status, check::STATUS_CANNOT_CHECK);
}

TEST_F(CheckerRun, PointsToTheGuidesSectionByItsHeading) {
    folder.Write("RDR2.exe", "");
    folder.Write("Tavrinel.asi", Sample("dll"));
    folder.Write("ScriptHookRDR2.dll", Sample("dll"));
    folder.Write("dinput8.dll", Sample("dll"));
    const check::CheckRun run = Check();
    // see "HEADING" in Tavrinel-ReadMe.txt., the heading in capitals
    const std::size_t end = run.out.find("\" in Tavrinel-ReadMe.txt.");
    ASSERT_NE(end, std::string::npos) << run.out;
    const std::size_t start = run.out.rfind('"', end - 1);
    ASSERT_NE(start, std::string::npos) << run.out;
    const std::string heading = run.out.substr(start + 1, end - start - 1);
    const std::size_t see = run.out.find_last_not_of(" \n", start - 1);
    EXPECT_EQ(run.out.substr(see - 2, 3), "see") << run.out;
    EXPECT_TRUE(!heading.empty() &&
                heading.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ ") == std::string::npos)
        << heading;
    std::ifstream file(fs::path(TAVRINEL_SOURCE_DIR) / "docs/players-guide.txt", std::ios::binary);
    const std::string guide{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(guide.find("\n\n" + heading + "\n\n"), std::string::npos) << heading;
}

}  // namespace
