// Running tavrinel-sim as a user does, in a scratch folder of its own.
#pragma once

#include <filesystem>
#include <string>

struct ToolRun {
    int status;       // exit status; -1 when it did not exit normally
    std::string out;  // standard output and standard error together
};

// Runs "tavrinel-sim arguments" through the shell, in folder when one is given.
ToolRun RunTool(const std::string& arguments, const std::string& folder = "");
