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
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/Report.h"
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

    // Runs "tavrinel-check arguments" in the folder, with its standard output and standard
    // error apart.
    check::CheckRun RunChecker(const std::string& arguments) {
        return Unchanged([&] {
            const sim::TempFolder streams;
            const CommandRun run = RunCommand("cd '" + folder.Path().string() + "' && TMPDIR='" +
                                              temp.Path().string() + "' " + TAVRINEL_CHECK_PATH +
                                              " " + arguments + " >'" + streams.File("out") +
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
    // piece at a time: the files run to tens of megabytes.
    std::vector<std::size_t> Digests(
        const std::set<std::pair<std::string, fs::file_time_type>>& entries) {
        std::vector<std::size_t> digests;
        std::string piece(1 << 20, '\0');
        for (const auto& [name, time] : entries) {
            std::error_code ignored;
            std::size_t digest = 0;
            if (fs::is_regular_file(folder.Path() / name, ignored)) {
                std::ifstream file(folder.Path() / name, std::ios::binary);
                while (file.read(piece.data(), static_cast<std::streamsize>(piece.size())) ||
                       file.gcount() > 0) {
                    const std::string_view got(piece.data(),
                                               static_cast<std::size_t>(file.gcount()));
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
        // Carriage returns and Ctrl-Z as the Windows runtime reads them.
        ReportCase{"text_mode", 0},
        // A hint is no mistake.
        ReportCase{"key_decimal_digits", 0},
        // One mistake each.
        ReportCase{"blank_before_equals", 1}, ReportCase{"byte_order_mark", 1},
        ReportCase{"utf16", 1}, ReportCase{"section_with_blanks", 1},
        ReportCase{"section_with_comment", 1}, ReportCase{"section_case", 1},
        ReportCase{"second_section", 1}, ReportCase{"empty_line_in_section", 1},
        ReportCase{"key_outside_section", 1}, ReportCase{"no_section_line", 1},
        ReportCase{"key_case", 1}, ReportCase{"key_indented", 1}, ReportCase{"key_given_twice", 1},
        ReportCase{"key_without_hex_digit", 1}, ReportCase{"key_name_read_as_code", 1},
        ReportCase{"speed_zero", 1}, ReportCase{"speed_above_normal", 1},
        ReportCase{"speed_with_comma", 1}, ReportCase{"speed_unusable", 1},
        ReportCase{"long_line", 1}, ReportCase{"nul_bytes", 1},
        // Several, the most common first; the player's guide shows the first.
        ReportCase{"guide_example", 1}, ReportCase{"many_mistakes", 1}),
    [](const testing::TestParamInfo<ReportCase>& param) {
        return std::string(param.param.fixture);
    });

TEST_F(CheckerRun, AMissingFileIsTheOneThePlugInCreates) {
    const check::CheckRun run = Check();
    EXPECT_EQ(run.out,
              "Tavrinel.ini does not exist: the plug-in will create it with the defaults.\n"
              "  toggle key: 0x59 (Y), the default\n"
              "  slow speed: 0.40 (40 % of normal speed), the default\n");
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.status, 0);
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
        ": the line holds NUL bytes (code 0), which hide what follows them\n"
        "    from Tavrinel: retype the line in a plain text editor.\n";
    EXPECT_EQ(run.out,
              "Tavrinel.ini, as Tavrinel reads it:\n"
              "  toggle key: 0x54 (T), from line 2\n"
              "  slow speed: 0.25 (25 % of normal speed), from line 3\n"
              "60000 mistakes:\n"
              "  line 4" +
                  nul + "  line 5" + nul + "  line 6" + nul +
                  "  and 59997 more lines with the same mistake\n");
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

}  // namespace
