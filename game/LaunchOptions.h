// Steam's launch options for the game on Linux and the Steam Deck. The game runs there under
// Proton, Wine's build for Steam, which prefers its own built-in DLLs: an ASI loader named
// dinput8.dll (or version.dll, ...) in the game folder is loaded only when the launch options
// set WINEDLLOVERRIDES to load that DLL "native" (the game folder's) first. The options are
// read from the localconfig.vdf of the Steam user whose file changed last; Steam's files are
// never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameFinder.h"

namespace game {

// Whether launch options set WINEDLLOVERRIDES, before %command% (where Steam takes it as the
// game's environment), so that Wine loads the DLL named loader ("dinput8.dll") native first.
bool OverridesLoader(std::string_view options, std::string_view loader);

// The launch options to paste: options with WINEDLLOVERRIDES loading loader native first,
// everything else the player wrote kept (an override of other DLLs, options for the game).
std::string WithLoaderOverride(std::string_view options, std::string_view loader);

// The localconfig.vdf of the Steam installation at root that changed last, among its users'
// (userdata/<id>/config/localconfig.vdf); empty for none.
std::filesystem::path NewestLocalConfig(const std::filesystem::path& root);

// The game's launch options in that file (the entry LaunchOptions of the app 1174180 under
// UserLocalConfigStore > Software > Valve > Steam > apps); empty for none, nothing for a file
// that cannot be read or is damaged.
std::optional<std::string> GameLaunchOptions(const std::filesystem::path& localConfig);

struct LaunchCheck {
    bool applies = false;  // the game folder lies in a Steam library
    bool fine = false;     // the options load the loader
    std::string text;      // what to tell the player
};

// The check of the launch options for the game at target, with loader the ASI loader in its
// folder (the name the archive brings, dinput8.dll, where there is none). steamRoots are the
// Steam installations found, for a folder that the player named.
LaunchCheck CheckLaunchOptions(const FoundGame& target,
                               const std::vector<std::filesystem::path>& steamRoots,
                               std::string loader);

}  // namespace game
