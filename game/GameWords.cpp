/*
 * Keeps what the game folder's commands tell the player in one compile-time table and turns a
 * message's enum value into finished text. Say finds the row, and check::FillBlanks then puts the
 * caller's arguments into its braces. Some rows are only parts of sentences: a caller gets such a
 * part from one call of Say and hands it to a second call as {fault} or {reason}. Line breaks and
 * wrapping are left to the callers.
 */
#include "game/GameWords.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "check/Words.h"

namespace game {
namespace {

// One row of the table. Rows are found by their enum value, not by position, so their order is
// free and need not follow GameWords.
struct Message {
    // The key of the row. A value of GameWords without a row still compiles, and Say then has only
    // an empty text for it; of two rows with the same key, the first wins.
    GameWords words;
    // Views a string literal, which lives as long as the program. A part of a sentence has no
    // capital or full stop, since it lands inside another text: BackupNotWritten, filled with
    // "Tavrinel.asi.bak", becomes the {reason} in "Cannot install Tavrinel.asi: {reason}. Nothing
    // changed."
    std::string_view text;
};

// Blanks: {program} this program's name, {plugin} Tavrinel.asi, {gameProgram} RDR2.exe,
// {store} a store's name, {fault} what is wrong with a DLL, {reason} why the system refuses.
constexpr Message MESSAGES[] = {
    {GameWords::NoGameFound,
     "Found no Red Dead Redemption 2 on this computer in the records of the game stores. "
     "Looked in:"},
    {GameWords::LookedInStore, "{store}'s records:"},
    {GameWords::UnreadableRecords, "Could not read these records (cut off or damaged):"},
    {GameWords::NameTheFolder,
     "If the game is installed, name its folder (the folder with {gameProgram}):"},
    {GameWords::SeveralGames, "Found Red Dead Redemption 2 in {count} folders:"},
    {GameWords::FoundCopy, "{number}. from {store}:"},
    {GameWords::NameOne, "Nothing changed. Name one:"},
    {GameWords::WhichOne, "Which one? Type its number and press Enter (Enter alone: none): "},
    {GameWords::NoneChosen, "None chosen: nothing changed."},
    {GameWords::NotTheGameFolder,
     "This folder is not the game folder ({gameProgram} is not in it), so nothing changed:"},

    {GameWords::NothingToInstall,
     "There is no {plugin} beside this program or in the current folder to install: unpack "
     "Tavrinel's whole archive into a folder, and start {program} from there."},
    {GameWords::SourceNotPlugin,
     "This {plugin} {fault}, so it is not installed: download Tavrinel again from where you "
     "got it, and unpack its whole archive."},
    {GameWords::NotTavrinel, "is a Windows DLL, but not Tavrinel"},
    {GameWords::PluginUnreadable, "cannot be read"},
    {GameWords::Installed, "Installed {plugin} in the game folder:"},
    {GameWords::AlreadyInstalled,
     "The game folder already holds this very {plugin}, so nothing was written:"},
    {GameWords::BackupKept,
     "The {plugin} that was there before is kept beside it as {backup}, a name the ASI loader "
     "does not load."},
    {GameWords::CannotInstall, "Cannot install {plugin}: {reason}. Nothing changed."},
    {GameWords::TemporaryNotWritten, "its temporary copy {file} cannot be written"},
    {GameWords::BackupNotWritten, "the one there now cannot be kept as {backup}"},

    {GameWords::NothingToRemove, "There is no {plugin} to remove in the game folder:"},
    {GameWords::Removed, "Removed {plugin} from the game folder:"},
    {GameWords::KeptThere, "Kept there: {files}."},
    {GameWords::NotRemoved,
     "The {plugin} there {fault}: this program removes only Tavrinel, so it is left as it "
     "is. Delete it yourself if you want it gone."},
    {GameWords::CannotRemove, "Cannot remove {plugin}: {reason}."},
    {GameWords::MayNotRemove, "this program may not remove it"},

    {GameWords::LaunchOptionsFine,
     "Steam's launch options for the game load the ASI loader {loader} under Proton:"},
    {GameWords::LaunchOptionsMissing,
     "Steam runs the game under Proton, which loads the ASI loader {loader} only when the "
     "game's launch options name it, and they do not. In Steam, right-click Red Dead "
     "Redemption 2, choose Properties..., and under General set Launch Options to this line:"},
    {GameWords::LaunchOptionsWrong,
     "Steam runs the game under Proton, which loads the ASI loader {loader} only when the "
     "game's launch options name it, and they do not. They are now:"},
    {GameWords::LaunchOptionsPaste,
     "In Steam, right-click Red Dead Redemption 2, choose Properties..., and under General "
     "set Launch Options to this line (your options kept):"},
    {GameWords::LaunchOptionsWhere,
     "Steam keeps the launch options in this file, which this program only reads:"},

    {GameWords::MenuInstallClose, "I: install Tavrinel in the game folder · Enter: close"},
};

}  // namespace

// The names and values in blanks are views, so the strings behind them must last until the call
// returns; a temporary such as std::to_string(i + 1) in the argument list does.
std::string Say(GameWords message, std::initializer_list<GameBlank> blanks) {
    // Searches row by row, which is enough for a short table read once per printed message.
    const auto* found = std::find_if(std::begin(MESSAGES), std::end(MESSAGES),
                                     [&](const Message& m) { return m.words == message; });
    // The end pointer lies past the last row and must not be dereferenced, hence the test first.
    // The span copies nothing: it looks into the list's own array, which outlives this call.
    return check::FillBlanks(found == std::end(MESSAGES) ? "" : found->text,
                             std::span<const GameBlank>(blanks.begin(), blanks.size()));
}

}  // namespace game
