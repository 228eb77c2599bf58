// Steam's launch options for the game under Proton: whether they let Wine load the ASI loader
// from the game folder, the line to paste where not, and which of Steam's files says so.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/LaunchOptions.h"
#include "tests/game/GameTree.h"

namespace {

namespace fs = std::filesystem;
using gametest::Flat;
using gametest::GameTree;

TEST(LaunchOptions, TellWhetherWineLoadsTheLoaderFromTheGameFolder) {
    struct Case {
        const char* options;
        const char* loader;
        bool loads;
        const char* paste;  // what to paste
    };
    const std::vector<Case> cases = {
        {"", "dinput8.dll", false, "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
        {"%command%", "dinput8.dll", false, "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
        {"WINEDLLOVERRIDES=\"dinput8=n,b\" %command%", "dinput8.dll", true,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
        {"WINEDLLOVERRIDES=dinput8=n %command% -fullscreen", "dinput8.dll", true,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command% -fullscreen"},
        {"WINEDLLOVERRIDES='DINPUT8.dll=native,builtin' %command%", "dinput8.dll", true,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
        // Another loader's name, another mode, or the variable after %command%: not loaded.
        {"WINEDLLOVERRIDES=\"dinput8=n,b\" %command%", "version.dll", false,
         "WINEDLLOVERRIDES=\"dinput8=n,b;version=n,b\" %command%"},
        {"WINEDLLOVERRIDES=\"winmm,dinput8=b;d3d11=n\" %command%", "dinput8.dll", false,
         "WINEDLLOVERRIDES=\"winmm=b;d3d11=n;dinput8=n,b\" %command%"},
        {"WINEDLLOVERRIDES=\"dinput8=\" %command%", "dinput8.dll", false,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%"},
        {"%command% WINEDLLOVERRIDES=\"dinput8=n,b\"", "dinput8.dll", false,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command% WINEDLLOVERRIDES=\"dinput8=n,b\""},
        {"WINEDLLOVERRIDES=\"dinput8=n,b\"", "dinput8.dll", false,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" %command% WINEDLLOVERRIDES=\"dinput8=n,b\""},
        // The player's own options kept: game arguments, other variables.
        {"-vulkan", "dinput8.dll", false, "WINEDLLOVERRIDES=\"dinput8=n,b\" %command% -vulkan"},
        {"PROTON_LOG=1 %command% -vulkan", "winmm.dll", false,
         "WINEDLLOVERRIDES=\"winmm=n,b\" PROTON_LOG=1 %command% -vulkan"},
        {"MY_WINEDLLOVERRIDES=dinput8=n %command%", "dinput8.dll", false,
         "WINEDLLOVERRIDES=\"dinput8=n,b\" MY_WINEDLLOVERRIDES=dinput8=n %command%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::OverridesLoader(c.options, c.loader), c.loads) << c.options;
        const std::string paste = game::WithLoaderOverride(c.options, c.loader);
        EXPECT_EQ(paste, c.paste) << c.options;
        EXPECT_TRUE(game::OverridesLoader(paste, c.loader)) << paste;
    }
}

// A user's localconfig.vdf with the launch options of the game and of another app.
std::string LocalConfig(const std::string& game, const std::string& other) {
    return "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n"
           "\t\t\t\"Steam\"\n\t\t\t{\n\t\t\t\t\"apps\"\n\t\t\t\t{\n"
           "\t\t\t\t\t\"1174180\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"LastPlayed\"\t\t\"1700000000\"\n" +
           (game.empty() ? "" : "\t\t\t\t\t\t\"LaunchOptions\"\t\t\"" + game + "\"\n") +
           "\t\t\t\t\t}\n\t\t\t\t\t\"271590\"\n\t\t\t\t\t{\n"
           "\t\t\t\t\t\t\"LaunchOptions\"\t\t\"" +
           other + "\"\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

TEST(LaunchOptions, AreReadFromTheUserWhoseFileChangedLast) {
    GameTree tree;
    const std::string steam = "home/.local/share/Steam";
    const std::string gameFolder = steam + "/steamapps/common/Red Dead Redemption 2";
    const fs::path game = tree.Game(gameFolder);
    // Another game's options name the loader; the game's own, escaped as Steam writes them,
    // do not, in the file of the user who played last. An older user's file names it.
    const fs::path older =
        tree.Write(steam + "/userdata/111/config/localconfig.vdf",
                   LocalConfig("WINEDLLOVERRIDES=\\\"dinput8=n,b\\\" %command%", ""));
    const fs::path newer =
        tree.Write(steam + "/userdata/222/config/localconfig.vdf",
                   LocalConfig("-vulkan", "WINEDLLOVERRIDES=\\\"dinput8=n,b\\\" %command%"));
    fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
    EXPECT_EQ(game::NewestLocalConfig(tree / steam), newer);

    game::LaunchCheck check =
        game::CheckLaunchOptions({game, game::Store::Steam, tree / steam}, {}, "dinput8.dll");
    EXPECT_TRUE(check.applies);
    EXPECT_FALSE(check.fine);
    EXPECT_NE(Flat(check.text).find("They are now: -vulkan In Steam"), std::string::npos)
        << check.text;
    EXPECT_NE(check.text.find("\n    WINEDLLOVERRIDES=\"dinput8=n,b\" %command% -vulkan\n"),
              std::string::npos)
        << check.text;
    EXPECT_NE(check.text.find("\n    " + newer.string() + "\n"), std::string::npos) << check.text;

    // The older user plays: their file is the newest now. A folder the player named is found
    // in the library of the Steam installations known.
    fs::last_write_time(older, fs::last_write_time(newer) + std::chrono::hours(1));
    check = game::CheckLaunchOptions({game, game::Store::Steam, {}}, {tree / steam}, "");
    EXPECT_TRUE(check.fine) << check.text;
    EXPECT_NE(Flat(check.text).find("load the ASI loader dinput8.dll under Proton"),
              std::string::npos)
        << check.text;

    // No user's file, or a damaged one: the options are taken as empty.
    tree.Write(steam + "/userdata/111/config/localconfig.vdf", "\"UserLocalConfigStore\" {");
    check = game::CheckLaunchOptions({game, game::Store::Steam, tree / steam}, {}, "winmm.dll");
    EXPECT_FALSE(check.fine);
    EXPECT_NE(check.text.find("\n    WINEDLLOVERRIDES=\"winmm=n,b\" %command%\n"),
              std::string::npos)
        << check.text;

    // Outside a Steam library, nothing to say.
    EXPECT_FALSE(game::CheckLaunchOptions({tree.Game("Games/RDR2"), game::Store::Epic, {}},
                                          {tree / steam}, "dinput8.dll")
                     .applies);
}

}  // namespace
