// The game folder's check: whether the folder holds the game, and whether Tavrinel.asi, the
// script host and an ASI loader are in it, or in a folder below it where an archive was
// unpacked. A player's "nothing happens" is most often an install mistake. It only looks; it
// changes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

// The files that make a folder the game folder and let Tavrinel run in it.
inline constexpr const char* GAME_PROGRAM_FILE = "RDR2.exe";
inline constexpr const char* PLUGIN_FILE = "Tavrinel.asi";
inline constexpr const char* SCRIPT_HOST_FILE = "ScriptHookRDR2.dll";

// The names an ASI loader, the DLL that loads .asi plug-ins into the game at its start, takes
// in the game folder: without one, no .asi plug-in starts. Script Hook RDR2's archive brings
// dinput8.dll. The others are names that Ultimate ASI Loader's documentation lists for
// 64-bit games, under which players install it instead. Only names such loaders are
// documented under: another mod's DLL of the same name would hide a missing loader.
inline constexpr std::array<const char*, 5> ASI_LOADER_FILES = {
    "dinput8.dll", "dsound.dll", "version.dll", "winmm.dll", "winhttp.dll"};

// What the headers of a file that should be Tavrinel.asi, a 64-bit Windows DLL, say it is.
enum class Binary {
    Dll64,         // a 64-bit Windows DLL, its headers and its sections' data whole
    Empty,         // no bytes at all
    WebPage,       // text starting with "<": a web page saved under the DLL's name
    NoProgram,     // no "MZ" at its start: no Windows program or DLL at all
    CutShort,      // its headers or its sections' data run past its end
    Machine32,     // made for 32-bit Windows (machine 0x14C)
    OtherMachine,  // made for another processor (machine neither 0x8664 nor 0x14C)
    Program,       // a Windows program: its headers lack the DLL characteristic
    Unreadable,    // it cannot be opened or read
};

// Reads the headers of the file at path (UTF-8), only as far as they go: the DOS header's
// "MZ" and e_lfanew, the "PE\0\0" signature there, the file header's machine and
// characteristics, and the section table, whose sections' raw data must lie in the file.
// Where dll is given, it is set when the file header has the DLL characteristic.
Binary InspectBinary(const std::string& path, bool* dll = nullptr);

// How far the checker looks below the game folder for a file Tavrinel needs that is not in
// it: archives unpack into a folder of their own, at times in a folder of the same name
// ("ScriptHookRDR2_v1.0\ScriptHookRDR2_v1.0\bin"), but the game's own folders and other mods'
// can be large trees, which the search must not wander through. It looks in folders this
// many levels deep and in this many folders at most, goes no further below a folder of more
// entries than this (a game's data folder, not an unpacked archive), and never through a
// symbolic link or a junction.
inline constexpr int MAX_SEARCH_DEPTH = 3;
inline constexpr std::size_t MAX_SEARCHED_FOLDERS = 200;
inline constexpr std::size_t MAX_FOLDER_ENTRIES = 1000;

// The ASI loader the search below the game folder looks for: the one Script Hook RDR2's
// archive brings. The other names of ASI_LOADER_FILES are common names of other programs'
// DLLs too, which Windows would load into the game if one were moved beside it.
inline constexpr const char* ASI_LOADER_IN_ARCHIVES = "dinput8.dll";

// What a folder holds of what Tavrinel needs to run in the game.
struct Surroundings {
    bool gameFolder = false;                // the folder holds RDR2.exe
    bool plugin = false;                    // Tavrinel.asi is beside it
    Binary pluginKind = Binary::Dll64;      // with plugin: what its headers say
    bool scriptHost = false;                // ScriptHookRDR2.dll is beside it
    Binary scriptHostKind = Binary::Dll64;  // with scriptHost: what its headers say
    std::string asiLoader;  // the first of ASI_LOADER_FILES beside it; empty for none
    Binary asiLoaderKind = Binary::Dll64;  // with asiLoader: what its headers say
    // For each of the three that is not beside RDR2.exe: the folder below the game folder
    // that holds one (for the ASI loader, ASI_LOADER_IN_ARCHIVES), empty for none. The
    // nearest wins, then the first by name, level by level within the bounds above. It is
    // given as a player finds it from the game folder: relative, with backslashes, as Windows
    // shows paths, on every system ("ScriptHookRDR2_v1.0\bin").
    std::string pluginSubfolder;
    std::string scriptHostSubfolder;
    std::string asiLoaderSubfolder;
};

// Looks at folder, the game folder or not.
Surroundings LookAround(const std::filesystem::path& folder);

// Whether Windows can load a DLL of kind into the game, as far as its headers tell: also one
// this check cannot read.
bool Loads(Binary kind);

// Whether the game folder around lacks something Tavrinel needs to run, or holds one of them
// (Tavrinel.asi, the script host, the ASI loader) that Windows cannot load: a mistake the
// player must fix.
bool InstallMistake(const Surroundings& around);

}  // namespace game
