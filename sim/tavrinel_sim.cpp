// tavrinel-sim: runs the plug-in on the simulated host, replays a scenario of key events
// and prints what the plug-in did to the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "host/PluginEntry.h"
#include "sim/DefaultScenario.h"
#include "sim/Scenario.h"
#include "sim/SimHost.h"
#include "sim/Timeline.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

namespace {

constexpr const char* USAGE =
    "Usage: tavrinel-sim [--settings FILE] [SCENARIO]\n"
    "\n"
    "Loads the Tavrinel plug-in into a simulated script host, replays the key events of\n"
    "SCENARIO on a virtual clock and prints a timeline of what the plug-in did to the game.\n"
    "Without SCENARIO it replays the built-in default scenario.\n"
    "\n"
    "The plug-in runs in a fresh, empty working folder, where it creates Tavrinel.ini with\n"
    "its defaults. With --settings it starts from a copy of FILE instead (FILE itself is\n"
    "never changed). The settings file is printed after the run.\n";

// Loads the plug-in, replays the scenario's events and unloads the plug-in at its end.
std::vector<sim::HostCall> Replay(const sim::Scenario& scenario) {
    sim::SimHost host(scenario.host);
    // Attaching comes before the first event is queued, and all events are queued before the clock
    // runs.
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    for (const sim::KeyEvent& event : scenario.events) {
        host.QueueKeyEvent(event);
    }
    host.RunUntil(scenario.lengthMs);
    // Detaching comes before the log is taken, so calls logged while the plug-in unloads are in
    // the timeline too. The log is returned by value, since host ends with this function.
    host.Notify(PluginEntry, REASON_PROCESS_DETACH);
    return host.Calls();
}

}  // namespace

// Returns 0 after a run or the help text, 1 when the scenario or the settings file cannot be used,
// and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string scenarioPath;
    std::string settingsPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // As the last argument, "--settings" has no file to take, so it falls through to the test
        // below and is reported as unexpected. When it is given twice, the later file wins.
        if (arg == "--settings" && i + 1 < argc) {
            settingsPath = argv[++i];
            continue;
        }
        // Refuses unknown options and a second scenario.
        if (arg.starts_with("-") || !scenarioPath.empty()) {
            std::fprintf(stderr, "tavrinel-sim: unexpected argument \"%s\"\n\n%s", argv[i], USAGE);
            return 2;
        }
        scenarioPath = arg;
    }

    sim::Scenario scenario;
    std::string error;
    const bool parsed =
        scenarioPath.empty()
            ? sim::ParseScenario(sim::DEFAULT_SCENARIO_TEXT,
                                 std::string(sim::DEFAULT_SCENARIO_NAME), scenario, error)
            : sim::LoadScenarioFile(scenarioPath, scenario, error);
    // The scenario is read before the working folder is entered, so its path may be relative and a
    // failure here creates no folder.
    if (!parsed) {
        std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
        return 1;
    }

    // Paths given relative to where the tool was started are resolved before leaving it.
    std::error_code fault;
    const std::filesystem::path settingsSource =
        settingsPath.empty() ? std::filesystem::path() : std::filesystem::absolute(settingsPath);
    // From here until main returns, this folder is the current directory. The returns below run
    // its destructor, which goes back to the previous directory and removes the folder.
    sim::WorkingFolder folder;
    // With fault passed in, both calls report failure by returning false instead of throwing. The
    // first test keeps a directory or a missing path from reaching copy_file.
    if (!settingsSource.empty() &&
        (!std::filesystem::is_regular_file(settingsSource, fault) ||
         !std::filesystem::copy_file(settingsSource, folder.Path() / SETTINGS_FILE, fault))) {
        std::fprintf(stderr, "tavrinel-sim: %s: cannot read the settings file\n",
                     settingsPath.c_str());
        return 1;
    }
    if (settingsSource.empty()) {
        std::printf("Starting in a fresh working folder without %s.\n", SETTINGS_FILE);
    } else {
        std::printf("Starting in a fresh working folder with a copy of %s as %s.\n",
                    settingsPath.c_str(), SETTINGS_FILE);
    }
    // The whole replay runs while this argument is evaluated, so the settings file looked for
    // below is the one the plug-in left behind.
    std::fputs(sim::FormatTimeline(scenario, Replay(scenario)).c_str(), stdout);
    if (folder.Exists(SETTINGS_FILE)) {
        std::printf("\n%s after the run:\n%s", SETTINGS_FILE, folder.Read(SETTINGS_FILE).c_str());
    } else {
        std::printf("\nNo %s after the run.\n", SETTINGS_FILE);
    }
    return 0;
}
