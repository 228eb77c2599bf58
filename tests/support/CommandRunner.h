// Running a program as a user does, through the shell, and collecting what it printed.
#pragma once

#include <string>

struct CommandRun {
    int status;       // exit status; -1 when the program did not exit normally
    std::string out;  // what the command wrote to standard output (and wherever it sent
                      // standard error, e.g. with "2>&1")
};

// Runs command through the shell (popen) and waits for it.
CommandRun RunCommand(const std::string& command);
