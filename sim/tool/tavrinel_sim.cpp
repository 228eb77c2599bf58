// tavrinel-sim: runs the plug-in on the simulated host, replays a scenario of key events
// and prints what the plug-in did to the game; or runs it in real time on the keys typed
// into the terminal.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "common/Terminal.h"
#include "entry/PluginEntry.h"
#include "sim/RunSetup.h"
#include "sim/Scenario.h"
#include "sim/SimHost.h"
#include "sim/Timeline.h"
#include "sim/WorkingFolder.h"
#include "sim/tool/Interactive.h"
#include "sim/tool/LoadedSettings.h"
#include "sim/tool/Plot.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace {

constexpr const char* USAGE =
    "Usage: tavrinel-sim [--settings FILE] [--plot FILE.svg] [SCENARIO]\n"
    "       tavrinel-sim [--settings FILE] --interactive\n"
    "\n"
    "Loads the Tavrinel plug-in into a simulated script host, replays the key events of\n"
    "SCENARIO on a virtual clock and prints a timeline of what the plug-in did to the game.\n"
    "Without SCENARIO it replays the built-in default scenario.\n"
    "\n"
    "  --settings FILE  the plug-in starts from a copy of FILE as its Tavrinel.ini, which\n"
    "                   it reads as on Windows (CRLF line ends, a Ctrl-Z ends the text)\n"
    "  --plot FILE.svg  also draws the time scale over the replay into FILE.svg\n"
    "  --interactive    runs the plug-in in real time on the keys typed into the terminal\n"
    "                   (letters, digits, space, Enter, Escape, F1-F12, arrows) and shows\n"
    "                   its state on a status line; Ctrl+Q or Ctrl+C quits\n"
    "\n"
    "The plug-in runs in a fresh, empty working folder, where it creates Tavrinel.ini with\n"
    "its defaults. With --settings it starts from a copy of FILE instead (FILE itself is\n"
    "never changed). Before the timeline a line says which toggle key and slow speed it\n"
    "loaded; the settings file is printed after the run.\n";

struct Options {
    std::string scenarioPath;
    std::string settingsPath;
    std::string plotPath;
    bool interactive = false;
};

// What a replay gives: the host's log and the settings the plug-in loaded.
struct ReplayResult {
    std::vector<sim::HostCall> calls;
    std::uint32_t toggleKey = 0;
    float slowMoSpeed = 0;
};

// Loads the plug-in, replays the scenario's events and unloads the plug-in at its end.
ReplayResult Replay(const sim::Scenario& scenario) {
    sim::SimHost host(scenario.host);
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    for (const sim::KeyEvent& event : scenario.events) {
        host.QueueKeyEvent(event);
    }
    host.RunUntil(scenario.lengthMs);
    // The script loaded its settings on the first frame, the one at 0 ms, which every replay
    // runs, and never changes them afterwards.
    const std::uint32_t loadedKey = toggleKey;
    const float loadedSpeed = slowMoSpeed;
    host.Notify(PluginEntry, REASON_PROCESS_DETACH);
    return {host.Calls(), loadedKey, loadedSpeed};
}

// Reads the command line into options. On a fault prints why with the usage and returns
// false with status set; also false, status 0, after printing the help.
bool ReadArguments(int argc, char** argv, Options& options, int& status) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            status = 0;
            return false;
        }
        if (arg == "--interactive") {
            options.interactive = true;
            continue;
        }
        if (arg == "--settings" || arg == "--plot") {
            std::string& path = arg == "--settings" ? options.settingsPath : options.plotPath;
            if (i + 1 >= argc || !path.empty()) {
                std::fprintf(stderr, "tavrinel-sim: %s takes one file name\n\n%s", argv[i], USAGE);
                status = 2;
                return false;
            }
            path = argv[++i];
            continue;
        }
        if (arg.starts_with("-") || !options.scenarioPath.empty()) {
            std::fprintf(stderr, "tavrinel-sim: unexpected argument \"%s\"\n\n%s", argv[i], USAGE);
            status = 2;
            return false;
        }
        options.scenarioPath = arg;
    }
    if (options.interactive && (!options.scenarioPath.empty() || !options.plotPath.empty())) {
        std::fprintf(stderr, "tavrinel-sim: --interactive takes no scenario and no plot\n\n%s",
                     USAGE);
        status = 2;
        return false;
    }
    return true;
}

// Replays the scenario, prints its timeline and draws the plot when one was asked for.
int RunReplay(const sim::Scenario& scenario, const std::filesystem::path& plotPath,
              const std::string& plotName) {
    const ReplayResult replay = Replay(scenario);
    std::fputs(sim::FormatLoadedSettings(replay.toggleKey, replay.slowMoSpeed).c_str(), stdout);
    std::fputs(sim::FormatTimeline(scenario, replay.calls).c_str(), stdout);
    if (!plotPath.empty()) {
        std::ofstream plot(plotPath, std::ios::binary);
        plot << sim::PlotTimeScale(scenario, replay.calls);
        plot.close();
        if (!plot) {
            std::fprintf(stderr, "tavrinel-sim: %s: cannot write the plot\n", plotName.c_str());
            return 1;
        }
    }
    return 0;
}

int Run(const Options& options) {
    sim::Scenario scenario;
    if (options.interactive) {
        // Nothing is prepared for a run that cannot happen here.
        if (const std::string problem = sim::TerminalProblem(); !problem.empty()) {
            std::fprintf(stderr, "tavrinel-sim: %s\n", problem.c_str());
            return 1;
        }
    } else if (std::string error;
               !sim::LoadScenarioOrDefault(options.scenarioPath, scenario, error)) {
        std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
        return 1;
    }

    // Paths given relative to where the tool was started are resolved before leaving it.
    const auto absolute = [](const std::string& path) {
        return path.empty() ? std::filesystem::path() : std::filesystem::absolute(path);
    };
    const std::filesystem::path settingsSource = absolute(options.settingsPath);
    const std::filesystem::path plotPath = absolute(options.plotPath);
    sim::WorkingFolder folder;
    if (std::string error;
        !sim::StartSettings(folder, settingsSource, options.settingsPath, error)) {
        std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
        return 1;
    }
    std::fflush(stdout);
    const int status = options.interactive ? sim::RunInteractive({})
                                           : RunReplay(scenario, plotPath, options.plotPath);
    sim::PrintSettingsAfterRun(folder);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int status = 0;
    if (!ReadArguments(argc, argv, options, status)) {
        return status;
    }
    status = Run(options);
    // A termination signal that stopped the interactive mode ends the tool as it would have
    // without it, now that the terminal and the working folder are put back.
    common::RaisePendingStopSignal();
    return status;
}
