// What the player gave the checker, and what lies around it. A settings file made in Notepad
// is often named Tavrinel.ini.txt, which Explorer shows as Tavrinel.ini: the checker looks
// beside the file for it, and at the game folder the file lies in (game/GameFolder.h).
// Players also drop the game folder, the game itself, the plug-in or the release archive on
// the checker instead of the settings file. It only looks; it changes nothing.
#pragma once

#include <filesystem>
#include <string>

#include "game/GameFolder.h"

namespace check {

using game::ASI_LOADER_FILES;
using game::ASI_LOADER_IN_ARCHIVES;
using game::Binary;
using game::GAME_PROGRAM_FILE;
using game::InstallMistake;
using game::PLUGIN_FILE;
using game::SCRIPT_HOST_FILE;

// The extension Notepad adds, which Explorer hides by default.
inline constexpr const char* HIDDEN_EXTENSION = ".txt";

// The game folder around a settings file, and a settings file beside it that the plug-in
// does not read.
struct Surroundings : game::Surroundings {
    // The name of a settings file with ".txt" at its end, which the plug-in does not read:
    // the checked file itself, or, when a missing Tavrinel.ini is checked, the file beside it.
    std::string textFile;
};

// Looks at the folder of the settings file at path (UTF-8), which exists or not.
Surroundings LookAround(const std::string& path, bool fileExists);

// Whether the file at path (UTF-8) has the settings file's name, as Windows compares names:
// without regard to case.
bool HasSettingsFileName(const std::string& path);

// The file a path given to the checker names (UTF-8): for a folder, as when the game folder
// is dropped on the checker, Tavrinel.ini in it; else the path itself. A folder that has the
// settings file's own name stays as it is: that is a folder where the file should be.
std::string SettingsFileAt(const std::string& path);

// The settings file the checker means when the one at path (UTF-8) is missing and its folder,
// no game folder, lies in one: the game folder's, as when the release is unpacked inside the
// game folder ("Red Dead Redemption 2\Tavrinel-1.1.0-win64") and the checker started there.
// Given as path is, relative or not (UTF-8); empty when that is not so.
std::string SettingsFileAbove(const std::string& path);

// What a file given to the checker holds, when it is no settings text.
enum class FileKind {
    Settings,  // text, or anything else the settings check reads as the plug-in would
    Plugin,    // a file named Tavrinel.asi, whatever it holds
    Program,   // "MZ" and no DLL characteristic, or a name ending in .exe
    Library,   // "MZ" and the DLL characteristic, or a name ending in .dll or .asi
    ZipArchive,
    SevenZipArchive,
    RarArchive,
    GzipArchive,
    // More than half of its bytes are NUL, as a crash or a broken copy leaves a file, and it
    // does not start with a UTF-16 byte-order mark. UTF-16 text without one has NUL bytes in
    // at most half its bytes (one in each two-byte English letter); a settings file with a
    // few NUL bytes is a settings file with a mistake.
    NulBytes,
};

// What the file at path (UTF-8) holds: an archive by its first bytes or its extension, a
// program or DLL by its first bytes or its extension, then the NUL bytes (counted in files
// up to MAX_CHECKED_BYTES long). Settings for anything that cannot be read: the settings
// check says why.
FileKind KindOfFile(const std::string& path);

}  // namespace check
