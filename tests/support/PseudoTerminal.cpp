/*
 * Runs a program under a pseudo-terminal and gathers its output while a test types to it. Start
 * opens both ends and forks; Type feeds the master, and both waits go through ReadScreen, which
 * adds to screen. They keep reading because a program whose output nobody takes blocks once the
 * terminal's buffer is full. Stop and WaitForExit share exited_, so that a child already waited
 * for is not signalled again.
 */
#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

void PseudoTerminal::Start(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment, unsigned short columns) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    const std::string slaveName = ptsname(master_);
    slave_ = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    // Size and modes are handled before the fork: the program finds the right width at its first
    // query, and modesBefore cannot hold changes it made.
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    ioctl(slave_, TIOCSWINSZ, &size);
    tcgetattr(slave_, &modesBefore);

    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view inherited(*variable);
        // The name keeps its '=', so a given "TERM=dumb" replaces TERM but leaves TERMINFO
        // inherited.
        const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : environment) {
            replaced = replaced || given.starts_with(name);
        }
        if (!replaced) {
            variables.emplace_back(inherited);
        }
    }
    // These pointers refer into the strings of variables, which must not grow or change from here
    // until execve.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    child_ = fork();
    if (child_ == 0) {
        // The child: a session of its own with the slave as its controlling terminal.
        setsid();
        const int terminal = open(slaveName.c_str(), O_RDWR);
        ioctl(terminal, TIOCSCTTY, 0);
        dup2(terminal, STDIN_FILENO);
        dup2(terminal, STDOUT_FILENO);
        dup2(terminal, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit keeps the forked copy from running the test
        // program's exit handlers or flushing its buffers.
        _exit(127);
    }
}

void PseudoTerminal::Stop() {
    // child_ is -1 until a fork succeeds, and kill with -1 would signal every process the user may
    // signal.
    if (child_ > 0 && !exited_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        exited_ = true;
    }
    if (slave_ >= 0) {
        close(slave_);
        slave_ = -1;
    }
    if (master_ >= 0) {
        close(master_);
        master_ = -1;
    }
}

void PseudoTerminal::Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

termios PseudoTerminal::SlaveModes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}

bool PseudoTerminal::WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ReadScreen(20);
    }
    return true;
}

int PseudoTerminal::WaitForExit() {
    const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            exited_ = true;
            // Output written just before the exit may still be queued, so it is drained without
            // waiting.
            while (ReadScreen(0)) {
            }
            return status;
        }
        ReadScreen(20);
    }
    return -1;
}

bool PseudoTerminal::ReadScreen(int timeoutMs) {
    pollfd output{master_, POLLIN, 0};
    if (poll(&output, 1, timeoutMs) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    screen.append(buffer, static_cast<std::size_t>(got));
    return true;
}
