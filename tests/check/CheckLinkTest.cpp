// The checker's writes keep the player's links: a Tavrinel.ini in the game folder that is a
// symbolic link to a file kept elsewhere, or one of the names of a file with several (as mod
// managers put a mod's files in the game folder), is fixed where the player keeps it, and the
// link stays. Each case is set up in a temporary folder with a game folder and a mods folder,
// and its write is held to the same command's write of a plain file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "check/CheckFixtures.h"
#include "check/Commands.h"
#include "check/Rewrite.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

// The file a player keeps: its key fixes from "0x54" (a code as text) to the written key.
const std::string KEPT = "speed_fraction.ini";

// The names in folder.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Makes a symbolic link at link to target, as written (relative or not). False where the
// system lets this program make none (Windows without developer mode, some Wine versions).
bool MakeSymbolicLink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
    // Unprivileged where Windows allows it; Windows' own separators in a relative target.
    constexpr DWORD UNPRIVILEGED = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    return CreateSymbolicLinkW(link.c_str(), target.lexically_normal().make_preferred().c_str(),
                               UNPRIVILEGED) != 0 &&
           fs::is_regular_file(link);
#else
    std::error_code failure;
    fs::create_symlink(target, link, failure);
    return !failure;
#endif
}

bool MakeHardLink(const fs::path& target, const fs::path& link) {
    std::error_code failure;
    fs::create_hard_link(target, link, failure);
    return !failure;
}

// How the game folder's Tavrinel.ini reaches the file in mods/.
enum class Layout {
    AbsoluteLink,    // a symbolic link to the file's full path
    RelativeLink,    // a symbolic link to ../mods/Tavrinel.ini
    ChainOfLinks,    // a link to a link in links/ to the file
    HardLink,        // a second name of the file, in the game folder
    LinkToHardLink,  // a symbolic link to a file with two names: mods/ and stock/
};

struct LinkCase {
    const char* name;
    Layout layout;
    bool pickKey;  // --pick-key with F5, or else --fix
};

class LinkedSettings : public testing::TestWithParam<LinkCase> {
  protected:
    // The command's run on game/Tavrinel.ini, from the working folder.
    check::CheckRun Run() const {
        const std::string path = "game/" + std::string(SETTINGS_FILE);
        if (GetParam().pickKey) {
            return check::PickToggleKey(path, [] {
                return check::KeyPress{check::KeyPressKind::Key, 0x74};
            });
        }
        return check::FixSettingsFile(path);
    }

    // Sets the case's layout up; false where this system cannot make its links.
    bool Arrange() const {
        fs::create_directories("game");
        fs::create_directories("mods");
        const fs::path kept =
            folder_.Write("mods/" + std::string(SETTINGS_FILE), ReadCheckFixture(KEPT));
        const fs::path named = fs::path("game") / SETTINGS_FILE;
        switch (GetParam().layout) {
            case Layout::AbsoluteLink:
                return MakeSymbolicLink(fs::absolute(kept), named);
            case Layout::RelativeLink:
                return MakeSymbolicLink(fs::path("..") / "mods" / SETTINGS_FILE, named);
            case Layout::ChainOfLinks:
                fs::create_directories("links");
                return MakeSymbolicLink(fs::path("..") / "mods" / SETTINGS_FILE,
                                        fs::path("links") / SETTINGS_FILE) &&
                       MakeSymbolicLink(fs::path("..") / "links" / SETTINGS_FILE, named);
            case Layout::HardLink:
                return MakeHardLink(kept, named);
            case Layout::LinkToHardLink:
                fs::create_directories("stock");
                return MakeHardLink(kept, fs::path("stock") / SETTINGS_FILE) &&
                       MakeSymbolicLink(fs::absolute(kept), named);
        }
        return false;
    }

    const sim::WorkingFolder folder_;
};

// The write lands in the file the player keeps, with its copy beside it; the game folder's
// name stays what it was (the same link, or a name of the same file); the report names the
// file written where it is not the one named.
TEST_P(LinkedSettings, AreWrittenWhereThePlayerKeepsThem) {
    const LinkCase& c = GetParam();
    // The same command on a plain file, for the bytes it writes.
    std::string plainBytes;
    {
        const sim::WorkingFolder plain;
        plain.Write(SETTINGS_FILE, ReadCheckFixture(KEPT));
        const check::CheckRun run =
            c.pickKey
                ? check::PickToggleKey(SETTINGS_FILE,
                                       [] {
                                           return check::KeyPress{check::KeyPressKind::Key, 0x74};
                                       })
                : check::FixSettingsFile(SETTINGS_FILE);
        ASSERT_EQ(run.error, "");
        plainBytes = plain.Read(SETTINGS_FILE);
        ASSERT_NE(plainBytes, ReadCheckFixture(KEPT));
    }
    if (!Arrange()) {
        GTEST_SKIP() << "this system makes no such links here";
    }
    const fs::path named = fs::path("game") / SETTINGS_FILE;
    const bool symbolic = c.layout != Layout::HardLink;
    const fs::path linkTarget = symbolic ? fs::read_symlink(named) : fs::path();
    const fs::path kept = fs::canonical(fs::path("mods") / SETTINGS_FILE);

    const check::CheckRun run = Run();
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.status, check::STATUS_NO_FINDINGS) << run.out;

    // The report's first line names the file written.
    const std::string file = named.generic_string();
    const std::string target = kept.string();
    std::string written;
    switch (c.layout) {
        case Layout::HardLink:
            written = file + " (in place, for each of its 2 names)";
            break;
        case Layout::LinkToHardLink:
            written =
                file + " (the file it links to: " + target + ", in place, for each of its 2 names)";
            break;
        default:
            written = file + " (the file it links to: " + target + ")";
    }
    const std::string first =
        c.pickKey ? "Wrote toggleKey=0x74 to " + written + ":\n" : "Fixed " + written + ":\n";
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), first) << run.out;
    // The copy of the file before is beside the file written.
    const fs::path backup = (symbolic ? kept : fs::absolute(named)).string() + ".bak";
    EXPECT_NE(run.out.find(" kept as " + (symbolic ? backup.string() : file + ".bak") + ".\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(folder_.Read(fs::relative(backup).string()), ReadCheckFixture(KEPT));

    // The file kept holds the write, under every name; the links are as they were.
    EXPECT_EQ(folder_.Read("mods/" + std::string(SETTINGS_FILE)), plainBytes);
    EXPECT_EQ(folder_.Read(named.string()), plainBytes);
    if (symbolic) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(named)));
        EXPECT_EQ(fs::read_symlink(named), linkTarget);
        EXPECT_EQ(Names("game"), std::set<std::string>{SETTINGS_FILE});
    } else {
        EXPECT_TRUE(fs::equivalent(named, kept));
    }
    if (c.layout == Layout::LinkToHardLink) {
        EXPECT_EQ(folder_.Read("stock/" + std::string(SETTINGS_FILE)), plainBytes);
    }
    if (c.layout == Layout::ChainOfLinks) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fs::path("links") / SETTINGS_FILE)));
    }
    // No new file is left behind.
    const std::set<std::string> inMods =
        symbolic ? std::set<std::string>{SETTINGS_FILE, std::string(SETTINGS_FILE) + ".bak"}
                 : std::set<std::string>{SETTINGS_FILE};
    EXPECT_EQ(Names("mods"), inMods);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LinkedSettings,
    testing::Values(LinkCase{"absolute_link_fix", Layout::AbsoluteLink, false},
                    LinkCase{"absolute_link_pick_key", Layout::AbsoluteLink, true},
                    LinkCase{"relative_link_fix", Layout::RelativeLink, false},
                    LinkCase{"chain_of_links_fix", Layout::ChainOfLinks, false},
                    LinkCase{"hard_link_fix", Layout::HardLink, false},
                    LinkCase{"hard_link_pick_key", Layout::HardLink, true},
                    LinkCase{"link_to_hard_link_fix", Layout::LinkToHardLink, false}),
    [](const testing::TestParamInfo<LinkCase>& param) { return param.param.name; });

#ifndef _WIN32

// What a rewrite in a child process gave: its outcome and problem.
struct ChildRewrite {
    check::RewriteOutcome outcome = check::RewriteOutcome::Failed;
    std::string problem;
    bool ran = false;
};

// Rewrites the settings file in the working folder from before to after in a child process
// whose files may grow to no more than limit bytes, as on a drive that fills up during the
// write: a write beyond it fails part way, with the error "File too large".
ChildRewrite RewriteWithSizeLimit(const std::string& before, const std::string& after,
                                  rlim_t limit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) {
            _exit(1);
        }
        const check::Rewrite rewrite = check::RewriteSettingsFile(
            SETTINGS_FILE, before, after, [](const check::CheckResult&) { return ""; });
        const std::string text =
            static_cast<char>('0' + static_cast<int>(rewrite.outcome)) + rewrite.problem;
        _exit(write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size())
                  ? 0
                  : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || text.empty()) {
        return {};
    }
    return {static_cast<check::RewriteOutcome>(text[0] - '0'), text.substr(1), true};
}

// A write in place that fails part way (the file may hold no more than a part of it) is put
// back: every name holds the file before, they are still one file, and its copy goes again.
TEST(WriteInPlace, ThatFailsPartWayIsPutBack) {
    const sim::WorkingFolder folder;
    const std::string before = ReadCheckFixture(KEPT);
    const std::string after = before + std::string(8192, ';') + "\n";
    folder.Write(SETTINGS_FILE, before);
    const std::string other = "Tavrinel (mod).ini";
    ASSERT_TRUE(MakeHardLink(SETTINGS_FILE, other));

    const ChildRewrite rewrite = RewriteWithSizeLimit(before, after, 4096);
    ASSERT_TRUE(rewrite.ran);
    EXPECT_EQ(rewrite.outcome, check::RewriteOutcome::Failed);
    EXPECT_EQ(rewrite.problem, std::strerror(EFBIG));
    EXPECT_EQ(folder.Read(SETTINGS_FILE), before);
    EXPECT_EQ(folder.Read(other), before);
    EXPECT_EQ(fs::hard_link_count(SETTINGS_FILE), 2U);
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{SETTINGS_FILE, other}));
}

// A link to a file that is not there yet: the file is created where it leads (as --pick-key
// creates a missing settings file), and the link stays.
TEST(WriteThroughLinks, ANewFileIsCreatedWhereTheLinkLeads) {
    const sim::WorkingFolder folder;
    fs::create_directories("mods");
    ASSERT_TRUE(MakeSymbolicLink(fs::path("mods") / SETTINGS_FILE, SETTINGS_FILE));
    const std::string bytes = "[TavrinelSettings]\ntoggleKey=0x74\n";
    const check::Rewrite rewrite = check::RewriteSettingsFile(
        SETTINGS_FILE, std::nullopt, bytes, [](const check::CheckResult&) { return ""; });
    ASSERT_EQ(rewrite.outcome, check::RewriteOutcome::Written) << rewrite.problem;
    EXPECT_TRUE(rewrite.written.throughLink);
    EXPECT_EQ(rewrite.written.file, fs::canonical(fs::path("mods") / SETTINGS_FILE));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(SETTINGS_FILE)));
    EXPECT_EQ(folder.Read("mods/" + std::string(SETTINGS_FILE)), bytes);
    EXPECT_EQ(rewrite.backup, "");
}

#endif

// A link that leads round in a circle is no file to write.
TEST(WriteThroughLinks, ACircleOfLinksIsRefused) {
    const sim::WorkingFolder folder;
    if (!MakeSymbolicLink("b.ini", SETTINGS_FILE) || !MakeSymbolicLink(SETTINGS_FILE, "b.ini")) {
        GTEST_SKIP() << "this system makes no such links here";
    }
    const check::Rewrite rewrite =
        check::RewriteSettingsFile(SETTINGS_FILE, std::nullopt, "[TavrinelSettings]\n",
                                   [](const check::CheckResult&) { return ""; });
    EXPECT_EQ(rewrite.outcome, check::RewriteOutcome::Failed);
    EXPECT_EQ(rewrite.problem.rfind("it is a link that leads through more than 40 links", 0), 0U)
        << rewrite.problem;
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{SETTINGS_FILE, "b.ini"}));
}

}  // namespace
