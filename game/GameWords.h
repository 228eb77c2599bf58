// The words of the game folder's commands (--install, --uninstall, the launch options of
// Steam on Linux), in one table as the checker's report keeps its own: each message a text
// with blanks in braces ("{file}") that its arguments fill. A folder's path is never put
// inside a sentence: it stands on a line of its own, so that it is never wrapped and can be
// copied whole.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace game {

enum class GameWords {
    // Finding the game.
    NoGameFound,
    LookedInStore,
    UnreadableRecords,
    NameTheFolder,
    SeveralGames,
    FoundCopy,
    NameOne,
    WhichOne,
    NoneChosen,
    NotTheGameFolder,
    // --install.
    NothingToInstall,
    SourceNotPlugin,
    NotTavrinel,
    PluginUnreadable,
    Installed,
    AlreadyInstalled,
    BackupKept,
    CannotInstall,
    TemporaryNotWritten,
    BackupNotWritten,
    // --uninstall.
    NothingToRemove,
    Removed,
    KeptThere,
    NotRemoved,
    CannotRemove,
    MayNotRemove,
    // Steam's launch options under Proton.
    LaunchOptionsFine,
    LaunchOptionsMissing,
    LaunchOptionsWrong,
    LaunchOptionsPaste,
    LaunchOptionsWhere,
    // The double-click window's choice.
    MenuInstallClose,
};

using GameBlank = std::pair<std::string_view, std::string_view>;

// The message's text with its blanks filled; a blank without an argument stays as it is.
std::string Say(GameWords message, std::initializer_list<GameBlank> blanks = {});

}  // namespace game
