// tavrinel-sim: runs the plug-in on the simulated host, replays a scenario of key events
// and prints what the plug-in did to the game; or runs it in real time on the keys typed
// into the terminal.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "host/PluginEntry.h"
#include "sim/DefaultScenario.h"
#include "sim/Interactive.h"
#include "sim/Plot.h"
#include "sim/Scenario.h"
#include "sim/SimHost.h"
#include "sim/Timeline.h"

namespace {

constexpr const char* USAGE =
    "Usage: tavrinel-sim [--plot FILE.svg] [SCENARIO]\n"
    "       tavrinel-sim --interactive\n"
    "\n"
    "Loads the Tavrinel plug-in into a simulated script host, replays the key events of\n"
    "SCENARIO on a virtual clock and prints a timeline of what the plug-in did to the game.\n"
    "Without SCENARIO it replays the built-in default scenario.\n"
    "\n"
    "  --plot FILE.svg  also draws the time scale over the replay into FILE.svg\n"
    "  --interactive    runs the plug-in in real time on the keys typed into the terminal\n"
    "                   (letters, digits, space, Enter, Escape, F1-F12, arrows) and shows\n"
    "                   its state on a status line; Ctrl+Q or Ctrl+C quits\n";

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
    std::string plotPath;
    bool interactive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--interactive") {
            interactive = true;
            continue;
        }
        if (arg == "--plot") {
            if (i + 1 >= argc || !plotPath.empty()) {
                std::fprintf(stderr, "tavrinel-sim: --plot takes one file name\n\n%s", USAGE);
                return 2;
            }
            plotPath = argv[++i];
            continue;
        }
        if (arg.starts_with("-") || !scenarioPath.empty()) {
            std::fprintf(stderr, "tavrinel-sim: unexpected argument \"%s\"\n\n%s", argv[i], USAGE);
            return 2;
        }
        scenarioPath = arg;
    }
    if (interactive) {
        if (!scenarioPath.empty() || !plotPath.empty()) {
            std::fprintf(stderr, "tavrinel-sim: --interactive takes no scenario and no plot\n\n%s",
                         USAGE);
            return 2;
        }
        return sim::RunInteractive({});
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
    const std::vector<sim::HostCall> calls = Replay(scenario);
    std::fputs(sim::FormatTimeline(scenario, calls).c_str(), stdout);
    if (!plotPath.empty()) {
        std::ofstream plot(plotPath, std::ios::binary);
        plot << sim::PlotTimeScale(scenario, calls);
        plot.close();
        if (!plot) {
            std::fprintf(stderr, "tavrinel-sim: %s: cannot write the plot\n", plotPath.c_str());
            return 1;
        }
    }
    return 0;
}
