#include "game/Install.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>
#include <vector>

#include "check/Platform.h"
#include "check/Rewrite.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "game/GameFolder.h"
#include "game/GameWords.h"
#include "game/LaunchOptions.h"
#include "toggle/SettingsLoading.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using check::CheckRun;
using check::STATUS_CANNOT_CHECK;
using check::STATUS_FINDINGS;
using check::STATUS_NO_FINDINGS;

// Backups: Tavrinel.asi.bak, then Tavrinel.asi.1.bak up to this number.
constexpr int MAX_NUMBERED_BACKUP = 99;

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A folder's path on a line of its own, whole.
std::string PathLine(const fs::path& folder) {
    return "    " + common::Utf8FromPath(folder) + "\n";
}

std::string Line(const std::string& sentence) {
    return check::Wrapped(0, sentence);
}

// The UTF-16 text the version resource of Tavrinel.asi holds as its original file name.
std::string Utf16(std::string_view text) {
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The copy of the game in folder as the stores' records know it (its store, Steam's folder),
// else as a copy of no known store.
FoundGame AsRecorded(const fs::path& folder, const Search& search) {
    for (const FoundGame& found : search.games) {
        if (SameFolder(found.folder, folder)) {
            return found;
        }
    }
    return {folder, Store::Steam, {}};
}

// What the search found of no copy: where it looked, store by store.
std::string NoGameFound(const Search& search) {
    std::string text = Line(Say(GameWords::NoGameFound));
    std::optional<Store> store;
    for (const LookedIn& place : search.lookedIn) {
        if (store != place.store) {
            store = place.store;
            text += "  " + Say(GameWords::LookedInStore, {{"store", StoreName(*store)}}) + "\n";
        }
        text += "    " + place.place + "\n";
    }
    if (!search.unreadable.empty()) {
        text += check::Wrapped(2, Say(GameWords::UnreadableRecords));
        for (const fs::path& record : search.unreadable) {
            text += PathLine(record);
        }
    }
    return text;
}

// The copies the search found, numbered, each folder on a line of its own.
std::string SeveralGames(const Search& search) {
    std::string list =
        Line(Say(GameWords::SeveralGames, {{"count", std::to_string(search.games.size())}}));
    for (std::size_t i = 0; i < search.games.size(); ++i) {
        list += "  " +
                Say(GameWords::FoundCopy, {{"number", std::to_string(i + 1)},
                                           {"store", StoreName(search.games[i].store)}}) +
                "\n" + PathLine(search.games[i].folder);
    }
    return list;
}

// The game folder a command acts on: the one given, else the one copy the stores' records
// name, else the one the player chooses. False, with what to print in refused, when there is
// no single one.
bool TargetFolder(const std::optional<std::string>& given, const Machine& machine,
                  const char* command, FoundGame& target, std::vector<fs::path>& steamRoots,
                  CheckRun& refused) {
    const Search search = FindGames(machine.places);
    steamRoots = search.steamRoots;
    if (given) {
        const fs::path folder = common::PathFromUtf8(*given);
        if (!common::IsFile(folder / GAME_PROGRAM_FILE)) {
            refused = {
                STATUS_CANNOT_CHECK, "",
                Line(Say(GameWords::NotTheGameFolder, {{"gameProgram", GAME_PROGRAM_FILE}})) +
                    PathLine(folder)};
            return false;
        }
        target = AsRecorded(folder, search);
        target.folder = folder;  // as the player gave it
        return true;
    }
    // The release unpacked in the game folder, or in a folder of its own inside it: that game
    // folder is the one meant.
    if (!machine.programFolder.empty()) {
        for (const fs::path& folder :
             {machine.programFolder, machine.programFolder.parent_path()}) {
            if (common::IsFile(folder / GAME_PROGRAM_FILE)) {
                target = AsRecorded(folder, search);
                return true;
            }
        }
    }
    // The line to type, whole on a line of its own.
    const std::string typed =
        "    " + std::string(check::PROGRAM_NAME) + " " + command + " FOLDER\n";
    const std::string nameIt =
        Line(Say(GameWords::NameTheFolder, {{"gameProgram", GAME_PROGRAM_FILE}})) + typed;
    if (search.games.empty()) {
        refused = {STATUS_CANNOT_CHECK, "", NoGameFound(search) + nameIt};
        return false;
    }
    if (search.games.size() == 1) {
        target = search.games.front();
        return true;
    }
    const std::string list = SeveralGames(search);
    if (!machine.choose) {
        refused = {STATUS_CANNOT_CHECK, "", list + Line(Say(GameWords::NameOne)) + typed};
        return false;
    }
    const std::optional<std::size_t> chosen = machine.choose(list, search.games.size());
    if (!chosen || *chosen >= search.games.size()) {
        refused = {STATUS_CANNOT_CHECK, Line(Say(GameWords::NoneChosen)), ""};
        return false;
    }
    target = search.games[*chosen];
    return true;
}

// The plug-in the release brings: beside this program, else in the current folder.
fs::path PluginToInstall(const fs::path& programFolder) {
    if (!programFolder.empty() && Exists(programFolder / PLUGIN_FILE)) {
        return programFolder / PLUGIN_FILE;
    }
    return Exists(PLUGIN_FILE) ? fs::path(PLUGIN_FILE) : fs::path();
}

// What the game folder lacks after the install, and Steam's launch options under Proton;
// the status says whether something is missing.
std::string AfterInstall(const FoundGame& target, const std::vector<fs::path>& steamRoots,
                         const Machine& machine, int& status) {
    const fs::path settings = target.folder / SETTINGS_FILE;
    const check::Surroundings around =
        check::LookAround(common::Utf8FromPath(settings), common::IsFile(settings));
    std::string text = "\n" + check::GameFolderLines(around);
    bool missing = InstallMistake(around);
    if (machine.places.proton) {
        const LaunchCheck launch = CheckLaunchOptions(target, steamRoots, around.asiLoader);
        if (launch.applies) {
            text += "\n" + launch.text;
            missing = missing || !launch.fine;
        }
    }
    status = missing ? STATUS_FINDINGS : STATUS_NO_FINDINGS;
    return text;
}

}  // namespace

Machine ThisMachine() {
    Machine machine{SystemPlaces(), ProgramFolder(), {}};
    if (InputIsTerminal()) {
        machine.choose = [](const std::string& list,
                            std::size_t count) -> std::optional<std::size_t> {
            common::WriteUtf8(stdout, list + Say(GameWords::WhichOne));
            std::fflush(stdout);
            std::string answer;
            if (!std::getline(std::cin, answer)) {
                return std::nullopt;
            }
            const std::string_view number = common::TrimBlanks(answer);
            std::size_t chosen = 0;
            for (const char c : number) {
                if (c < '0' || c > '9' || chosen > count) {
                    return std::nullopt;
                }
                chosen = chosen * 10 + static_cast<std::size_t>(c - '0');
            }
            if (chosen == 0 || chosen > count) {
                return std::nullopt;
            }
            return chosen - 1;
        };
    }
    return machine;
}

fs::path FreeBackupName(const fs::path& folder) {
    for (int number = 0; number <= MAX_NUMBERED_BACKUP; ++number) {
        const std::string name =
            number == 0 ? std::string(PLUGIN_FILE) + ".bak"
                        : std::string(PLUGIN_FILE) + "." + std::to_string(number) + ".bak";
        if (!Exists(folder / name)) {
            return folder / name;
        }
    }
    return {};
}

bool IsTavrinelPlugin(const fs::path& path, std::string& fault) {
    const Binary kind = InspectBinary(common::Utf8FromPath(path));
    fault = check::PluginProblem(kind);
    if (kind == Binary::Unreadable) {
        fault = Say(GameWords::PluginUnreadable);
        return false;
    }
    if (!fault.empty()) {
        return false;
    }
    std::string bytes;
    if (!ReadRecord(path, bytes) || bytes.find(Utf16(PLUGIN_FILE)) == std::string::npos) {
        fault = Say(GameWords::NotTavrinel);
        return false;
    }
    return true;
}

// Writes bytes as the plug-in installed, which holds before when there is one: that one is kept
// first under a free backup name, set in backup. Where the plug-in in the game folder is a
// link (a mod manager's deploy), the file it leads to is written, so the link and the
// manager's copy stay one file. False, with the reason, when it cannot.
bool WritePlugin(const fs::path& installed, const std::string& bytes,
                 const std::optional<std::string>& before, fs::path& backup, std::string& reason) {
    check::FileLinks links;
    if (!check::FindFileLinks(installed, links, reason)) {
        return false;
    }
    if (before) {
        backup = FreeBackupName(installed.parent_path());
        std::error_code failure;
        if (backup.empty() || !fs::copy_file(installed, backup, failure)) {
            reason = Say(GameWords::BackupNotWritten,
                         {{"backup", common::Utf8FromPath(backup.filename())}});
            return false;
        }
    }
    const check::WriteOutcome outcome = check::WriteKeepingLinks(links, bytes, before, reason);
    if (outcome != check::WriteOutcome::Written) {
        std::error_code ignored;
        if (!backup.empty() && outcome == check::WriteOutcome::NothingChanged) {
            fs::remove(backup, ignored);
        }
        return false;
    }
    return true;
}

CheckRun InstallCommand(const std::optional<std::string>& folder, const Machine& machine) {
    const fs::path source = PluginToInstall(machine.programFolder);
    const check::Blank plugin{"plugin", PLUGIN_FILE};
    if (source.empty()) {
        return {STATUS_CANNOT_CHECK, "",
                Line(Say(GameWords::NothingToInstall, {plugin, {"program", check::PROGRAM_NAME}}))};
    }
    std::string fault;
    std::string bytes;
    if (!IsTavrinelPlugin(source, fault) || !ReadRecord(source, bytes)) {
        return {STATUS_CANNOT_CHECK, "",
                Line(Say(GameWords::SourceNotPlugin, {plugin, {"fault", fault}})) +
                    PathLine(fs::absolute(source))};
    }
    FoundGame target;
    std::vector<fs::path> steamRoots;
    CheckRun refused;
    if (!TargetFolder(folder, machine, "--install", target, steamRoots, refused)) {
        return refused;
    }
    const fs::path installed = target.folder / PLUGIN_FILE;
    std::string before;
    const bool there = Exists(installed);
    if (there && ReadRecord(installed, before) && before == bytes) {
        int status = STATUS_NO_FINDINGS;
        std::string out = Line(Say(GameWords::AlreadyInstalled, {plugin})) +
                          PathLine(target.folder) +
                          AfterInstall(target, steamRoots, machine, status);
        return {status, out, ""};
    }
    std::string reason;
    fs::path backup;
    if (!WritePlugin(installed, bytes, there ? std::optional<std::string>(before) : std::nullopt,
                     backup, reason)) {
        return {STATUS_CANNOT_CHECK, "",
                Line(Say(GameWords::CannotInstall, {plugin, {"reason", reason}})) +
                    PathLine(target.folder)};
    }
    std::string out = Line(Say(GameWords::Installed, {plugin})) + PathLine(target.folder);
    if (!backup.empty()) {
        const std::string name = common::Utf8FromPath(backup.filename());
        out += Line(Say(GameWords::BackupKept, {plugin, {"backup", name}}));
    }
    int status = STATUS_NO_FINDINGS;
    out += AfterInstall(target, steamRoots, machine, status);
    return {status, out, ""};
}

CheckRun UninstallCommand(const std::optional<std::string>& folder, const Machine& machine) {
    const check::Blank plugin{"plugin", PLUGIN_FILE};
    FoundGame target;
    std::vector<fs::path> steamRoots;
    CheckRun refused;
    if (!TargetFolder(folder, machine, "--uninstall", target, steamRoots, refused)) {
        return refused;
    }
    const fs::path installed = target.folder / PLUGIN_FILE;
    if (!Exists(installed)) {
        return {STATUS_NO_FINDINGS,
                Line(Say(GameWords::NothingToRemove, {plugin})) + PathLine(target.folder), ""};
    }
    std::string fault;
    if (!IsTavrinelPlugin(installed, fault)) {
        return {
            STATUS_CANNOT_CHECK, "",
            Line(Say(GameWords::NotRemoved, {plugin, {"fault", fault}})) + PathLine(target.folder)};
    }
    std::error_code failure;
    fs::remove(installed, failure);
    if (failure) {
        const std::string reason = failure == std::errc::permission_denied
                                       ? Say(GameWords::MayNotRemove)
                                       : failure.message();
        return {STATUS_CANNOT_CHECK, "",
                Line(Say(GameWords::CannotRemove, {plugin, {"reason", reason}})) +
                    PathLine(target.folder)};
    }
    // What of Tavrinel stays: the settings file, its copies and the plug-in's backups.
    std::vector<std::string> kept;
    for (fs::directory_iterator entry(target.folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::string name = common::Utf8FromPath(entry->path().filename());
        if (name.size() > 9 && common::SameIgnoringCase(name.substr(0, 9), "Tavrinel.")) {
            kept.push_back(name);
        }
    }
    std::sort(kept.begin(), kept.end());
    std::string out = Line(Say(GameWords::Removed, {plugin})) + PathLine(target.folder);
    if (!kept.empty()) {
        out += Line(Say(GameWords::KeptThere, {{"files", check::Listed(kept)}}));
    }
    return {STATUS_NO_FINDINGS, out, ""};
}

}  // namespace game
