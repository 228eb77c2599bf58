// What tavrinel-sim and the stand-in host's runner share around a run: the scenario to
// replay, the settings file the plug-in starts from, and the settings file it leaves.
#pragma once

#include <filesystem>
#include <string>

#include "sim/Scenario.h"
#include "sim/WorkingFolder.h"

namespace sim {

// Parses the scenario file at path, or the built-in default scenario when path is empty.
bool LoadScenarioOrDefault(const std::string& path, Scenario& scenario, std::string& error);

// Puts a copy of the settings file at source (absolute; empty for none) into folder as the
// plug-in's settings file and says so on standard output. False, with error set, when the
// file cannot be read; shownName is how the user named it.
bool StartSettings(const WorkingFolder& folder, const std::filesystem::path& source,
                   const std::string& shownName, std::string& error);

// Prints the settings file the plug-in left in folder, read in text mode, so that a file
// with the Windows line ends prints the same lines as one without.
void PrintSettingsAfterRun(const WorkingFolder& folder);

}  // namespace sim
