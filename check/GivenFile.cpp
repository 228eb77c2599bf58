/*
 * Turns the path a player gives into the settings file it means, tells whether that file is
 * something other than settings text, and describes the folder around it. Paths come in and go out
 * as UTF-8 and are fs::path values in between. The functions share no state: each asks the file
 * system anew, so a file that appears or goes between two calls can change the answers. Errors of
 * the std::filesystem calls made here are caught in error codes and end in a plain answer: the
 * path unchanged, Settings, or an empty string. The facts on the game folder come from
 * game::LookAround, to which only textFile is added here.
 */
#include "check/GivenFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "check/SettingsCheck.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

namespace fs = std::filesystem;

// The folder a file at path lies in: the current folder for a bare name.
fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Files that are no settings text, known by their first bytes and by their extension.
struct Format {
    FileKind kind;
    std::string_view magic;  // empty: known by the extension alone
    const char* extension;
};
// The order matters: KindOfFile takes the first row that fits by magic or by extension. A file
// that starts with "Rar!\x1A\x07" but is named mods.zip is a ZipArchive, as the .zip row comes
// first.
constexpr Format FORMATS[] = {
    {FileKind::ZipArchive, std::string_view("PK\x03\x04", 4), ".zip"},
    {FileKind::SevenZipArchive, std::string_view("7z\xBC\xAF\x27\x1C", 6), ".7z"},
    {FileKind::RarArchive, std::string_view("Rar!\x1A\x07", 6), ".rar"},
    {FileKind::GzipArchive, std::string_view("\x1F\x8B", 2), ".gz"},
    {FileKind::Program, {}, ".exe"},
    {FileKind::Library, {}, ".dll"},
    {FileKind::Library, {}, ".asi"},
};

// The byte-order marks of UTF-16 text, little- and big-endian.
constexpr std::string_view UTF16_MARKS[] = {"\xFF\xFE", "\xFE\xFF"};

// Whether more than half of the bytes of the file in stream, of size bytes, whose first
// bytes are head, are NUL.
bool MostlyNul(std::FILE* stream, std::string_view head, std::uintmax_t size) {
    for (std::string_view mark : UTF16_MARKS) {
        if (head.starts_with(mark)) {
            return false;
        }
    }
    // The caller has already read head from the stream, so its NUL bytes are counted here and the
    // loop goes on after them.
    std::uintmax_t nul = std::count(head.begin(), head.end(), '\0');
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        nul += std::count(chunk, chunk + got, '\0');
    }
    // Exactly half is not enough: of 10 bytes, 5 NUL give 10 > 10, false, and 6 give 12 > 10,
    // true. An empty file gives 0 > 0 and stays Settings.
    return nul * 2 > size;
}

}  // namespace

bool HasSettingsFileName(const std::string& path) {
    return common::SameIgnoringCase(common::Utf8FromPath(common::PathFromUtf8(path).filename()),
                                    SETTINGS_FILE);
}

std::string SettingsFileAt(const std::string& path) {
    const fs::path given = common::PathFromUtf8(path);
    std::error_code ignored;
    if (!fs::is_directory(given, ignored) || HasSettingsFileName(path)) {
        return path;
    }
    return common::Utf8FromPath(given / SETTINGS_FILE);
}

FileKind KindOfFile(const std::string& path) {
    const fs::path file = common::PathFromUtf8(path);
    if (!common::IsFile(file)) {
        return FileKind::Settings;
    }
    const std::string name = common::Utf8FromPath(file.filename());
    // Decided by name before the file is opened, so a plug-in that cannot be read is still a
    // Plugin.
    if (common::SameIgnoringCase(name, PLUGIN_FILE)) {
        return FileKind::Plugin;
    }
    std::error_code failure;
    const std::uintmax_t size = fs::file_size(file, failure);
    std::FILE* stream = failure ? nullptr : common::OpenFile(file, "rb");
    if (stream == nullptr) {
        return FileKind::Settings;
    }
    char start[8];
    const std::string_view head(start, std::fread(start, 1, sizeof start, stream));
    FileKind kind = FileKind::Settings;
    bool dll = false;
    if (head.starts_with("MZ")) {
        // Only the DLL flag is used, not the returned verdict; where it stays false, the file
        // counts as a Program.
        game::InspectBinary(path, &dll);
        kind = dll ? FileKind::Library : FileKind::Program;
    }
    for (const Format& format : FORMATS) {
        const std::string_view extension = format.extension;
        const bool named =
            name.size() > extension.size() &&
            common::SameIgnoringCase(name.substr(name.size() - extension.size()), extension);
        // A kind once found is kept, so a file starting with "MZ" but named .zip stays a Program
        // or Library.
        if (kind == FileKind::Settings &&
            ((!format.magic.empty() && head.starts_with(format.magic)) || named)) {
            kind = format.kind;
        }
    }
    // The size is tested first, so that a larger file is not read to its end just to count bytes.
    if (kind == FileKind::Settings && size <= MAX_CHECKED_BYTES && MostlyNul(stream, head, size)) {
        kind = FileKind::NulBytes;
    }
    std::fclose(stream);
    return kind;
}

std::string SettingsFileAbove(const std::string& path) {
    const fs::path file = common::PathFromUtf8(path);
    const fs::path folder = FolderOf(file);
    std::error_code failure;
    // The absolute path serves only to recognise a root, which has no folder above it. The result
    // is built from folder instead, so a relative path stays relative: "Tavrinel.ini" gives folder
    // ".", then "..", then the file in "..".
    const fs::path whole = fs::absolute(folder, failure).lexically_normal();
    if (failure || !HasSettingsFileName(path) || common::IsFile(file) ||
        common::IsFile(folder / GAME_PROGRAM_FILE) || whole == whole.root_path()) {
        return "";
    }
    const fs::path above = (folder / "..").lexically_normal();
    return common::IsFile(above / GAME_PROGRAM_FILE) ? common::Utf8FromPath(above / SETTINGS_FILE)
                                                     : "";
}

Surroundings LookAround(const std::string& path, bool fileExists) {
    const fs::path file = common::PathFromUtf8(path);
    Surroundings around;
    // Assigns through the base type, which fills the inherited fields and leaves textFile empty.
    static_cast<game::Surroundings&>(around) = game::LookAround(FolderOf(file));
    const std::string name = common::Utf8FromPath(file.filename());
    if (fileExists &&
        common::SameIgnoringCase(name, std::string(SETTINGS_FILE) + HIDDEN_EXTENSION)) {
        around.textFile = name;
    }
    if (!fileExists && HasSettingsFileName(path)) {
        fs::path textFile = file;
        // Appends to the file name itself, giving "Tavrinel.ini.txt"; the / operator would name a
        // file inside a folder.
        textFile += HIDDEN_EXTENSION;
        if (common::IsFile(textFile)) {
            around.textFile = name + HIDDEN_EXTENSION;
        }
    }
    return around;
}

}  // namespace check
