// tavrinel-check (TavrinelCheck.exe on Windows): checks a settings file as the plug-in reads
// it, and tells the player what the plug-in will use and what to fix; on request it fixes
// the file or writes the toggle key the player presses.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/Commands.h"
#include "check/KeyPress.h"
#include "check/Platform.h"
#include "check/Report.h"
#include "check/Words.h"
#include "common/Utf8.h"
#include "game/GameWords.h"
#include "game/Install.h"
#include "toggle/SettingsLoading.h"

namespace {

// The usage text, with this program's name as the system gives it.
std::string Usage() {
    return check::Say(check::Words::Usage, {{"program", check::PROGRAM_NAME}});
}

// What the command line asks for.
enum class Command { Check, Fix, PickKey, Install, Uninstall, Help, Wrong };

// Reads the arguments (UTF-8, the program's name first) into the command and the file (for
// --install and --uninstall the game folder, in folder when given).
Command ReadArguments(const std::vector<std::string>& arguments, std::string& path,
                      std::optional<std::string>& folder) {
    path = SETTINGS_FILE;
    if (arguments.size() > 1 && (arguments[1] == "--install" || arguments[1] == "--uninstall")) {
        if (arguments.size() > 3) {
            return Command::Wrong;
        }
        if (arguments.size() == 3) {
            folder = arguments[2];
        }
        return arguments[1] == "--install" ? Command::Install : Command::Uninstall;
    }
    std::size_t next = 1;
    Command command = Command::Check;
    if (arguments.size() > 1 && (arguments[1] == "-h" || arguments[1] == "--help")) {
        return arguments.size() == 2 ? Command::Help : Command::Wrong;
    }
    if (arguments.size() > 1 && arguments[1] == "--fix") {
        command = Command::Fix;
        ++next;
    } else if (arguments.size() > 1 && arguments[1] == "--pick-key") {
        command = Command::PickKey;
        ++next;
    }
    if (arguments.size() > next + 1) {
        return Command::Wrong;
    }
    if (arguments.size() == next + 1) {
        path = arguments[next];
    }
    return command;
}

void Print(const check::CheckRun& run) {
    common::WriteUtf8(stdout, run.out);
    common::WriteUtf8(stderr, run.error);
    std::fflush(stdout);
}

// The key the player presses at the prompt; shows the prompt first.
check::KeyPress PressKey(const char* prompt) {
    common::WriteUtf8(stdout, std::string(prompt) + "\n");
    std::fflush(stdout);
    return check::ReadKeyPress();
}

// Asks one of the check's questions on the keyboard: Y answers yes; any other key, Enter and
// Esc no.
bool AskOnKeyboard(const std::string& question) {
    common::WriteUtf8(stdout, question + " ");
    std::fflush(stdout);
    const check::KeyPress press = check::ReadKeyPress();
    const bool yes = press.kind == check::KeyPressKind::Key && press.code == 'Y';
    common::WriteUtf8(stdout,
                      check::Say(yes ? check::Words::AnswerYes : check::Words::AnswerNo) + "\n");
    return yes;
}

// The questions' asker for --fix: on the keyboard where there is one; else none, and questions
// stay questions.
check::AskQuestion Asker() {
    return check::KeyboardAttached() ? check::AskQuestion(AskOnKeyboard) : check::AskQuestion();
}

// The key codes the menu answers to.
constexpr std::uint32_t ENTER_KEY = 0x0D;
constexpr std::uint32_t FIX_KEY = 'F';
constexpr std::uint32_t PICK_KEY = 'K';
constexpr std::uint32_t INSTALL_KEY = 'I';

// The player's choice at the menu, by one key press: Enter, or F, K or I where offered. Where
// no single key can be read (no console keyboard), by the first letter of a line.
std::uint32_t MenuChoice(bool fix, bool pick, bool install = false) {
    for (;;) {
        const check::KeyPress press = check::ReadKeyPress();
        if (press.kind == check::KeyPressKind::Key &&
            (press.code == ENTER_KEY || (fix && press.code == FIX_KEY) ||
             (pick && press.code == PICK_KEY) || (install && press.code == INSTALL_KEY))) {
            return press.code;
        }
        if (press.kind == check::KeyPressKind::Cancelled) {
            return ENTER_KEY;
        }
        if (press.kind == check::KeyPressKind::NoKeyboard) {
            int first = std::getchar();
            for (int c = first; c != '\n' && c != EOF; c = std::getchar()) {
            }
            const bool f = first == 'f' || first == 'F';
            const bool k = first == 'k' || first == 'K';
            const bool i = first == 'i' || first == 'I';
            return fix && f       ? FIX_KEY
                   : pick && k    ? PICK_KEY
                   : install && i ? INSTALL_KEY
                                  : ENTER_KEY;
        }
    }
}

// In a console window opened for this program alone, which closes when it ends: after the
// report, the player's next steps, until Enter. Returns the status of the last report shown.
int Menu(const std::string& path, bool checked, bool offerInstall, int status) {
    // Started outside the game folder, as where the release was unpacked: the player can
    // install Tavrinel from here.
    if (offerInstall) {
        common::WriteUtf8(stdout, "\n" + game::Say(game::GameWords::MenuInstallClose));
        std::fflush(stdout);
        if (MenuChoice(false, false, true) != INSTALL_KEY) {
            return status;
        }
        common::WriteUtf8(stdout, "\n");
        const check::CheckRun run = game::InstallCommand(std::nullopt, game::ThisMachine());
        Print(run);
        common::WriteUtf8(stdout, "\n" + check::Say(check::Words::MenuClose));
        std::fflush(stdout);
        MenuChoice(false, false);
        return run.status;
    }
    for (;;) {
        check::CheckResult result;
        std::string reason;
        const bool canFix = checked && check::CheckSettingsFile(path, result, reason) &&
                            (!result.fix.changes.empty() ||
                             (check::KeyboardAttached() && !result.questions.empty()));
        std::string menu = "\n";
        if (!checked) {
            menu += check::Say(check::Words::MenuClose);
        } else {
            menu +=
                check::Say(canFix ? check::Words::MenuFixPickClose : check::Words::MenuPickClose);
        }
        common::WriteUtf8(stdout, menu);
        std::fflush(stdout);
        const std::uint32_t choice = MenuChoice(canFix, checked);
        common::WriteUtf8(stdout, "\n");
        if (choice == FIX_KEY) {
            const check::CheckRun run = check::FixSettingsFile(path, Asker());
            Print(run);
            status = run.status;
        } else if (choice == PICK_KEY) {
            const check::CheckRun picked =
                check::PickToggleKey(path, [] { return PressKey(check::PICK_KEY_PROMPT); });
            Print(picked);
            const check::CheckRun run = check::RunCheck(path);
            common::WriteUtf8(stdout, "\n");
            Print(run);
            status = run.status;
        } else {
            return status;
        }
    }
}

// Started in the release unpacked inside the game folder, the program means the game folder's
// settings: turns path to them, and gives the lines that say so. Empty, path unchanged, when
// that is not so.
std::string InTheGameFolderAbove(std::string& path) {
    const std::string above = check::SettingsFileAbove(path);
    if (above.empty()) {
        return "";
    }
    path = above;
    const std::filesystem::path gameFolder =
        std::filesystem::absolute(common::PathFromUtf8(above)).lexically_normal().parent_path();
    return check::Wrapped(0, check::Say(check::Words::CheckingTheGameFolderAbove,
                                        {{"gameProgram", check::GAME_PROGRAM_FILE},
                                         {"settingsFile", SETTINGS_FILE}})) +
           "    " + common::Utf8FromPath(gameFolder) + "\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    // On Windows from the Unicode command line: a path in any script arrives whole.
    const std::vector<std::string> arguments = common::Utf8Arguments(argc, argv);
    std::string path;
    std::optional<std::string> folder;
    check::CheckRun run{check::STATUS_NO_FINDINGS, "", ""};
    const Command command = ReadArguments(arguments, path, folder);
    std::string lead;
    if (command == Command::Check || command == Command::Fix || command == Command::PickKey) {
        lead = InTheGameFolderAbove(path);
    }
    switch (command) {
        case Command::Help:
            run.out = Usage();
            break;
        case Command::Wrong:
            run = {check::STATUS_CANNOT_CHECK, "",
                   check::Say(check::Words::OneFileAtATime, {{"program", check::PROGRAM_NAME}}) +
                       "\n\n" + Usage()};
            break;
        case Command::Check:
            run = check::RunCheck(path);
            break;
        case Command::Fix:
            run = check::FixSettingsFile(path, Asker());
            break;
        case Command::PickKey:
            run = check::PickToggleKey(path, [] { return PressKey(check::PICK_KEY_PROMPT); });
            break;
        case Command::Install:
            run = game::InstallCommand(folder, game::ThisMachine());
            break;
        case Command::Uninstall:
            run = game::UninstallCommand(folder, game::ThisMachine());
            break;
    }
    (run.out.empty() ? run.error : run.out).insert(0, lead);
    Print(run);
    int status = run.status;
    if (check::HasOwnConsole()) {
        // Its window closes when the program ends: the player reads the report first, and
        // can fix the file or choose a key from here, as a double-click offers no command line.
        const bool checked = command != Command::Help && command != Command::Wrong &&
                             command != Command::Install && command != Command::Uninstall &&
                             run.status != check::STATUS_CANNOT_CHECK;
        const check::Surroundings around = check::LookAround(path, false);
        const bool offerInstall =
            command == Command::Check &&
            ((run.status == check::STATUS_CANNOT_CHECK && !around.gameFolder) ||
             (!lead.empty() && !around.plugin));
        status = Menu(path, checked, offerInstall, status);
    }
    return status;
}
