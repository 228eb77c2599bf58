// What lies around a checked settings file. A player's "nothing happens" is most often an
// install mistake, and a settings file made in Notepad is often named Tavrinel.ini.txt,
// which Explorer shows as Tavrinel.ini: the checker looks at the file's folder for both.
// It only looks; it changes nothing.
#pragma once

#include <string>

namespace check {

// The files that make a folder the game folder and let Tavrinel run in it.
inline constexpr const char* GAME_PROGRAM_FILE = "RDR2.exe";
inline constexpr const char* PLUGIN_FILE = "Tavrinel.asi";
inline constexpr const char* SCRIPT_HOST_FILE = "ScriptHookRDR2.dll";

// The extension Notepad adds, which Explorer hides by default.
inline constexpr const char* HIDDEN_EXTENSION = ".txt";

struct Surroundings {
    bool gameFolder = false;      // the folder holds RDR2.exe
    bool plugin = false;          // Tavrinel.asi is beside it
    std::string pluginSubfolder;  // without: the first subfolder, by name, that holds one
    bool scriptHost = false;      // ScriptHookRDR2.dll is beside it
    // The name of a settings file with ".txt" at its end, which the plug-in does not read:
    // the checked file itself, or, when a missing Tavrinel.ini is checked, the file beside it.
    std::string textFile;
};

// Looks at the folder of the settings file at path (UTF-8), which exists or not.
Surroundings LookAround(const std::string& path, bool fileExists);

// Whether the file at path (UTF-8) has the settings file's name, as Windows compares names:
// without regard to case.
bool HasSettingsFileName(const std::string& path);

}  // namespace check
