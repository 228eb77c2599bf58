#include "game/GameFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "common/Text.h"
#include "common/Utf8.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Whether entry is a symbolic link or, on Windows, a junction or another reparse point,
// which the search below the game folder does not go through: it may lead anywhere, even
// back up. The Windows C++ library takes links for what they point to. On Windows, also an
// entry whose attributes cannot be read: the search passes it over.
bool IsLink(const fs::directory_entry& entry) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code ignored;
    return entry.is_symlink(ignored);
#endif
}

// The folders in folder that the search goes into, by name (UTF-8, byte by byte): none for a
// folder of more than MAX_FOLDER_ENTRIES entries, and no link.
std::vector<std::pair<std::string, fs::path>> SubfoldersOf(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::path>> subfolders;
    std::size_t entries = 0;
    std::error_code failure;
    for (fs::directory_iterator
             entry(folder, fs::directory_options::skip_permission_denied, failure),
         end;
         !failure && entry != end; entry.increment(failure)) {
        if (++entries > MAX_FOLDER_ENTRIES) {
            return {};
        }
        std::error_code ignored;
        if (entry->is_directory(ignored) && !IsLink(*entry)) {
            subfolders.emplace_back(common::Utf8FromPath(entry->path().filename()), entry->path());
        }
    }
    std::sort(subfolders.begin(), subfolders.end());
    return subfolders;
}

// For each of names, the folder below folder that holds a file of that name, as a player
// finds it from folder ("ScriptHookRDR2_v1.0\bin"); empty for none. Level by level, each in
// order of the folders above it and then by name, within the bounds of MAX_SEARCH_DEPTH,
// MAX_SEARCHED_FOLDERS and MAX_FOLDER_ENTRIES; it stops once each name is found.
std::vector<std::string> FindBelow(const fs::path& folder, const std::vector<const char*>& names) {
    std::vector<std::string> found(names.size());
    std::size_t missing = names.size();
    // The folders of one level: each as the report shows it, and its path.
    std::vector<std::pair<std::string, fs::path>> level = SubfoldersOf(folder);
    std::size_t searched = 0;
    for (int depth = 1; depth <= MAX_SEARCH_DEPTH && missing > 0 && !level.empty(); ++depth) {
        std::vector<std::pair<std::string, fs::path>> next;
        for (const auto& [shown, path] : level) {
            if (missing == 0 || ++searched > MAX_SEARCHED_FOLDERS) {
                return found;
            }
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (found[i].empty() && common::IsFile(path / names[i])) {
                    found[i] = shown;
                    --missing;
                }
            }
            // No more folders of the next level than the search can go into.
            if (depth < MAX_SEARCH_DEPTH && next.size() < MAX_SEARCHED_FOLDERS) {
                for (auto& [name, subfolder] : SubfoldersOf(path)) {
                    next.emplace_back(shown + "\\" + name, std::move(subfolder));
                }
                next.resize(std::min<std::size_t>(next.size(), MAX_SEARCHED_FOLDERS));
            }
        }
        level = std::move(next);
    }
    return found;
}

// The parts of a Windows program's headers that the checks below read. Offsets are from the
// start of the file (DOS header) or of the structure named.
constexpr std::size_t DOS_HEADER_SIZE = 64;
constexpr std::size_t DOS_PE_OFFSET = 0x3C;  // e_lfanew: where "PE\0\0" stands
constexpr std::string_view PE_SIGNATURE("PE\0\0", 4);
constexpr std::size_t FILE_HEADER_SIZE = 20;  // after the signature
constexpr std::size_t FILE_MACHINE = 0;
constexpr std::size_t FILE_SECTION_COUNT = 2;
constexpr std::size_t FILE_OPTIONAL_HEADER_SIZE = 16;
constexpr std::size_t FILE_CHARACTERISTICS = 18;
constexpr std::size_t SECTION_HEADER_SIZE = 40;
constexpr std::size_t SECTION_RAW_SIZE = 16;
constexpr std::size_t SECTION_RAW_POINTER = 20;
constexpr std::uint16_t MACHINE_X64 = 0x8664;
constexpr std::uint16_t MACHINE_I386 = 0x14C;
constexpr std::uint16_t CHARACTERISTIC_DLL = 0x2000;

// The byte-order mark some editors and browsers put first in UTF-8 text.
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

// The little-endian number of size bytes at offset in bytes.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Reads count bytes at offset of stream into bytes; false when the file ends before.
bool ReadAt(std::FILE* stream, std::uint64_t offset, std::size_t count, std::string& bytes) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) ||
        std::fseek(stream, static_cast<long>(offset), SEEK_SET) != 0) {
        return false;
    }
    bytes.assign(count, '\0');
    return std::fread(bytes.data(), 1, count, stream) == count;
}

// What the headers in stream, a file of size bytes, say; Dll64 when all checks pass. dll is
// set when the file header has the DLL characteristic.
Binary ReadHeaders(std::FILE* stream, std::uint64_t size, bool& dll) {
    std::string dos;
    if (!ReadAt(stream, 0, std::min<std::uint64_t>(size, DOS_HEADER_SIZE), dos)) {
        return Binary::Unreadable;
    }
    if (!dos.starts_with("MZ")) {
        std::string_view start = dos;
        if (start.starts_with(UTF8_MARK)) {
            start.remove_prefix(UTF8_MARK.size());
        }
        return common::TrimBlanks(start).starts_with('<') ? Binary::WebPage : Binary::NoProgram;
    }
    if (dos.size() < DOS_HEADER_SIZE) {
        return Binary::CutShort;
    }
    const std::uint64_t pe = LittleEndian(dos, DOS_PE_OFFSET, 4);
    std::string headers;
    if (!ReadAt(stream, pe, PE_SIGNATURE.size() + FILE_HEADER_SIZE, headers)) {
        return Binary::CutShort;
    }
    if (!headers.starts_with(PE_SIGNATURE)) {
        return Binary::NoProgram;  // a program for DOS alone, or "MZ" by chance
    }
    const std::string_view file = std::string_view(headers).substr(PE_SIGNATURE.size());
    const auto machine = static_cast<std::uint16_t>(LittleEndian(file, FILE_MACHINE, 2));
    dll = (LittleEndian(file, FILE_CHARACTERISTICS, 2) & CHARACTERISTIC_DLL) != 0;
    if (machine != MACHINE_X64) {
        return machine == MACHINE_I386 ? Binary::Machine32 : Binary::OtherMachine;
    }
    if (!dll) {
        return Binary::Program;
    }
    const std::size_t sections = LittleEndian(file, FILE_SECTION_COUNT, 2);
    const std::uint64_t table =
        pe + headers.size() + LittleEndian(file, FILE_OPTIONAL_HEADER_SIZE, 2);
    std::string section;
    std::uint64_t end = table + sections * SECTION_HEADER_SIZE;
    for (std::size_t i = 0; i < sections; ++i) {
        if (!ReadAt(stream, table + i * SECTION_HEADER_SIZE, SECTION_HEADER_SIZE, section)) {
            return Binary::CutShort;
        }
        const std::uint32_t rawSize = LittleEndian(section, SECTION_RAW_SIZE, 4);
        if (rawSize > 0) {
            end = std::max<std::uint64_t>(
                end, std::uint64_t{LittleEndian(section, SECTION_RAW_POINTER, 4)} + rawSize);
        }
    }
    return end > size ? Binary::CutShort : Binary::Dll64;
}

// InspectBinary, by path.
Binary Inspect(const fs::path& path, bool* dll) {
    std::error_code failure;
    const std::uintmax_t size = fs::file_size(path, failure);
    if (failure) {
        return Binary::Unreadable;
    }
    if (size == 0) {
        return Binary::Empty;
    }
    std::FILE* stream = common::OpenFile(path, "rb");
    if (stream == nullptr) {
        return Binary::Unreadable;
    }
    bool isDll = false;
    const Binary kind = ReadHeaders(stream, size, isDll);
    std::fclose(stream);
    if (dll != nullptr) {
        *dll = isDll;
    }
    return kind;
}

}  // namespace

Binary InspectBinary(const std::string& path, bool* dll) {
    return Inspect(common::PathFromUtf8(path), dll);
}

Surroundings LookAround(const fs::path& folder) {
    Surroundings around;
    around.gameFolder = common::IsFile(folder / GAME_PROGRAM_FILE);
    if (!around.gameFolder) {
        return around;
    }
    around.plugin = common::IsFile(folder / PLUGIN_FILE);
    if (around.plugin) {
        around.pluginKind = Inspect(folder / PLUGIN_FILE, nullptr);
    }
    around.scriptHost = common::IsFile(folder / SCRIPT_HOST_FILE);
    if (around.scriptHost) {
        around.scriptHostKind = Inspect(folder / SCRIPT_HOST_FILE, nullptr);
    }
    for (const char* loader : ASI_LOADER_FILES) {
        if (around.asiLoader.empty() && common::IsFile(folder / loader)) {
            around.asiLoader = loader;
            around.asiLoaderKind = Inspect(folder / loader, nullptr);
        }
    }
    // One search for all that is missing, each found where it is.
    std::vector<const char*> names;
    std::vector<std::string*> places;
    const auto lookFor = [&](bool there, const char* needed, std::string& place) {
        if (!there) {
            names.push_back(needed);
            places.push_back(&place);
        }
    };
    lookFor(around.plugin, PLUGIN_FILE, around.pluginSubfolder);
    lookFor(around.scriptHost, SCRIPT_HOST_FILE, around.scriptHostSubfolder);
    lookFor(!around.asiLoader.empty(), ASI_LOADER_IN_ARCHIVES, around.asiLoaderSubfolder);
    if (!names.empty()) {
        const std::vector<std::string> found = FindBelow(folder, names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            *places[i] = found[i];
        }
    }
    return around;
}

bool Loads(Binary kind) {
    return kind == Binary::Dll64 || kind == Binary::Unreadable;
}

bool InstallMistake(const Surroundings& around) {
    return around.gameFolder && !(around.plugin && Loads(around.pluginKind) && around.scriptHost &&
                                  Loads(around.scriptHostKind) && !around.asiLoader.empty() &&
                                  Loads(around.asiLoaderKind));
}

}  // namespace game
