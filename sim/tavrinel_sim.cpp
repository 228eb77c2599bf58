// tavrinel-sim: runs the plug-in on the simulated host, replays a scenario of key events
// and prints what the plug-in did to the game.
#include <cstdio>
#include <string>
#include <string_view>

#include "host/PluginEntry.h"
#include "sim/DefaultScenario.h"
#include "sim/Scenario.h"
#include "sim/SimHost.h"
#include "sim/Timeline.h"

namespace {

constexpr const char* USAGE =
    "Usage: tavrinel-sim [SCENARIO]\n"
    "\n"
    "Loads the Tavrinel plug-in into a simulated script host, replays the key events of\n"
    "SCENARIO on a virtual clock and prints a timeline of what the plug-in did to the game.\n"
    "Without SCENARIO it replays the built-in default scenario.\n";

// Loads the plug-in, replays the scenario's events and unloads the plug-in at its end.
std::vector<sim::HostCall> Replay(const sim::Scenario& scenario) {
    sim::SimHost host(scenario.host);
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    for (const sim::KeyEvent& event : scenario.events) {
        host.QueueKeyEvent(event);
    }
    host.RunUntil(scenario.lengthMs);
    host.Notify(PluginEntry, REASON_PROCESS_DETACH);
    return host.Calls();
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenarioPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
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
    if (!parsed) {
        std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
        return 1;
    }
    std::fputs(sim::FormatTimeline(scenario, Replay(scenario)).c_str(), stdout);
    return 0;
}
