/*
 * Finds out whether Steam's launch options make Wine prefer the game folder's ASI loader, and
 * builds the line to paste where they don't. CheckLaunchOptions settles on a Steam installation,
 * takes its newest localconfig.vdf and reads the options through GameLaunchOptions.
 * OverridesLoader then judges them and WithLoaderOverride rewrites them; both take the assignment
 * apart with OverrideAssignment and Entries and compare names with DllName, so they agree on what
 * counts as naming the loader.
 */
#include "game/LaunchOptions.h"

#include <system_error>

#include "check/Report.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "game/GameWords.h"
#include "game/KeyValues.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view VARIABLE = "WINEDLLOVERRIDES=";
constexpr std::string_view COMMAND = "%command%";
// The ASI loader's name that Script Hook RDR2's archive brings.
constexpr const char* ARCHIVE_LOADER = "dinput8.dll";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A DLL's name as Wine's overrides name it: without ".dll", in lower case.
std::string DllName(std::string_view name) {
    // Both sides of a comparison go through here, so " DInput8.DLL" and "dinput8" come out equal.
    // A name that is nothing but ".dll" keeps its text.
    name = common::TrimBlanks(name);
    if (name.size() > 4 && common::SameIgnoringCase(name.substr(name.size() - 4), ".dll")) {
        name.remove_suffix(4);
    }
    std::string lower(name);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// An assignment of WINEDLLOVERRIDES in launch options: where it starts and ends, and its value
// without quotes.
struct Assignment {
    // Offsets into the very text given to OverrideAssignment, from the variable's first letter to
    // just past the value. They fit no other copy, such as one trimmed afterwards.
    std::size_t start = 0;
    std::size_t end = 0;
    std::string value;
};

// The last assignment that stands before %command% (the one Wine sees); nothing for none.
std::optional<Assignment> OverrideAssignment(std::string_view options) {
    const std::size_t command = options.find(COMMAND);
    if (command == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<Assignment> last;
    for (std::size_t at = options.find(VARIABLE); at != std::string_view::npos && at < command;
         at = options.find(VARIABLE, at + 1)) {
        if (at > 0 && !IsBlank(options[at - 1])) {
            continue;  // part of another word
        }
        Assignment assignment{at, at + VARIABLE.size(), ""};
        // A reference, so the loop below moves the end stored in the assignment as it reads the
        // value.
        std::size_t& end = assignment.end;
        // The value: words and quoted parts up to a blank outside quotes.
        char quote = '\0';
        // Quotes are dropped from the value but counted in the range. From
        // WINEDLLOVERRIDES="dinput8=n,b" %command% the value is dinput8=n,b and the end lies on
        // the blank after the closing quote. The other kind of quote inside a quoted part stays as
        // text.
        while (end < options.size() && (quote != '\0' || !IsBlank(options[end]))) {
            const char c = options[end++];
            if (quote == '\0' && (c == '"' || c == '\'')) {
                quote = c;
            } else if (c == quote) {
                quote = '\0';
            } else {
                assignment.value += c;
            }
        }
        last = assignment;
    }
    return last;
}

// The entries of an override value ("dinput8=n,b;winmm=n"), each the DLLs' names and the mode.
struct Entry {
    std::vector<std::string> names;
    std::string mode;
};

// For example, "dinput8,winmm=n;dxgi=" gives the names dinput8 and winmm with mode n, then dxgi
// with an empty mode. An item without an equals sign also gets an empty mode, and one without
// names, as between two semicolons, is dropped. Names and modes keep their blanks, so callers trim
// them.
std::vector<Entry> Entries(std::string_view value) {
    std::vector<Entry> entries;
    while (!value.empty()) {
        const std::size_t semicolon = value.find(';');
        std::string_view item = value.substr(0, semicolon);
        value = semicolon == std::string_view::npos ? "" : value.substr(semicolon + 1);
        const std::size_t equals = item.find('=');
        Entry entry;
        entry.mode = equals == std::string_view::npos ? "" : item.substr(equals + 1);
        std::string_view names = item.substr(0, equals);
        while (!names.empty()) {
            const std::size_t comma = names.find(',');
            entry.names.push_back(std::string(names.substr(0, comma)));
            names = comma == std::string_view::npos ? "" : names.substr(comma + 1);
        }
        if (!entry.names.empty()) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace

bool OverridesLoader(std::string_view options, std::string_view loader) {
    const std::optional<Assignment> assignment = OverrideAssignment(options);
    if (!assignment) {
        return false;
    }
    // Wine takes the last entry that names a DLL.
    bool native = false;
    for (const Entry& entry : Entries(assignment->value)) {
        for (const std::string& name : entry.names) {
            if (DllName(name) == DllName(loader)) {
                const std::string_view mode = common::TrimBlanks(entry.mode);
                // Each match overwrites the one before: "dinput8=n,b;dinput8=b" ends as false.
                // Modes such as "n" and "n,b" count as native first, while "b,n" and an empty mode
                // don't.
                native = mode.starts_with('n');
            }
        }
    }
    return native;
}

std::string WithLoaderOverride(std::string_view options, std::string_view loader) {
    // Trimmed before the assignment is looked for, because its offsets are used below to cut this
    // same view.
    options = common::TrimBlanks(options);
    const std::string wanted = DllName(loader) + "=n,b";
    const std::optional<Assignment> assignment = OverrideAssignment(options);
    if (assignment) {
        // The player's other overrides kept, the loader's own replaced.
        std::string value;
        // For the loader dinput8.dll, the value "dinput8,winmm=b" becomes "winmm=b;dinput8=n,b":
        // winmm keeps its mode, and an entry that named only the loader disappears. The loader's
        // own entry goes last, the place that wins.
        for (Entry& entry : Entries(assignment->value)) {
            std::erase_if(entry.names, [&](const std::string& name) {
                return DllName(name) == DllName(loader);
            });
            if (entry.names.empty()) {
                continue;
            }
            std::string names;
            for (const std::string& name : entry.names) {
                names += (names.empty() ? "" : ",") + name;
            }
            value += names + "=" + entry.mode + ";";
        }
        // Only the assignment's range is replaced; the text before and after it is copied
        // unchanged. The quotes keep a value with blanks in one piece when it is read again.
        return std::string(options.substr(0, assignment->start)) + std::string(VARIABLE) + "\"" +
               value + wanted + "\"" + std::string(options.substr(assignment->end));
    }
    const std::string variable = std::string(VARIABLE) + "\"" + wanted + "\"";
    if (options.find(COMMAND) != std::string_view::npos) {
        // At the very front the variable is sure to stand before %command%, whatever else the
        // options hold.
        return variable + " " + std::string(options);
    }
    // Without %command%, Steam passes the options to the game: they go after it.
    return variable + " " + std::string(COMMAND) +
           (options.empty() ? "" : " " + std::string(options));
}

fs::path NewestLocalConfig(const fs::path& root) {
    fs::path newest;
    fs::file_time_type newestTime;
    std::error_code failure;
    // Without a userdata folder the iterator sets failure, the loop doesn't run and the result is
    // empty. An error on the way ends the search with the newest file found so far.
    for (fs::directory_iterator user(root / "userdata", failure), end; !failure && user != end;
         user.increment(failure)) {
        const fs::path file = user->path() / "config" / "localconfig.vdf";
        // Kept apart from failure, so a user folder without this file is passed over and doesn't
        // end the loop.
        std::error_code missing;
        const fs::file_time_type time = fs::last_write_time(file, missing);
        if (!missing && fs::is_regular_file(file, missing) &&
            (newest.empty() || time > newestTime)) {
            newest = file;
            newestTime = time;
        }
    }
    return newest;
}

std::optional<std::string> GameLaunchOptions(const fs::path& localConfig) {
    std::string text;
    if (!ReadRecord(localConfig, text)) {
        return std::nullopt;
    }
    const auto entries = ParseKeyValues(text);
    if (!entries) {
        return std::nullopt;
    }
    const KeyValue* options = FindPath(*entries, {"UserLocalConfigStore", "Software", "Valve",
                                                  "Steam", "apps", STEAM_APP_ID, "LaunchOptions"});
    // Missing options and a block of that name both count as empty options, unlike the failures
    // above, which return nothing. The pointer leads into entries, so the text is copied out
    // before they go.
    return options == nullptr || options->block ? std::string() : options->value;
}

LaunchCheck CheckLaunchOptions(const FoundGame& target, const std::vector<fs::path>& steamRoots,
                               std::string loader) {
    LaunchCheck check;
    // A folder of a Steam library: <library>/steamapps/common/<game>.
    const fs::path commonFolder = target.folder.lexically_normal().parent_path();
    const fs::path steamApps = commonFolder.parent_path();
    const bool inLibrary =
        common::SameIgnoringCase(common::Utf8FromPath(commonFolder.filename()), "common") &&
        common::SameIgnoringCase(common::Utf8FromPath(steamApps.filename()), "steamapps");
    // The installation found along with the game comes first; the folder's place in a library is
    // used only where the finder gave none.
    fs::path root = target.steamRoot;
    if (root.empty() && inLibrary) {
        // The Steam installation whose library list names this library; else the first.
        const fs::path library = steamApps.parent_path();
        for (const fs::path& candidate : steamRoots) {
            for (const fs::path& listed : SteamLibraries(candidate)) {
                // The test for an empty root keeps the first installation that lists the library,
                // even if a later one lists it too.
                if (root.empty() && SameFolder(listed, library)) {
                    root = candidate;
                }
            }
        }
        if (root.empty() && !steamRoots.empty()) {
            root = steamRoots.front();
        }
    }
    // A folder inside a library goes on even without a known installation: the options then count
    // as empty and the player still gets a line to paste.
    if (root.empty() && !inLibrary) {
        return check;
    }
    check.applies = true;
    if (loader.empty()) {
        loader = ARCHIVE_LOADER;
    }
    const fs::path localConfig = root.empty() ? fs::path() : NewestLocalConfig(root);
    // A missing, unreadable or damaged file is treated like empty options, so the check then tells
    // the player that they are missing.
    const std::string options =
        localConfig.empty() ? "" : GameLaunchOptions(localConfig).value_or("");
    const GameBlank named{"loader", loader};
    check.fine = OverridesLoader(options, loader);
    if (check.fine) {
        check.text =
            check::Wrapped(0, Say(GameWords::LaunchOptionsFine, {named})) + "    " + options + "\n";
    } else if (common::TrimBlanks(options).empty()) {
        // The options are added outside Wrapped, here and in the other branches, so that a long
        // line isn't broken and can be pasted whole.
        check.text = check::Wrapped(0, Say(GameWords::LaunchOptionsMissing, {named})) + "    " +
                     WithLoaderOverride(options, loader) + "\n";
    } else {
        check.text = check::Wrapped(0, Say(GameWords::LaunchOptionsWrong, {named})) + "    " +
                     options + "\n" + check::Wrapped(0, Say(GameWords::LaunchOptionsPaste)) +
                     "    " + WithLoaderOverride(options, loader) + "\n";
    }
    // Added to each of the three outcomes, but only where a file was found to name.
    if (!localConfig.empty()) {
        check.text += check::Wrapped(0, Say(GameWords::LaunchOptionsWhere)) + "    " +
                      common::Utf8FromPath(localConfig) + "\n";
    }
    return check;
}

}  // namespace game
