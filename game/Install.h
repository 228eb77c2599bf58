// --install and --uninstall: puts the Tavrinel.asi of the unpacked release into the game
// folder that the stores' records name (or the player names), or takes it out again, then
// says what the game folder still lacks. Only a Tavrinel plug-in is ever written or removed;
// Tavrinel.ini is never written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "check/Report.h"
#include "game/GameFinder.h"
#include "game/Places.h"

namespace game {

// What the game folder's commands need of the machine, which tests give as a stand-in.
struct Machine {
    Places places;
    // The folder of this program's own file, where the release was unpacked.
    std::filesystem::path programFolder;
    // Where there are several copies of the game: shows the list (text that ends by asking)
    // and returns the index of the one the player chooses, nothing for none. Empty where no
    // one can be asked (standard input is no terminal).
    std::function<std::optional<std::size_t>(const std::string& list, std::size_t count)> choose;
};

// The machine this program runs on, asking on its terminal.
Machine ThisMachine();

// The name of the file under which the install keeps a Tavrinel.asi it replaces: in
// folder, Tavrinel.asi.bak, else Tavrinel.asi.1.bak and so on; none ends in .asi, which the
// ASI loader would load. Empty when every such name is taken.
std::filesystem::path FreeBackupName(const std::filesystem::path& folder);

// Whether the file at path is a Tavrinel plug-in: a 64-bit Windows DLL whose version
// resource names it Tavrinel.asi. Otherwise fault says what it is, in the words of the game
// folder's check ("is empty", ...).
bool IsTavrinelPlugin(const std::filesystem::path& path, std::string& fault);

// The game folder is FOLDER; else, where the release was unpacked in the game folder or in a
// folder inside it, that game folder; else the one copy the stores' records name, or the one
// the player chooses of several.
// --install [FOLDER]: STATUS_NO_FINDINGS installed (or the same already there) and nothing
// missing; STATUS_FINDINGS installed and something missing; STATUS_CANNOT_CHECK nothing
// installed.
check::CheckRun InstallCommand(const std::optional<std::string>& folder, const Machine& machine);

// --uninstall [FOLDER]: STATUS_NO_FINDINGS removed, or none there; STATUS_CANNOT_CHECK not
// removed.
check::CheckRun UninstallCommand(const std::optional<std::string>& folder, const Machine& machine);

}  // namespace game
