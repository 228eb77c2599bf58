/*
 * Probes the folder around a settings path for a settings file with an extra extension, the game
 * program, the plug-in and the script host. LookAround gathers the answers in one Surroundings and
 * changes nothing on disk. A probe that fails counts as not found.
 */
#include "check/GameFolder.h"

#include <filesystem>
#include <system_error>

#include "common/Text.h"
#include "common/Utf8.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// The folder a file at path lies in: the current folder for a bare name.
fs::path FolderOf(const fs::path& path) {
    // A bare name has an empty parent path, which the directory iterator could not open.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The name of the first subfolder of folder, by name, that holds Tavrinel.asi; empty for none.
std::string SubfolderWithPlugin(const fs::path& folder) {
    std::string first;
    std::error_code failure;
    // Advancing with ++ could throw; increment reports through failure, which ends the loop with
    // the best name so far.
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        std::error_code ignored;
        if (!entry->is_directory(ignored) || !IsFile(entry->path() / PLUGIN_FILE)) {
            continue;
        }
        const std::string name = common::Utf8FromPath(entry->path().filename());
        // Directory order is unspecified, so the smallest name by bytes wins: "mods" over
        // "scripts", whichever comes first.
        if (first.empty() || name < first) {
            first = name;
        }
    }
    return first;
}

}  // namespace

bool HasSettingsFileName(const std::string& path) {
    return common::SameIgnoringCase(common::Utf8FromPath(common::PathFromUtf8(path).filename()),
                                    SETTINGS_FILE);
}

Surroundings LookAround(const std::string& path, bool fileExists) {
    Surroundings around;
    const fs::path file = common::PathFromUtf8(path);
    const fs::path folder = FolderOf(file);
    const std::string name = common::Utf8FromPath(file.filename());
    if (fileExists &&
        common::SameIgnoringCase(name, std::string(SETTINGS_FILE) + HIDDEN_EXTENSION)) {
        around.textFile = name;
    }
    // The path names the missing settings file itself, so the longer name is looked for on disk.
    if (!fileExists && HasSettingsFileName(path)) {
        fs::path textFile = file;
        textFile += HIDDEN_EXTENSION;
        if (IsFile(textFile)) {
            around.textFile = name + HIDDEN_EXTENSION;
        }
    }
    around.gameFolder = IsFile(folder / GAME_PROGRAM_FILE);
    // Outside a game folder, the plug-in and script host are not looked for; their fields keep
    // their initial values.
    if (!around.gameFolder) {
        return around;
    }
    around.plugin = IsFile(folder / PLUGIN_FILE);
    if (!around.plugin) {
        around.pluginSubfolder = SubfolderWithPlugin(folder);
    }
    around.scriptHost = IsFile(folder / SCRIPT_HOST_FILE);
    return around;
}

}  // namespace check
