// Finding the game from the stores' records, on stand-in trees of Steam, the Epic Games
// Launcher and the Rockstar Games Launcher as they write them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameFinder.h"
#include "tests/game/GameTree.h"

namespace {

namespace fs = std::filesystem;
using game::Store;
using gametest::GameTree;

// The installdir value is the name of the folder below steamapps/common, so each test that uses
// this manifest has to put its game in a folder of exactly that name.
constexpr const char* MANIFEST =
    "\"AppState\"\n{\n\t\"appid\"\t\t\"1174180\"\n\t\"name\"\t\t\"Red Dead Redemption 2\"\n"
    "\t\"installdir\"\t\t\"Red Dead Redemption 2\"\n}\n";

// The found copies as "store: folder relative to the tree".
std::vector<std::string> Found(const GameTree& tree, const game::Search& search) {
    // Keeps the order of the search, so the expectations check that order too. lexically_relative
    // works on the text of the paths and follows no links: a copy found through home/.steam/steam
    // is shown under that path and not under the folder the link leads to.
    std::vector<std::string> found;
    for (const game::FoundGame& copy : search.games) {
        found.push_back(std::string(game::StoreName(copy.store)) + ": " +
                        copy.folder.lexically_relative(tree.Root()).generic_string());
    }
    return found;
}

// A library's line of libraryfolders.vdf in the new form.
std::string NewLibrary(const std::string& number, const fs::path& path) {
    // The path goes in without escaping, which suits paths that hold no backslash or quote.
    return "\t\"" + number + "\"\n\t{\n\t\t\"path\"\t\t\"" + path.string() +
           "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
}

// The first copy can be reached in several ways: through Steam's own folder, through library "0",
// which names that same folder, and through the link made below. It still has to be reported once.
TEST(GameFinder, FindsTheGameInEverySteamLibraryOnce) {
    GameTree tree;
    const std::string steam = "home/.local/share/Steam";
    // Steam's own folder is a library, the new form lists a second one, written SteamApps.
    tree.Write(steam + "/steamapps/libraryfolders.vdf",
               "\"libraryfolders\"\n{\n" + NewLibrary("0", tree / steam) +
                   NewLibrary("1", tree / "games/SteamLibrary") + "}\n");
    tree.Write(steam + "/steamapps/appmanifest_1174180.acf", MANIFEST);
    tree.Game(steam + "/steamapps/common/Red Dead Redemption 2");
    tree.Write("games/SteamLibrary/SteamApps/appmanifest_1174180.acf", MANIFEST);
    tree.Game("games/SteamLibrary/SteamApps/common/Red Dead Redemption 2");
    // ~/.steam/steam, the link Steam makes to its folder: the same copies again.
    fs::create_directories(tree / "home/.steam");
    fs::create_directory_symlink(tree / steam, tree / "home/.steam/steam");

    // Passing false leaves the registry function unset, so Steam can be found only through the
    // folders below home.
    const game::Search search = game::FindGames(tree.Places(false));
    EXPECT_EQ(Found(tree, search),
              (std::vector<std::string>{
                  "Steam: home/.steam/steam/steamapps/common/Red Dead Redemption 2",
                  "Steam: games/SteamLibrary/SteamApps/common/Red Dead Redemption 2"}));
    // The link and the folder it leads to count as one root. The link's path is the one kept,
    // because home/.steam/steam is looked in before home/.local/share/Steam.
    EXPECT_EQ(search.steamRoots.size(), 1u);
    // A copy in a second library carries the Steam folder whose list named that library, not the
    // library's own folder.
    EXPECT_EQ(search.games[1].steamRoot, tree / "home/.steam/steam");
}

TEST(GameFinder, ReadsTheOldFormOfTheLibraryList) {
    // In this form a numbered key holds the path itself instead of a block. The other keys beside
    // it also hold plain strings, and they must not be taken for libraries.
    GameTree tree;
    // With backslashes escaped, as Steam writes a Windows path, and keys in another case.
    tree.Write("home/.steam/debian-installation/steamapps/libraryfolders.vdf",
               "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1561832478\"\n"
               "\t\"ContentStatsID\"\t\t\"-1\"\n\t\"1\"\t\t\"" +
                   (tree / "D").string() + "\\\\SteamLibrary\"\n}\n");
    // On Linux a backslash is part of the name: the folder is named so.
    const std::string library = "D\\SteamLibrary";
    // The literal above with four backslashes puts two into the file, and reading the file's
    // escape turns them into one. That gives D\SteamLibrary, the same single folder name that this
    // literal spells.
    tree.Write(library + "/steamapps/appmanifest_1174180.acf", MANIFEST);
    tree.Game(library + "/steamapps/common/Red Dead Redemption 2");
    EXPECT_EQ(Found(tree, game::FindGames(tree.Places(false))),
              (std::vector<std::string>{
                  "Steam: D\\SteamLibrary/steamapps/common/Red Dead Redemption 2"}));
}

TEST(GameFinder, PassesOverRecordsThatAreDamagedOrLeadNowhere) {
    struct Case {
        const char* name;
        std::string libraries;  // libraryfolders.vdf of Steam's own folder
        std::string manifest;   // the game's app manifest in the second library
        std::vector<std::string> found;
        // Empty by default, so a case that leaves it out demands that no record is reported as
        // unreadable.
        std::vector<std::string> unreadable = {};  // the records there but not read, by name
    };
    // Steam's own folder holds a good copy in each case, so a bad record must not cost the player
    // the copies that other records lead to.
    const std::string own = "Steam: home/.local/share/Steam/steamapps/common/RDR2";
    const std::string second = "Steam: lib/steamapps/common/Red Dead Redemption 2";
    // LIB stands for the second library's path, which is known only once a case has made its
    // temporary tree.
    const std::string list = "\"libraryfolders\" {\n\"1\" { \"path\" \"LIB\" }\n}\n";
    // A record that cannot be parsed is reported, while one that parses but leads to no game is
    // passed over silently. Cutting three characters off the list removes the line end, the last
    // brace and its line end: the entry for library "1" is whole, but the outer block stays open.
    // The first 60 characters of the manifest end inside the game's name, before installdir. The
    // binary manifest is built with an explicit length, since its first byte is zero and would
    // otherwise end the string at once.
    const std::vector<Case> cases = {
        {"both found", list, MANIFEST, {own, second}},
        {"the library list cut off",
         list.substr(0, list.size() - 3),
         MANIFEST,
         {own},
         {"libraryfolders.vdf"}},
        {"the library list empty", "", MANIFEST, {own}, {"libraryfolders.vdf"}},
        {"a library's entry a block without a path",
         "\"libraryfolders\" { \"1\" { } }",
         MANIFEST,
         {own}},
        {"the manifest cut off",
         list,
         std::string(MANIFEST).substr(0, 60),
         {own},
         {"appmanifest_1174180.acf"}},
        {"the manifest without installdir", list, "\"AppState\" { \"appid\" \"1174180\" }", {own}},
        {"installdir leading out of the library",
         list,
         "\"AppState\" { \"installdir\" \"../../elsewhere\" }",
         {own}},
        {"installdir naming a folder without RDR2.exe",
         list,
         "\"AppState\" { \"installdir\" \"Empty\" }",
         {own}},
        {"the manifest a binary file",
         list,
         std::string("\0\xFF\"{", 4),
         {own},
         {"appmanifest_1174180.acf"}},
    };
    for (const Case& c : cases) {
        GameTree tree;
        const std::string steam = "home/.local/share/Steam/steamapps/";
        std::string libraries = c.libraries;
        // Lists without LIB, such as the empty one, are written as they are.
        if (const auto at = libraries.find("LIB"); at != std::string::npos) {
            libraries.replace(at, 3, (tree / "lib").string());
        }
        tree.Write(steam + "libraryfolders.vdf", libraries);
        tree.Write(steam + "appmanifest_1174180.acf", "\"AppState\" { \"installdir\" \"RDR2\" }");
        tree.Game(steam + "common/RDR2");
        tree.Write("lib/steamapps/appmanifest_1174180.acf", c.manifest);
        // The second game is in place in each case, so where it is not found, the records are the
        // reason and not a missing game.
        tree.Game("lib/steamapps/common/Red Dead Redemption 2");
        fs::create_directories(tree / "lib/steamapps/common/Empty");
        tree.Game("elsewhere");
        const game::Search search = game::FindGames(tree.Places(false));
        EXPECT_EQ(Found(tree, search), c.found) << c.name;
        // Only file names are compared, because the folders above them are temporary.
        std::vector<std::string> unreadable;
        for (const fs::path& record : search.unreadable) {
            unreadable.push_back(record.filename().string());
        }
        EXPECT_EQ(unreadable, c.unreadable) << c.name;
    }
}

TEST(GameFinder, ReadsTheEpicGamesLaunchersManifests) {
    GameTree tree;
    const std::string manifests = "ProgramData/Epic/EpicGamesLauncher/Data/Manifests/";
    // Builds a whole record, with more placed after the location and before the closing brace.
    // Forward slashes in the path spare it JSON escapes.
    const auto item = [&](const std::string& location, const std::string& more) {
        return "{\n\t\"FormatVersion\": 0,\n\t\"DisplayName\": \"Red Dead Redemption 2\",\n"
               "\t\"AppName\": \"Heather\",\n\t\"InstallLocation\": \"" +
               (tree / location).generic_string() + "\"" + more + "\n}\n";
    };
    // All three folders hold a game, so what is found depends on the records alone.
    tree.Game("Epic/RDR2");
    tree.Game("Epic/Unfinished");
    tree.Game("Epic/CutOff");
    tree.Write(manifests + "A1.item", item("Epic/RDR2", ",\n\t\"bIsIncompleteInstall\": false"));
    tree.Write(manifests + "B2.item",
               item("Epic/Unfinished", ",\n\t\"bIsIncompleteInstall\": true"));
    const std::string cutOff = item("Epic/CutOff", "");
    // Drops the line end, the closing brace and the last line end. The location can still be read
    // in full, but the object is not closed, so the record does not count.
    tree.Write(manifests + "C3.item", cutOff.substr(0, cutOff.size() - 3));
    // Valid JSON of the wrong shape: a list instead of an object here, and a number instead of a
    // path in the next record.
    tree.Write(manifests + "D4.item", "[1, 2]");
    tree.Write(manifests + "E5.item", "{\"InstallLocation\": 5}");
    // A complete record for a folder that holds a game. Only its extension differs, so Epic/CutOff
    // would turn up if files other than .item were read.
    tree.Write(manifests + "F6.txt", item("Epic/CutOff", ""));
    EXPECT_EQ(Found(tree, game::FindGames(tree.Places(false))),
              (std::vector<std::string>{"Epic Games Launcher: Epic/RDR2"}));
}

TEST(GameFinder, ReadsTheRegistryOfSteamAndTheRockstarGamesLauncher) {
    GameTree tree;
    using game::RegistryRoot;
    // This Steam folder lies outside home, so only the registry value can lead to it. It has no
    // libraryfolders.vdf either: Steam's own folder counts as a library without being listed.
    tree.SetRegistry(RegistryRoot::CurrentUser, "Software\\Valve\\Steam", "SteamPath",
                     (tree / "Steam").string());
    tree.Write("Steam/steamapps/appmanifest_1174180.acf", MANIFEST);
    tree.Game("Steam/steamapps/common/Red Dead Redemption 2");
    // The launcher's own value and the uninstall record name one folder, once in quotes.
    const std::string rockstar = "Rockstar Games/Red Dead Redemption 2";
    tree.Game(rockstar);
    tree.SetRegistry(RegistryRoot::LocalMachine,
                     "SOFTWARE\\WOW6432Node\\Rockstar Games\\Red Dead Redemption 2",
                     "InstallFolder", (tree / rockstar).string());
    // The quotes have to come off before the path can be used and compared with the launcher's own
    // value. The one Rockstar entry expected below shows that both records were recognised as the
    // same folder.
    tree.SetRegistry(RegistryRoot::LocalMachine,
                     "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Red "
                     "Dead Redemption 2",
                     "InstallLocation", "\"" + (tree / rockstar).string() + "\"");
    EXPECT_EQ(Found(tree, game::FindGames(tree.Places())),
              (std::vector<std::string>{
                  "Steam: Steam/steamapps/common/Red Dead Redemption 2",
                  "Rockstar Games Launcher: Rockstar Games/Red Dead Redemption 2"}));
}

TEST(GameFinder, SaysWhereItLookedWhenThereIsNoGame) {
    GameTree tree;
    // The registry can be asked here but holds no values, so its keys are still listed as places
    // looked in.
    const game::Search search = game::FindGames(tree.Places());
    EXPECT_TRUE(search.games.empty());
    std::vector<std::string> looked;
    for (const game::LookedIn& place : search.lookedIn) {
        std::string where = place.place;
        // The root is a temporary folder with a changing name, so it is replaced by TREE. Registry
        // places do not start with it and stay as they are.
        if (where.starts_with(tree.Root().string())) {
            where = "TREE" + where.substr(tree.Root().string().size());
        }
        looked.push_back(std::string(game::StoreName(place.store)) + ": " + where);
    }
    // The whole list is compared in order, so a place added to the search or moved within it has
    // to be changed here too.
    EXPECT_EQ(looked,
              (std::vector<std::string>{
                  "Steam: HKEY_CURRENT_USER\\Software\\Valve\\Steam",
                  "Steam: HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Valve\\Steam",
                  "Steam: TREE/home/.steam/steam", "Steam: TREE/home/.local/share/Steam",
                  "Steam: TREE/home/.steam/debian-installation",
                  "Steam: TREE/home/.var/app/com.valvesoftware.Steam/.local/share/Steam",
                  "Epic Games Launcher: TREE/ProgramData/Epic/EpicGamesLauncher/Data/Manifests",
                  "Rockstar Games Launcher: HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Rockstar "
                  "Games\\Red Dead Redemption 2",
                  "Rockstar Games Launcher: HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\"
                  "Windows\\CurrentVersion\\Uninstall\\Red Dead Redemption 2"}));
}

}  // namespace
