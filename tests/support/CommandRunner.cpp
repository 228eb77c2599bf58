/*
 * Reads a shell command's output through a pipe until it ends, then collects the exit status.
 */
#include "support/CommandRunner.h"

#include <sys/wait.h>

#include <cstdio>

CommandRun RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    CommandRun run{-1, ""};
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A command killed by a signal has no exit status and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
