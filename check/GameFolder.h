// What lies around a checked settings file, and what a file given in its place is. A
// player's "nothing happens" is most often an install mistake, and a settings file made in
// Notepad is often named Tavrinel.ini.txt, which Explorer shows as Tavrinel.ini: the checker
// looks at the file's folder for both. Players also drop the game folder, the game itself,
// the plug-in or the release archive on the checker instead of the settings file. It only
// looks; it changes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace check {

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

// The extension Notepad adds, which Explorer hides by default.
inline constexpr const char* HIDDEN_EXTENSION = ".txt";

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
Binary InspectBinary(const std::string& path);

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

struct Surroundings {
    bool gameFolder = false;            // the folder holds RDR2.exe
    bool plugin = false;                // Tavrinel.asi is beside it
    Binary pluginKind = Binary::Dll64;  // with plugin: what its headers say
    bool scriptHost = false;            // ScriptHookRDR2.dll is beside it
    std::string asiLoader;              // the first of ASI_LOADER_FILES beside it; empty for none
    // For each of the three that is not beside RDR2.exe: the folder below the game folder
    // that holds one (for the ASI loader, ASI_LOADER_IN_ARCHIVES), empty for none. The
    // nearest wins, then the first by name, level by level within the bounds above. It is
    // given as a player finds it from the game folder: relative, with backslashes, as Windows
    // shows paths, on every system ("ScriptHookRDR2_v1.0\bin").
    std::string pluginSubfolder;
    std::string scriptHostSubfolder;
    std::string asiLoaderSubfolder;
    // The name of a settings file with ".txt" at its end, which the plug-in does not read:
    // the checked file itself, or, when a missing Tavrinel.ini is checked, the file beside it.
    std::string textFile;
};

// Looks at the folder of the settings file at path (UTF-8), which exists or not.
Surroundings LookAround(const std::string& path, bool fileExists);

// Whether the game folder around lacks something Tavrinel needs to run, or holds a
// Tavrinel.asi that Windows cannot load: a mistake the player must fix.
bool InstallMistake(const Surroundings& around);

// Whether the file at path (UTF-8) has the settings file's name, as Windows compares names:
// without regard to case.
bool HasSettingsFileName(const std::string& path);

// The file a path given to the checker names (UTF-8): for a folder, as when the game folder
// is dropped on the checker, Tavrinel.ini in it; else the path itself. A folder that has the
// settings file's own name stays as it is: that is a folder where the file should be.
std::string SettingsFileAt(const std::string& path);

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
