// The places on this machine where the game stores keep their records, and the registry they
// write to on Windows: the seam that the finder reads through, which tests point at a folder
// tree of their own and a table of registry values.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game {

// The registry's two roots the stores write under.
enum class RegistryRoot { CurrentUser, LocalMachine };

// A string value of the registry (REG_SZ or REG_EXPAND_SZ) as UTF-8: the key under root, with
// backslashes ("SOFTWARE\\Valve\\Steam"), and the value's name; nothing where the key or the
// value is missing or is no string.
using RegistryReader = std::function<std::optional<std::string>(
    RegistryRoot root, const std::string& key, const std::string& name)>;

struct Places {
    // The user's home folder, where Steam lives on Linux: empty on Windows, where Steam is
    // found through the registry.
    std::filesystem::path home;
    // Windows's ProgramData folder, where the Epic Games Launcher keeps its manifests: empty
    // where there is none.
    std::filesystem::path programData;
    // Empty where there is no registry.
    RegistryReader registry;
    // Whether the game runs under Proton, Steam's Windows layer for Linux, which loads an ASI
    // loader only where the launch options name it (see LaunchOptions.h).
    bool proton = false;
};

// This machine's places: on Windows ProgramData and the real registry; elsewhere $HOME, and
// no registry.
Places SystemPlaces();

// The folder of this program's own file (UTF-8 path), where the release was unpacked; empty
// when the system does not say.
std::filesystem::path ProgramFolder();

// Whether standard input is a terminal (a console on Windows) that a question can be asked
// on.
bool InputIsTerminal();

}  // namespace game
