// tavrinel-runner: the stand-in script host as a program. Loads the real plug-in DLL with
// LoadLibrary in a fresh working folder, runs its script on a fiber and delivers keyboard
// events on the host's virtual clock, unloads it with FreeLibrary, and prints what
// tavrinel-sim prints for the same scenario and settings. Its arguments are read as Unicode
// and its messages written as UTF-8 (common/Utf8.h), so that a game folder named in any
// script works whatever the system's code page.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Utf8.h"
#include "sim/RunSetup.h"
#include "sim/Scenario.h"
#include "sim/Timeline.h"
#include "sim/WorkingFolder.h"
#include "sim/windows/StandInHost.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE =
    "Usage: tavrinel-runner [--plugin DLL] [--settings FILE] [SCENARIO]\n"
    "\n"
    "Loads the Tavrinel plug-in DLL into the stand-in script host (this program and its\n"
    "ScriptHookRDR2.dll) with LoadLibrary, replays the key events of SCENARIO on a virtual\n"
    "clock, unloads the plug-in with FreeLibrary and prints a timeline of what it did to the\n"
    "game. Without SCENARIO it replays the built-in default scenario.\n"
    "\n"
    "The plug-in runs in a fresh, empty working folder, where it creates Tavrinel.ini with\n"
    "its defaults. With --settings it starts from a copy of FILE instead (FILE itself is\n"
    "never changed). The settings file is printed after the run.\n"
    "\n"
    "  --plugin DLL  the plug-in to load (default: Tavrinel.asi beside this program)\n";

// Every file name in UTF-8.
struct Options {
    std::string scenarioPath;  // empty: the default scenario
    std::string settingsPath;  // empty: start without a settings file
    std::string plugin;        // empty: Tavrinel.asi beside this program
};

// Writes "tavrinel-runner: message" as a line on standard error.
void Complain(const std::string& message) {
    common::WriteUtf8(stderr, "tavrinel-runner: " + message + "\n");
}

// Reads the arguments (argv[0] first). Returns 0 when they are good, else the exit status to
// end with (-1: success).
int ParseArguments(const std::vector<std::string>& arguments, Options& options) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool valueFollows = i + 1 < arguments.size();
        if (arg == "-h" || arg == "--help") {
            common::WriteUtf8(stdout, USAGE);
            return -1;
        }
        if (arg == "--plugin" && valueFollows) {
            options.plugin = arguments[++i];
            continue;
        }
        if (arg == "--settings" && valueFollows) {
            options.settingsPath = arguments[++i];
            continue;
        }
        if (arg.starts_with("-") || !options.scenarioPath.empty()) {
            Complain("unexpected argument \"" + arg + "\"\n\n" + USAGE);
            return 2;
        }
        options.scenarioPath = arg;
    }
    return 0;
}

fs::path ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path();
}

// The plug-in must have registered one script and one keyboard handler on load and, on
// unload, unregistered that script's module and that same handler. Returns what went
// wrong, empty when nothing did.
std::string CheckRegistrations(const std::vector<sim::HostCall>& calls, HMODULE plugin) {
    using Kind = sim::HostCall::Kind;
    int scripts = 0;
    int handlers = 0;
    KeyboardHandler handler = nullptr;
    bool scriptGone = false;
    bool handlerGone = false;
    for (const sim::HostCall& call : calls) {
        switch (call.kind) {
            case Kind::ScriptRegister:
                ++scripts;
                if (call.module != plugin) {
                    return "the script was registered for another module";
                }
                break;
            case Kind::KeyboardHandlerRegister:
                ++handlers;
                handler = call.handler;
                break;
            case Kind::ScriptUnregister:
                scriptGone = call.module == plugin;
                break;
            case Kind::KeyboardHandlerUnregister:
                handlerGone = handler != nullptr && call.handler == handler;
                break;
            default:
                break;
        }
    }
    if (scripts != 1 || handlers != 1) {
        return "loading registered " + std::to_string(scripts) + " scripts and " +
               std::to_string(handlers) + " keyboard handlers, not one of each";
    }
    if (!scriptGone || !handlerGone) {
        return "unloading did not unregister the plug-in's script and the same keyboard handler";
    }
    return "";
}

// Loads the plug-in in the current folder, replays the scenario and unloads the plug-in.
// Prints the timeline; returns the exit status.
int Replay(const sim::Scenario& scenario, const fs::path& pluginPath) {
    StandInHostStart(&scenario.host);
    const std::string shownPath = common::Utf8FromPath(pluginPath);
    const HMODULE plugin = LoadLibraryW(pluginPath.c_str());
    if (plugin == nullptr) {
        Complain("cannot load " + shownPath + " (error " + std::to_string(GetLastError()) + ")");
        StandInHostStop();
        return 1;
    }
    if (!StandInHostBindClock(plugin)) {
        Complain(shownPath +
                 " does not import GetTickCount from KERNEL32.dll, so its time cannot follow "
                 "the host's clock");
        FreeLibrary(plugin);
        StandInHostStop();
        return 1;
    }
    for (const sim::KeyEvent& event : scenario.events) {
        StandInHostQueueKeyEvent(&event);
    }
    StandInHostRunUntil(scenario.lengthMs);
    FreeLibrary(plugin);

    const std::vector<sim::HostCall>& calls = *StandInHostCalls();
    common::WriteUtf8(stdout, sim::FormatTimeline(scenario, calls));
    const std::string fault = CheckRegistrations(calls, plugin);
    StandInHostStop();
    if (!fault.empty()) {
        Complain(fault);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The timeline's bytes must equal tavrinel-sim's: no carriage returns added to line ends.
    _setmode(_fileno(stdout), _O_BINARY);

    Options options;
    if (const int status = ParseArguments(common::Utf8Arguments(argc, argv), options);
        status != 0) {
        return status < 0 ? 0 : status;
    }

    // Everything given relative to the starting folder is resolved before leaving it.
    sim::Scenario scenario;
    if (std::string error; !sim::LoadScenarioOrDefault(options.scenarioPath, scenario, error)) {
        Complain(error);
        return 1;
    }
    std::error_code ignored;
    const fs::path plugin =
        fs::absolute(options.plugin.empty() ? ProgramFolder() / "Tavrinel.asi"
                                            : common::PathFromUtf8(options.plugin),
                     ignored);
    const fs::path settingsSource =
        options.settingsPath.empty()
            ? fs::path()
            : fs::absolute(common::PathFromUtf8(options.settingsPath), ignored);

    sim::WorkingFolder folder;
    if (std::string error;
        !sim::StartSettings(folder, settingsSource, options.settingsPath, error)) {
        Complain(error);
        return 1;
    }
    const int status = Replay(scenario, plugin);
    if (status == 0) {
        sim::PrintSettingsAfterRun(folder);
    }
    return status;
}
