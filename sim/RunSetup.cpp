#include "sim/RunSetup.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "sim/DefaultScenario.h"
#include "toggle/SettingsLoading.h"

namespace sim {

bool LoadScenarioOrDefault(const std::string& path, Scenario& scenario, std::string& error) {
    if (path.empty()) {
        return ParseScenario(DEFAULT_SCENARIO_TEXT, std::string(DEFAULT_SCENARIO_NAME), scenario,
                             error);
    }
    return LoadScenarioFile(path, scenario, error);
}

bool StartSettings(const WorkingFolder& folder, const std::filesystem::path& source,
                   const std::string& shownName, std::string& error) {
    if (source.empty()) {
        std::printf("Starting in a fresh working folder without %s.\n", SETTINGS_FILE);
        return true;
    }
    std::error_code fault;
    if (!std::filesystem::is_regular_file(source, fault) ||
        !std::filesystem::copy_file(source, folder.Path() / SETTINGS_FILE, fault)) {
        error = shownName + ": cannot read the settings file";
        return false;
    }
    std::printf("Starting in a fresh working folder with a copy of %s as %s.\n", shownName.c_str(),
                SETTINGS_FILE);
    return true;
}

void PrintSettingsAfterRun(const WorkingFolder& folder) {
    if (!folder.Exists(SETTINGS_FILE)) {
        std::printf("\nNo %s after the run.\n", SETTINGS_FILE);
        return;
    }
    std::ifstream file(folder.Path() / SETTINGS_FILE);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::printf("\n%s after the run:\n%s", SETTINGS_FILE, text.c_str());
}

}  // namespace sim
