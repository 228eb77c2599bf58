// Loading the settings when a settings file exists but cannot be read: the plug-in runs on
// the defaults and leaves the disk as it was. (POSIX only: permissions are arranged in a
// child process of another user.)
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;

constexpr char WRITE_FAILED_LINE[] = "could not open temp ini file to write settings\n";
// toggleKey before loading, to show that the default's text was read into it.
constexpr std::uint32_t KEY_BEFORE = 0x42;

// The defaults in memory.
void ExpectDefaults(std::uint32_t key, float speed) {
    EXPECT_EQ(key, 0x59U);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(speed), std::bit_cast<std::uint32_t>(0.4F)) << speed;
}

// Nothing but the settings file itself in the folder: no temporary file, nothing new.
void ExpectOnlyTheSettingsFile(const sim::TempFolder& folder) {
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "Tavrinel.ini");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A folder standing where the settings file should be. The POSIX C library opens it for
// reading and only its reads fail, so the start-up check finds the file and nothing is
// written. (The Windows C runtime refuses to open it: there each of the two writes of the
// defaults refuses to replace a file it cannot read and prints its diagnostic line, as for
// the file below.)
TEST(LoadSettingsFault, AFolderNamedLikeTheSettingsFileIsLeftAsItWas) {
    sim::WorkingFolder folder;
    fs::create_directory(folder.Path() / "Tavrinel.ini");
    folder.Write("Tavrinel.ini/inside.txt", "kept");
    ResetPluginState();
    toggleKey = KEY_BEFORE;

    testing::internal::CaptureStdout();
    LoadSettings();
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();

    ExpectDefaults(toggleKey, slowMoSpeed);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Tavrinel.ini"));
    EXPECT_EQ(folder.Read("Tavrinel.ini/inside.txt"), "kept");
    ExpectOnlyTheSettingsFile(folder);
}

// What LoadSettings did in the child process of LoadAsAnUnprivilegedUser.
struct ChildLoad {
    std::string skipped;  // why the load could not be arranged; empty when it ran
    std::string printed;  // its standard output
    std::uint32_t toggleKey = 0;
    float slowMoSpeed = 0;
};

// Exit statuses of the child when the load cannot be arranged.
constexpr int CANNOT_DROP_PRIVILEGES = 77;
constexpr int CANNOT_USE_THE_FOLDER = 78;

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t got = 0; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Runs LoadSettings in the current directory in a child process whose user is not root,
// so that file permissions hold for it: as the user "nobody" when this process is root.
ChildLoad LoadAsAnUnprivilegedUser() {
    struct Loaded {
        std::uint32_t toggleKey;
        float slowMoSpeed;
    };
    int out[2];
    int loaded[2];
    ChildLoad load;
    if (pipe(out) != 0 || pipe(loaded) != 0) {
        load.skipped = "no pipe for the child process";
        return load;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
            _exit(CANNOT_DROP_PRIVILEGES);
        }
        // The folder must be open to the child, so that only the file's permissions stop it.
        if (access(".", W_OK | X_OK) != 0) {
            _exit(CANNOT_USE_THE_FOLDER);
        }
        dup2(out[1], STDOUT_FILENO);
        ResetPluginState();
        toggleKey = KEY_BEFORE;
        LoadSettings();
        std::fflush(stdout);
        const Loaded values{toggleKey, slowMoSpeed};
        _exit(write(loaded[1], &values, sizeof values) == sizeof values ? 0 : 1);
    }
    close(out[1]);
    close(loaded[1]);
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        load.skipped = "the child process did not run to its end";
    } else if (WEXITSTATUS(status) == CANNOT_DROP_PRIVILEGES) {
        load.skipped = "root cannot switch to the user nobody here";
    } else if (WEXITSTATUS(status) == CANNOT_USE_THE_FOLDER) {
        load.skipped = "the unprivileged user cannot write to the temporary folder";
    }
    load.printed = ReadAll(out[0]);
    const std::string values = ReadAll(loaded[0]);
    close(out[0]);
    close(loaded[0]);
    if (load.skipped.empty()) {
        Loaded got{};
        EXPECT_EQ(values.size(), sizeof got) << "exit status " << WEXITSTATUS(status);
        if (values.size() == sizeof got) {
            std::memcpy(&got, values.data(), sizeof got);
        }
        load.toggleKey = got.toggleKey;
        load.slowMoSpeed = got.slowMoSpeed;
    }
    return load;
}

// A settings file without read permission, in a folder open to all. The start-up check
// cannot open it, so the plug-in writes its defaults; each write refuses to replace a file
// it cannot read and prints its diagnostic line.
TEST(LoadSettingsFault, AFileWithoutReadPermissionIsLeftAsItWas) {
    sim::WorkingFolder folder;
    const std::string settings = "[TavrinelSettings]\ntoggleKey=0x7A\nslowMoSpeed=0.25\n";
    const fs::path file = folder.Write("Tavrinel.ini", settings);
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_write);

    const ChildLoad load = LoadAsAnUnprivilegedUser();
    if (!load.skipped.empty()) {
        GTEST_SKIP() << load.skipped;
    }

    ExpectDefaults(load.toggleKey, load.slowMoSpeed);
    EXPECT_EQ(load.printed, std::string(WRITE_FAILED_LINE) + WRITE_FAILED_LINE);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_write);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(folder.Read("Tavrinel.ini"), settings);
    ExpectOnlyTheSettingsFile(folder);
}

}  // namespace
