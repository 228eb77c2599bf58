// Running tavrinel-sim as a user does, in a scratch folder of its own.
#pragma once

#include <string>

#include "support/CommandRunner.h"

// Standard output and standard error together.
using ToolRun = CommandRun;

// Runs "tavrinel-sim arguments" through the shell, in folder when one is given.
ToolRun RunTool(const std::string& arguments, const std::string& folder = "");
