// --install and --uninstall on stand-in machines: the unpacked release in one folder, game
// folders that the stores' records name, and what each command leaves there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Install.h"
#include "support/CommandRunner.h"
#include "tests/game/GameTree.h"

namespace {

namespace fs = std::filesystem;
using check::STATUS_CANNOT_CHECK;
using check::STATUS_FINDINGS;
using check::STATUS_NO_FINDINGS;
using gametest::Flat;
using gametest::GameTree;
using gametest::PluginBytes;

// The folder name here has to equal the last part of STEAM_GAME, or the Steam copy is not found.
constexpr const char* MANIFEST = "\"AppState\" { \"installdir\" \"Red Dead Redemption 2\" }";
const std::string STEAM_GAME = "home/.local/share/Steam/steamapps/common/Red Dead Redemption 2";
// Lies outside home and every Steam library, so only the Epic manifest leads to it.
const std::string EPIC_GAME = "Games/RDR2";

// A machine with the release unpacked in release/ and no terminal to ask on.
game::Machine MachineOf(const GameTree& tree) {
    // The last member, choose, is left empty. With several games found and no folder named, the
    // command then has no way to ask and must stop.
    return {tree.Places(false), tree / "release", {}};
}

// The Steam copy, with what Tavrinel needs beside it but Tavrinel itself.
void SteamGame(const GameTree& tree, bool complete = true) {
    // With complete false, RDR2.exe is the only file in the folder. The two DLLs are built as
    // something other than Tavrinel, each with its own tag.
    tree.Write("home/.local/share/Steam/steamapps/appmanifest_1174180.acf", MANIFEST);
    tree.Game(STEAM_GAME);
    if (complete) {
        tree.Write(STEAM_GAME + "/ScriptHookRDR2.dll", PluginBytes("host", false));
        tree.Write(STEAM_GAME + "/dinput8.dll", PluginBytes("loader", false));
    }
}

// The Epic copy.
void EpicGame(const GameTree& tree) {
    // Neither the host nor the loader is put here, so an install into this copy succeeds but ends
    // with STATUS_FINDINGS.
    tree.Game(EPIC_GAME);
    tree.Write("ProgramData/Epic/EpicGamesLauncher/Data/Manifests/A.item",
               "{\"InstallLocation\": \"" + (tree / EPIC_GAME).generic_string() + "\"}");
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const fs::path& folder) {
    // A directory is listed in no particular order, hence the sort. It compares bytes, so capitals
    // come before small letters and dinput8.dll stands last in the expected lists.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Joins both streams and undoes the line wrapping, so a sentence can be searched for wherever it
// was broken and whichever stream it went to.
std::string Printed(const check::CheckRun& run) {
    return Flat(run.out + run.error);
}

TEST(Install, PutsThePluginIntoTheOneGameFoundAndSaysWhatIsMissing) {
    struct Case {
        const char* name;
        bool complete;  // the host and the loader there
        int status;
        const char* said;
    };
    // Both cases install the plug-in. A missing host or loader changes only the status and what is
    // said.
    const std::vector<Case> cases = {
        {"all else there", true, STATUS_NO_FINDINGS, "ScriptHookRDR2.dll is there."},
        {"the host and the loader missing", false, STATUS_FINDINGS,
         "ScriptHookRDR2.dll is missing"},
    };
    for (const Case& c : cases) {
        GameTree tree;
        SteamGame(tree, c.complete);
        tree.Write("release/Tavrinel.asi", PluginBytes());
        // No folder is named, so the game has to come from the stores' records.
        const check::CheckRun run = game::InstallCommand(std::nullopt, MachineOf(tree));
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << Printed(run);
        // Searches the raw output instead of the flattened one, because the line end and the
        // indent before the path are part of what is checked.
        EXPECT_NE(run.out.find("Installed Tavrinel.asi in the game folder:\n    " +
                               (tree / STEAM_GAME).string() + "\n"),
                  std::string::npos)
            << c.name << "\n"
            << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.name << "\n" << run.out;
        std::ifstream installed(tree / STEAM_GAME / "Tavrinel.asi", std::ios::binary);
        // Compares the whole file, zero bytes and length included, so a shortened copy would fail.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(installed), {}), PluginBytes());
        // Nothing else written: no settings file, no temporary copy.
        const std::vector<std::string> expected =
            c.complete ? std::vector<std::string>{"RDR2.exe", "ScriptHookRDR2.dll", "Tavrinel.asi",
                                                  "dinput8.dll"}
                       : std::vector<std::string>{"RDR2.exe", "Tavrinel.asi"};
        EXPECT_EQ(FilesIn(tree / STEAM_GAME), expected) << c.name;
    }
}

TEST(Install, UnderProtonSaysWhetherTheLaunchOptionsLoadTheLoader) {
    GameTree tree;
    SteamGame(tree);
    tree.Write("release/Tavrinel.asi", PluginBytes());
    game::Machine machine = MachineOf(tree);
    // The one difference from a complete Steam copy, for which the status is STATUS_NO_FINDINGS.
    // There is no localconfig.vdf yet, so the launch options cannot be confirmed and the line to
    // set is printed.
    machine.places.proton = true;
    check::CheckRun run = game::InstallCommand(std::nullopt, machine);
    EXPECT_EQ(run.status, STATUS_FINDINGS) << Printed(run);
    EXPECT_NE(run.out.find("\n    WINEDLLOVERRIDES=\"dinput8=n,b\" %command%\n"), std::string::npos)
        << run.out;
    // Steam's file is only read.
    const fs::path config =
        tree.Write("home/.local/share/Steam/userdata/1/config/localconfig.vdf",
                   "\"UserLocalConfigStore\" { \"Software\" { \"Valve\" { "
                   "\"Steam\" { \"apps\" { \"1174180\" { \"LaunchOptions\" "
                   "\"WINEDLLOVERRIDES=\\\"dinput8=n,b\\\" %command%\" } } } } } }");
    // Taken before the second run, so that any write to Steam's file in that run would show in the
    // time.
    const auto written = fs::last_write_time(config);
    run = game::InstallCommand(std::nullopt, machine);
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    EXPECT_EQ(fs::last_write_time(config), written);
}

TEST(Install, LeavesTheSamePluginAloneAndKeepsADifferentOne) {
    GameTree tree;
    SteamGame(tree);
    const fs::path game = tree / STEAM_GAME;
    tree.Write("release/Tavrinel.asi", PluginBytes());
    tree.Write(STEAM_GAME + "/Tavrinel.asi", PluginBytes());
    tree.Write(STEAM_GAME + "/Tavrinel.ini", "[TavrinelSettings]\ntoggleKey=0x54\n");
    // Sets the time to the file clock's epoch. Writing the same bytes again would leave the
    // contents equal, and only the changed time would give it away.
    fs::last_write_time(game / "Tavrinel.asi", fs::file_time_type{});
    check::CheckRun run = game::InstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    EXPECT_NE(Printed(run).find("already holds this very Tavrinel.asi, so nothing was written"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(fs::last_write_time(game / "Tavrinel.asi"), fs::file_time_type{});

    // An older Tavrinel, then another file under its name: each kept, under a name the ASI
    // loader does not load.
    tree.Write(STEAM_GAME + "/Tavrinel.asi", PluginBytes("1.0.0"));
    run = game::InstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    EXPECT_NE(Printed(run).find("kept beside it as Tavrinel.asi.bak"), std::string::npos)
        << run.out;
    // Even an empty file is kept. Tavrinel.asi.bak is taken by the older build from the run
    // before, so this one becomes Tavrinel.asi.1.bak.
    tree.Write(STEAM_GAME + "/Tavrinel.asi", "");
    run = game::InstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    EXPECT_EQ(FilesIn(game),
              (std::vector<std::string>{"RDR2.exe", "ScriptHookRDR2.dll", "Tavrinel.asi",
                                        "Tavrinel.asi.1.bak", "Tavrinel.asi.bak", "Tavrinel.ini",
                                        "dinput8.dll"}));
    // The first backup must still hold the 1.0.0 build, which shows that the second install did
    // not write over it.
    std::ifstream backup(game / "Tavrinel.asi.bak", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), PluginBytes("1.0.0"));
    // The player's settings have to come through all three installs unchanged.
    std::ifstream settings(game / "Tavrinel.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}),
              "[TavrinelSettings]\ntoggleKey=0x54\n");
}

// A Tavrinel.asi a mod manager deployed as a link (symbolic, or a second name of its own
// copy) stays one file with the manager's: the new plug-in is written where the link leads.
TEST(Install, WritesThroughALinkToThePlugin) {
    for (const bool symbolic : {true, false}) {
        GameTree tree;
        SteamGame(tree);
        const fs::path game = tree / STEAM_GAME;
        tree.Write("release/Tavrinel.asi", PluginBytes());
        tree.Write("mods/Tavrinel/Tavrinel.asi", PluginBytes("1.0.0"));
        const fs::path kept = tree / "mods/Tavrinel/Tavrinel.asi";
        if (symbolic) {
            fs::create_symlink(kept, game / "Tavrinel.asi");
        } else {
            fs::create_hard_link(kept, game / "Tavrinel.asi");
        }
        const check::CheckRun run = game::InstallCommand(std::nullopt, MachineOf(tree));
        EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
        // A symbolic link must still be one afterwards. For the hard link this only shows that no
        // symbolic link took its place, so the contents read below decide that case.
        EXPECT_EQ(fs::is_symlink(game / "Tavrinel.asi"), symbolic);
        std::ifstream manager(kept, std::ios::binary);
        // Reads through the manager's own path. Had the install put a new file under the game
        // folder's name, this path would still lead to the 1.0.0 build.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(manager), {}), PluginBytes())
            << (symbolic ? "symbolic link" : "hard link");
        // The backup has to be a copy of its own: a further link to the same file would now show
        // the new build.
        std::ifstream backup(game / "Tavrinel.asi.bak", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), PluginBytes("1.0.0"));
    }
}

TEST(Install, ChangesNothingWhereItCannotTellWhatOrWhere) {
    struct Case {
        const char* name;
        std::optional<std::string> release;  // release/Tavrinel.asi; nothing for none
        int games;                           // 0 none, 1 Steam's, 2 Steam's and Epic's
        std::optional<std::string> folder;   // the folder named, relative to the tree
        // The texts are split where a path of the temporary tree would stand, and each piece is
        // searched for separately.
        std::vector<std::string> said;
    };
    // Each case ends with STATUS_CANNOT_CHECK. They differ in what is lacking: a usable plug-in, a
    // game, a choice between two games, or RDR2.exe in the folder named. For the other DLL the tag
    // is empty, and the file name stored inside it is what sets it apart from Tavrinel.
    const std::vector<Case> cases = {
        {"no plug-in to install",
         std::nullopt,
         1,
         std::nullopt,
         {"There is no Tavrinel.asi beside this program or in the current folder"}},
        {"an empty file to install",
         "",
         1,
         std::nullopt,
         {"This Tavrinel.asi is empty, so it is not installed"}},
        {"another DLL to install",
         PluginBytes("", false),
         1,
         std::nullopt,
         {"is a Windows DLL, but not Tavrinel, so it is not installed"}},
        {"no game found",
         PluginBytes(),
         0,
         std::nullopt,
         {"Found no Red Dead Redemption 2", "  Steam's records:\n    ",
          "/home/.local/share/Steam\n", "  Epic Games Launcher's records:\n    ",
          "name its folder (the folder with RDR2.exe):\n    tavrinel-check --install FOLDER\n"}},
        {"two games and no one to ask",
         PluginBytes(),
         2,
         std::nullopt,
         {"Found Red Dead Redemption 2 in 2 folders:\n  1. from Steam:\n    ",
          "  2. from Epic Games Launcher:\n    ",
          "Nothing changed. Name one:\n    tavrinel-check --install FOLDER\n"}},
        {"a folder named without the game",
         PluginBytes(),
         1,
         "home",
         {"This folder is not the game folder (RDR2.exe is not in it), so nothing changed:\n"}},
    };
    for (const Case& c : cases) {
        GameTree tree;
        // Made in each case, so that the first one lacks only the file and not the folder too.
        fs::create_directories(tree / "release");
        if (c.release) {
            tree.Write("release/Tavrinel.asi", *c.release);
        }
        if (c.games >= 1) {
            SteamGame(tree);
        }
        if (c.games >= 2) {
            EpicGame(tree);
        }
        const std::optional<std::string> folder =
            c.folder ? std::optional<std::string>((tree / *c.folder).string()) : std::nullopt;
        const check::CheckRun run = game::InstallCommand(folder, MachineOf(tree));
        EXPECT_EQ(run.status, STATUS_CANNOT_CHECK) << c.name;
        for (const std::string& said : c.said) {
            // The expected text is flattened like the output. A piece ending in a line end and
            // four blanks thus ends in one blank, and matches however the output was wrapped.
            EXPECT_NE(Printed(run).find(Flat(said)), std::string::npos)
                << c.name << ": " << said << "\n"
                << Printed(run);
        }
        // With no game there is no folder to look in. Otherwise the Steam copy must be without the
        // plug-in, whatever stopped the command.
        if (c.games >= 1) {
            EXPECT_FALSE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi")) << c.name;
        }
    }
}

// Where no copy is found, a store's record that is there but cut off is named: the copy it
// would lead to may be the player's.
TEST(Install, NamesTheRecordsItCouldNotRead) {
    GameTree tree;
    tree.Write("release/Tavrinel.asi", PluginBytes());
    // The text breaks off inside a key, so no library can be taken from it. A plug-in is ready in
    // release/, which leaves the missing game as the only obstacle.
    const fs::path list = tree.Write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
                                     "\"libraryfolders\" {\n\"1\" { \"pa");
    const check::CheckRun run = game::InstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_CANNOT_CHECK);
    EXPECT_NE(run.error.find("  Could not read these records (cut off or damaged):\n    " +
                             list.string() + "\n"),
              std::string::npos)
        << run.error;
}

TEST(Install, AsksWhichGameOnATerminalOrTakesTheOneNamed) {
    GameTree tree;
    SteamGame(tree);
    EpicGame(tree);
    tree.Write("release/Tavrinel.asi", PluginBytes());
    game::Machine machine = MachineOf(tree);
    std::string asked;
    // The answer counts from zero while the printed list counts from one: returning 1 picks the
    // entry shown as "2.", the Epic copy.
    machine.choose = [&](const std::string& list, std::size_t count) {
        asked = list;
        EXPECT_EQ(count, 2u);
        return std::optional<std::size_t>(1);
    };
    check::CheckRun run = game::InstallCommand(std::nullopt, machine);
    EXPECT_NE(asked.find("2. from Epic Games Launcher:\n    " + (tree / EPIC_GAME).string()),
              std::string::npos)
        << asked;
    // The plug-in was installed, but the Epic folder has no host or loader, hence findings.
    EXPECT_EQ(run.status, STATUS_FINDINGS) << Printed(run);
    EXPECT_TRUE(fs::exists(tree / EPIC_GAME / "Tavrinel.asi"));
    EXPECT_FALSE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi"));

    // This machine has no choose function, yet two games are no obstacle: a folder named outright
    // settles the question.
    run = game::InstallCommand((tree / STEAM_GAME).string(), MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    EXPECT_TRUE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi"));

    // An empty answer means that the player picked none of the games.
    machine.choose = [](const std::string&, std::size_t) { return std::optional<std::size_t>(); };
    // Removes what the first run installed, so that the check at the end can tell whether this run
    // wrote anything.
    fs::remove(tree / EPIC_GAME / "Tavrinel.asi");
    run = game::InstallCommand(std::nullopt, machine);
    EXPECT_EQ(run.status, STATUS_CANNOT_CHECK);
    EXPECT_EQ(run.out, "None chosen: nothing changed.\n");
    EXPECT_FALSE(fs::exists(tree / EPIC_GAME / "Tavrinel.asi"));
}

TEST(Install, ThePlayersProgramInstallsFromTheUnpackedRelease) {
    GameTree tree;
    SteamGame(tree);
    // The release unpacked in Downloads, the program started from another folder.
    tree.Write("home/Downloads/Tavrinel/Tavrinel.asi", PluginBytes());
    const fs::path program = tree / "home/Downloads/Tavrinel/tavrinel-check";
    // The real program is put beside the plug-in, because it looks for Tavrinel.asi in its own
    // folder.
    fs::copy_file(TAVRINEL_CHECK_PATH, program);
    fs::create_directories(tree / "home/elsewhere");
    // Starting in an empty folder rules out finding the plug-in through the current one. HOME
    // points into the tree, so Steam's records are looked for there and not in the home of whoever
    // runs the tests. The quotes keep each path one word for the shell.
    const std::string start = "cd '" + (tree / "home/elsewhere").string() + "' && HOME='" +
                              (tree / "home").string() + "' '" + program.string() + "' ";
    // With /dev/null as input there is no terminal to ask on, and 2>&1 brings the error output
    // into run.out as well.
    CommandRun run = RunCommand(start + "--install </dev/null 2>&1");
    // Steam on Linux: the launch options lack the loader's override.
    EXPECT_EQ(run.status, STATUS_FINDINGS) << run.out;
    EXPECT_NE(run.out.find("Installed Tavrinel.asi in the game folder:\n    " +
                           (tree / STEAM_GAME).string() + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n    WINEDLLOVERRIDES=\"dinput8=n,b\" %command%\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi"));

    run = RunCommand(start + "--uninstall '" + (tree / STEAM_GAME).string() + "' 2>&1");
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << run.out;
    EXPECT_FALSE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi"));
    // At most one folder can be named, so two are refused with the status for a command that could
    // not do its work.
    run = RunCommand(start + "--install a b 2>&1");
    EXPECT_EQ(run.status, STATUS_CANNOT_CHECK) << run.out;
}

TEST(Install, TakesTheGameFolderTheReleaseWasUnpackedIn) {
    GameTree tree;
    SteamGame(tree);
    EpicGame(tree);
    // Red Dead Redemption 2\Tavrinel-1.1.0-win64\, a common way to unpack the release.
    tree.Write(EPIC_GAME + "/Tavrinel-1.1.0-win64/Tavrinel.asi", PluginBytes());
    game::Machine machine = MachineOf(tree);
    // The program's folder lies inside the Epic copy. Two games are found and nobody can be asked,
    // which would otherwise change nothing; here the game folder around the program decides.
    machine.programFolder = tree / EPIC_GAME / "Tavrinel-1.1.0-win64";
    const check::CheckRun run = game::InstallCommand(std::nullopt, machine);
    // Findings, because the Epic copy lacks the host and the loader, not because the install
    // failed.
    EXPECT_EQ(run.status, STATUS_FINDINGS) << Printed(run);
    EXPECT_TRUE(fs::exists(tree / EPIC_GAME / "Tavrinel.asi"));
    EXPECT_FALSE(fs::exists(tree / STEAM_GAME / "Tavrinel.asi"));
}

TEST(Uninstall, RemovesOnlyTavrinelAndSaysWhatStays) {
    GameTree tree;
    SteamGame(tree);
    const fs::path game = tree / STEAM_GAME;
    tree.Write(STEAM_GAME + "/Tavrinel.asi", PluginBytes());
    tree.Write(STEAM_GAME + "/Tavrinel.asi.bak", PluginBytes("1.0.0"));
    tree.Write(STEAM_GAME + "/Tavrinel.ini", "[TavrinelSettings]\n");
    // The one game found is taken without being named, as for an install.
    check::CheckRun run = game::UninstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS) << Printed(run);
    // The output is compared as a whole: the backup and the settings are named as kept, while the
    // host and the loader go unmentioned.
    EXPECT_EQ(run.out, "Removed Tavrinel.asi from the game folder:\n    " + game.string() +
                           "\nKept there: Tavrinel.asi.bak and Tavrinel.ini.\n");
    EXPECT_EQ(FilesIn(game),
              (std::vector<std::string>{"RDR2.exe", "ScriptHookRDR2.dll", "Tavrinel.asi.bak",
                                        "Tavrinel.ini", "dinput8.dll"}));

    // Removing twice does no harm: with nothing left to remove, the status is still
    // STATUS_NO_FINDINGS.
    run = game::UninstallCommand(std::nullopt, MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_NO_FINDINGS);
    EXPECT_EQ(run.out, "There is no Tavrinel.asi to remove in the game folder:\n    " +
                           game.string() + "\n");

    // Another DLL under Tavrinel's file name. What the file holds decides, not its name, so it has
    // to stay even though the player named this folder.
    tree.Write(STEAM_GAME + "/Tavrinel.asi", PluginBytes("", false));
    run = game::UninstallCommand(game.string(), MachineOf(tree));
    EXPECT_EQ(run.status, STATUS_CANNOT_CHECK);
    EXPECT_NE(Printed(run).find("is a Windows DLL, but not Tavrinel: this program removes only "
                                "Tavrinel, so it is left as it is"),
              std::string::npos)
        << run.error;
    EXPECT_TRUE(fs::exists(game / "Tavrinel.asi"));
}

}  // namespace
