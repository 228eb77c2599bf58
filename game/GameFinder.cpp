/*
 * Gathers what three stores' records say into one Search, asking Steam, then Epic, then Rockstar.
 * Each store's step turns its records into folders and hands them to Candidate, which keeps a
 * folder only when the game's program is in it and no earlier record led to the same folder. The
 * order therefore matters: a copy that several stores lead to stays with the first of them. A
 * damaged record is noted and the search goes on to the next one. The free functions below do the
 * reading and comparing, and FindGames runs one Finder for one search.
 */
#include "game/GameFinder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "common/Text.h"
#include "common/Utf8.h"
#include "game/KeyValues.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_PROGRAM = "RDR2.exe";
// A record of exactly 16 MiB (16777216 bytes) is still read; one byte more and ReadRecord refuses
// it.
constexpr std::uintmax_t MAX_RECORD_BYTES = 16 * 1024 * 1024;

// Where the stores keep their records.
constexpr const char* STEAM_USER_KEY = "Software\\Valve\\Steam";
// WOW6432Node is where 64-bit Windows keeps what 32-bit programs write under SOFTWARE.
constexpr const char* STEAM_MACHINE_KEY = "SOFTWARE\\WOW6432Node\\Valve\\Steam";
constexpr const char* ROCKSTAR_KEY = "SOFTWARE\\WOW6432Node\\Rockstar Games\\Red Dead Redemption 2";
constexpr const char* UNINSTALL_KEY =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Red Dead Redemption 2";
// Steam's folders on Linux, below the home folder: the links Steam makes, its own folder, the
// Debian package's and Flatpak's.
constexpr const char* LINUX_STEAM_FOLDERS[] = {
    ".steam/steam", ".local/share/Steam", ".steam/debian-installation",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
constexpr const char* EPIC_MANIFESTS[] = {"Epic", "EpicGamesLauncher", "Data", "Manifests"};

// An error, such as a folder that may not be entered, counts as "no folder" instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Whether a numeric key of libraryfolders.vdf: the libraries' keys "0", "1", ...
bool IsNumber(std::string_view key) {
    // The test for an empty key is needed: find_first_not_of gives npos for empty text too, which
    // would make it a number.
    return !key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos;
}

// The text of a registry value written in quotes by some installers, without them.
std::string Unquoted(std::string_view text) {
    // Blanks go first, so that quotes with blanks around them still stand at the ends. The size of
    // at least 2 keeps a lone quote from counting as both the opening and the closing one.
    text = common::TrimBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

// Serves a single Run, which moves the result out of search_. It keeps only a reference to the
// Places, which must outlive it.
class Finder {
  public:
    explicit Finder(const Places& places) : places_(places) {}

    Search Run() {
        Steam();
        Epic();
        Rockstar();
        return std::move(search_);
    }

  private:
    // Noted whether or not anything is found there, so the list also tells a player where the
    // search came up empty.
    void Looked(Store store, std::string place) {
        search_.lookedIn.push_back({store, std::move(place)});
    }

    // A store's record, as ReadRecord reads it; one that is there but cannot be read is noted.
    bool Record(const fs::path& file, std::string& text) {
        if (ReadRecord(file, text)) {
            return true;
        }
        // ReadRecord fails alike for a missing file and for one it cannot read. Only the second is
        // worth reporting, as a store that is not installed has no record.
        if (IsFile(file)) {
            search_.unreadable.push_back(file);
        }
        return false;
    }

    // Counts the folder as a copy of the game where RDR2.exe is in it, and it is no copy
    // already found.
    void Candidate(const fs::path& folder, Store store, const fs::path& steamRoot = {}) {
        // An empty folder must be refused first: joined with the program's name it would be a
        // relative path, looked up in the current directory.
        if (folder.empty() || !IsFile(folder / GAME_PROGRAM)) {
            return;
        }
        // Compared by file identity, not by text, so a link or another spelling of the path adds
        // no second copy.
        for (const FoundGame& found : search_.games) {
            if (SameFolder(found.folder, folder)) {
                return;
            }
        }
        search_.games.push_back({folder.lexically_normal(), store, steamRoot});
    }

    void Steam() {
        std::vector<fs::path> roots;
        if (places_.registry) {
            Looked(Store::Steam, std::string("HKEY_CURRENT_USER\\") + STEAM_USER_KEY);
            Looked(Store::Steam, std::string("HKEY_LOCAL_MACHINE\\") + STEAM_MACHINE_KEY);
            if (auto path =
                    places_.registry(RegistryRoot::CurrentUser, STEAM_USER_KEY, "SteamPath")) {
                roots.push_back(common::PathFromUtf8(*path));
            }
            if (auto path = places_.registry(RegistryRoot::LocalMachine, STEAM_MACHINE_KEY,
                                             "InstallPath")) {
                roots.push_back(common::PathFromUtf8(*path));
            }
        }
        if (!places_.home.empty()) {
            for (const char* folder : LINUX_STEAM_FOLDERS) {
                roots.push_back(places_.home / folder);
                Looked(Store::Steam, common::Utf8FromPath(roots.back()));
            }
        }
        // Several of these paths may be links to one installation. Skipping a root already seen
        // keeps its libraries from being read again and its damaged records from being noted
        // twice.
        for (const fs::path& root : roots) {
            if (!IsFolder(root) || SteamAppsFolder(root).empty()) {
                continue;
            }
            bool known = false;
            for (const fs::path& seen : search_.steamRoots) {
                known = known || SameFolder(seen, root);
            }
            if (known) {
                continue;
            }
            search_.steamRoots.push_back(root);
            for (const fs::path& library : SteamLibraries(root, &search_.unreadable)) {
                SteamLibrary(library, root);
            }
        }
    }

    // The game in a Steam library, as its app manifest names its folder.
    void SteamLibrary(const fs::path& library, const fs::path& root) {
        const fs::path steamApps = SteamAppsFolder(library);
        const fs::path manifest = steamApps / (std::string("appmanifest_") + STEAM_APP_ID + ".acf");
        std::string text;
        // Without a steamapps folder the manifest's path is relative, so the empty test has to
        // come before Record.
        if (steamApps.empty() || !Record(manifest, text)) {
            return;
        }
        const auto entries = ParseKeyValues(text);
        const KeyValue* installDir =
            entries ? FindPath(*entries, {"AppState", "installdir"}) : nullptr;
        // Only text that does not parse is noted as unreadable; a manifest that parses but names
        // no folder is passed over silently.
        if (!entries) {
            search_.unreadable.push_back(manifest);
        }
        if (installDir == nullptr || installDir->block || installDir->value.empty()) {
            return;
        }
        // "Red Dead Redemption 2" passes, while "../Other" has a parent path and is refused. "."
        // and ".." have none, hence their own tests. An absolute name would replace the library's
        // path altogether when joined to it.
        const fs::path name = common::PathFromUtf8(installDir->value);
        // A folder of the library's own, not a path that leads out of it.
        if (name.has_root_path() || name.has_parent_path() || name == "." || name == "..") {
            return;
        }
        Candidate(steamApps / "common" / name, Store::Steam, root);
    }

    void Epic() {
        if (places_.programData.empty()) {
            return;
        }
        fs::path manifests = places_.programData;
        for (const char* folder : EPIC_MANIFESTS) {
            manifests /= folder;
        }
        Looked(Store::Epic, common::Utf8FromPath(manifests));
        std::error_code failure;
        std::vector<fs::path> items;
        // A missing manifests folder sets failure at once and the loop does not run. A failure
        // midway ends it, and the items gathered until then are still used.
        for (fs::directory_iterator entry(manifests, failure), end; !failure && entry != end;
             entry.increment(failure)) {
            const std::string extension = common::Utf8FromPath(entry->path().extension());
            if (common::SameIgnoringCase(extension, ".item")) {
                items.push_back(entry->path());
            }
        }
        // Directory order is unspecified; sorting gives the same order of results on each run.
        std::sort(items.begin(), items.end());
        for (const fs::path& item : items) {
            std::string text;
            if (!Record(item, text)) {
                continue;
            }
            // With exceptions turned off, malformed text yields a discarded value, which the next
            // test catches.
            const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
            if (manifest.is_discarded() || !manifest.is_object()) {
                search_.unreadable.push_back(item);
                continue;
            }
            const auto incomplete = manifest.find("bIsIncompleteInstall");
            // Only a true boolean skips the manifest; a flag that is absent or of another type
            // counts as installed.
            if (incomplete != manifest.end() && incomplete->is_boolean() &&
                incomplete->get<bool>()) {
                continue;
            }
            const auto location = manifest.find("InstallLocation");
            if (location != manifest.end() && location->is_string()) {
                // Manifests of other games get this far too; Candidate drops them, as their
                // folders lack the game's program.
                Candidate(common::PathFromUtf8(location->get<std::string>()), Store::Epic);
            }
        }
    }

    void Rockstar() {
        if (!places_.registry) {
            return;
        }
        Looked(Store::Rockstar, std::string("HKEY_LOCAL_MACHINE\\") + ROCKSTAR_KEY);
        Looked(Store::Rockstar, std::string("HKEY_LOCAL_MACHINE\\") + UNINSTALL_KEY);
        std::optional<std::string> folder =
            places_.registry(RegistryRoot::LocalMachine, ROCKSTAR_KEY, "InstallFolder");
        // Tested after unquoting, so a value of nothing but a pair of quotes counts as no folder.
        if (folder && !Unquoted(*folder).empty()) {
            Candidate(common::PathFromUtf8(Unquoted(*folder)), Store::Rockstar);
        }
        // Asked even when the first key gave a folder, since that one may be out of date; the same
        // folder twice is dropped by Candidate.
        folder = places_.registry(RegistryRoot::LocalMachine, UNINSTALL_KEY, "InstallLocation");
        if (folder && !Unquoted(*folder).empty()) {
            Candidate(common::PathFromUtf8(Unquoted(*folder)), Store::Rockstar);
        }
    }

    const Places& places_;
    Search search_;
};

}  // namespace

const char* StoreName(Store store) {
    switch (store) {
        case Store::Steam:
            return "Steam";
        case Store::Epic:
            return "Epic Games Launcher";
        case Store::Rockstar:
            return "Rockstar Games Launcher";
    }
    return "";
}

bool ReadRecord(const fs::path& file, std::string& text) {
    std::error_code failure;
    const std::uintmax_t size = fs::file_size(file, failure);
    if (failure || size > MAX_RECORD_BYTES) {
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return false;
    }
    // Replaces what text held. The returns above leave it as it was, so callers must go by the
    // result and not by the text.
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code failure;
    const bool same = fs::equivalent(a, b, failure);
    // A path that does not exist equals nothing, not even itself, so a library on an absent drive
    // can be listed twice by SteamLibraries.
    return !failure && same;
}

fs::path SteamAppsFolder(const fs::path& library) {
    // The two spellings are different folders where file names are case-sensitive; the lower-case
    // one wins if both are there.
    for (const char* name : {"steamapps", "SteamApps"}) {
        if (IsFolder(library / name)) {
            return library / name;
        }
    }
    return {};
}

std::vector<fs::path> SteamLibraries(const fs::path& root, std::vector<fs::path>* unreadable) {
    std::vector<fs::path> libraries = {root};
    const fs::path steamApps = SteamAppsFolder(root);
    const fs::path list = steamApps / "libraryfolders.vdf";
    std::string text;
    // No list at all is no damage: root alone is returned and nothing is noted.
    if (steamApps.empty() || !IsFile(list)) {
        return libraries;
    }
    const auto entries = ReadRecord(list, text) ? ParseKeyValues(text) : std::nullopt;
    const KeyValue* folders = entries ? Find(*entries, "libraryfolders") : nullptr;
    // Null here stands for a failed read, a failed parse or a missing "libraryfolders" entry; all
    // three are noted the same way.
    if (folders == nullptr || !folders->block) {
        if (unreadable != nullptr) {
            unreadable->push_back(list);
        }
        return libraries;
    }
    for (const KeyValue& entry : folders->children) {
        if (!IsNumber(entry.key)) {
            continue;  // TimeNextStatsReport, ContentStatsID and the like
        }
        // In the old form the entry "1" holds the path as its own value; in the new form "1" is a
        // block and the path is its child's value.
        const KeyValue* path = entry.block ? Find(entry.children, "path") : &entry;
        if (path == nullptr || path->block || path->value.empty()) {
            continue;
        }
        const fs::path library = common::PathFromUtf8(path->value);
        // The list starts with root, so an entry that names root again is dropped here.
        bool known = false;
        for (const fs::path& seen : libraries) {
            known = known || SameFolder(seen, library);
        }
        if (!known) {
            libraries.push_back(library);
        }
    }
    return libraries;
}

Search FindGames(const Places& places) {
    return Finder(places).Run();
}

}  // namespace game
