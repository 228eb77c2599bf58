// The checker's writing commands where the system refuses: a folder this program may not
// write in (natively, as an unprivileged user) and a file another program holds open (on
// Windows). Each gives status 2 and its reason, and leaves the folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "check/Commands.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* SETTINGS = "[TavrinelSettings]\r\ntoggleKey=0x59\r\nslowMoSpeed=1/2\r\n";

// The folder's names and their bytes.
std::set<std::pair<std::string, std::string>> Contents(const sim::TempFolder& folder) {
    std::set<std::pair<std::string, std::string>> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        contents.insert({name, folder.Read(name)});
    }
    return contents;
}

check::KeyPress F5() {
    return {check::KeyPressKind::Key, 0x74};
}

#ifndef _WIN32

// Runs run in a child process whose user is not root, so that file permissions hold for it:
// as the user "nobody" when this process is root. Returns what it gives; a status of -1 with
// the reason in error when the child could not be arranged.
check::CheckRun AsAnUnprivilegedUser(check::CheckRun (*run)()) {
    constexpr int CANNOT_DROP_PRIVILEGES = 77;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {-1, "", "no pipe for the child process"};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
            _exit(CANNOT_DROP_PRIVILEGES);
        }
        const check::CheckRun result = run();
        const std::string text = result.out + '\0' + result.error;
        _exit(write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size())
                  ? result.status
                  : 100);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {-1, "", "the child process did not run to its end"};
    }
    if (WEXITSTATUS(status) == CANNOT_DROP_PRIVILEGES) {
        return {-1, "", "root cannot switch to the user nobody here"};
    }
    const std::size_t split = text.find('\0');
    return {WEXITSTATUS(status), text.substr(0, split),
            split == std::string::npos ? "" : text.substr(split + 1)};
}

// A game folder the player may read but not write in, as Program Files is to a player who
// is no administrator.
TEST(WriteFault, AFolderThisProgramMayNotWriteIn) {
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, SETTINGS);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const auto before = Contents(folder);
    for (auto* command : {+[] { return check::PickToggleKey(SETTINGS_FILE, F5); },
                          +[] { return check::FixSettingsFile(SETTINGS_FILE); }}) {
        const check::CheckRun run = AsAnUnprivilegedUser(command);
        if (run.status == -1) {
            GTEST_SKIP() << run.error;
        }
        EXPECT_EQ(Contents(folder), before);
        if (run.status == check::STATUS_CANNOT_CHECK) {
            const std::string reason =
                ": this program may not create files in its folder. Nothing changed.\n";
            EXPECT_EQ(run.error.rfind("Cannot ", 0), 0U) << run.error;
            EXPECT_EQ(
                run.error.substr(run.error.size() - std::min(run.error.size(), reason.size())),
                reason);
        } else {
            // --fix without a change to make writes nothing at all.
            EXPECT_EQ(run.out.rfind("Nothing to fix", 0), 0U) << run.out << run.error;
        }
    }
    fs::permissions(folder.Path(), fs::perms::owner_all);
}

#else

struct LockCase {
    const char* name;
    DWORD sharing;       // what the other program lets others do with the file
    const char* reason;  // a part of the reason given
    bool secondName;     // the file has a second name, so it is written in place
};

class LockedFile : public testing::TestWithParam<LockCase> {};

// Another program has the file open: without sharing (the file cannot even be read), or
// sharing it for reading only (it cannot be replaced, nor written in place).
TEST_P(LockedFile, IsLeftAsItWas) {
    const sim::WorkingFolder folder;
    const std::string path = folder.Write(SETTINGS_FILE, SETTINGS);
    if (GetParam().secondName) {
        fs::create_hard_link(path, "Tavrinel (mod).ini");
    }
    const auto before = Contents(folder);
    const HANDLE other = CreateFileW(fs::path(path).c_str(), GENERIC_READ, GetParam().sharing,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const check::CheckRun picked = check::PickToggleKey(SETTINGS_FILE, F5);
    const check::CheckRun fixed = check::FixSettingsFile(SETTINGS_FILE);
    CloseHandle(other);
    EXPECT_EQ(picked.status, check::STATUS_CANNOT_CHECK);
    // Windows reports another program's open file as a sharing or an access violation.
    EXPECT_EQ(picked.error.rfind("Cannot change Tavrinel.ini: ", 0), 0U) << picked.error;
    EXPECT_NE(picked.error.find(GetParam().reason), std::string::npos) << picked.error;
    EXPECT_NE(fixed.status, check::STATUS_NO_FINDINGS);
    EXPECT_EQ(Contents(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Sharing, LockedFile,
                         testing::Values(LockCase{"none", 0, "Permission denied.\n", false},
                                         LockCase{"reading", FILE_SHARE_READ,
                                                  "(an editor, perhaps) and try again", false},
                                         LockCase{"reading_second_name", FILE_SHARE_READ,
                                                  "another program has it open", true}),
                         [](const testing::TestParamInfo<LockCase>& param) {
                             return param.param.name;
                         });

#endif

}  // namespace
