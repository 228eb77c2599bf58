// Finds every installed copy of the game on this machine from the game stores' own records:
// Steam's libraries, the Epic Games Launcher's manifests and the Rockstar Games Launcher's
// registry values. A record that is missing, unreadable, cut off or malformed is passed over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/Places.h"

namespace game {

// The game's app id on Steam.
inline constexpr const char* STEAM_APP_ID = "1174180";

enum class Store { Steam, Epic, Rockstar };

// The store's name as a player knows it.
const char* StoreName(Store store);

struct FoundGame {
    std::filesystem::path folder;  // the game folder, with RDR2.exe in it
    Store store;
    // For a copy in a Steam library: the Steam installation whose records name the library.
    std::filesystem::path steamRoot;
};

// A place the search looked in, for the player's "looked in" list.
struct LookedIn {
    Store store;
    std::string place;  // a folder (UTF-8) or a registry key with its root
};

struct Search {
    // Each copy once, however many records lead to it: in the order of the stores above, and
    // within Steam of its installations and libraries.
    std::vector<FoundGame> games;
    std::vector<LookedIn> lookedIn;
    // The Steam installations found, each once.
    std::vector<std::filesystem::path> steamRoots;
    // The stores' records that are there but could not be read: cut off, damaged, unreadable
    // or too large. A copy of the game that only they lead to is not found.
    std::vector<std::filesystem::path> unreadable;
};

Search FindGames(const Places& places);

// The folders of the Steam libraries that the Steam installation at root lists in its
// libraryfolders.vdf, root itself first, in either of the file's forms: the old one, whose
// numeric keys hold a library's path, and the new one, whose numeric keys hold a block with
// "path". Only root for a file that is missing or malformed; where given, unreadable gets the
// file's path when it is there but cannot be read as such a list.
std::vector<std::filesystem::path> SteamLibraries(
    const std::filesystem::path& root, std::vector<std::filesystem::path>* unreadable = nullptr);

// The steamapps folder of a Steam installation or library, which older Steam wrote as
// SteamApps; empty where neither is.
std::filesystem::path SteamAppsFolder(const std::filesystem::path& library);

// The text of a store's record, at most a few megabytes of it: nothing for a file that is
// missing, unreadable, or larger (no record of a store is).
bool ReadRecord(const std::filesystem::path& file, std::string& text);

// Whether the two paths name one folder (by the system's file identity, through links).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace game
