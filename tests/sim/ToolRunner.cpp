/*
 * Builds the shell line; after a failed cd, the && keeps the tool from starting.
 */
#include "sim/ToolRunner.h"

ToolRun RunTool(const std::string& arguments, const std::string& folder) {
    return RunCommand((folder.empty() ? "" : "cd '" + folder + "' && ") + TAVRINEL_SIM_PATH + " " +
                      arguments + " 2>&1");
}
