// tavrinel-check (TavrinelCheck.exe on Windows): checks a settings file as the plug-in reads
// it, and tells the player what the plug-in will use and what to fix.
#include <cstdio>
#include <string>
#include <vector>

#include "check/Platform.h"
#include "check/Report.h"
#include "common/Utf8.h"
#include "toggle/SettingsLoading.h"

namespace {

constexpr const char* USAGE_TEXT =
    " [FILE]\n"
    "\n"
    "Checks a Tavrinel settings file, FILE or else Tavrinel.ini in the current folder, as\n"
    "Tavrinel reads it: prints the toggle key and slow speed Tavrinel will use, where each\n"
    "comes from, and what to fix. FILE may be the game folder: then it checks the\n"
    "Tavrinel.ini in it. Given a file that is no settings text (a program, an archive), it\n"
    "says so and checks the Tavrinel.ini beside it. In the game folder it also says whether\n"
    "Tavrinel.asi, ScriptHookRDR2.dll and the ASI loader dinput8.dll are there, and whether\n"
    "the game can load that Tavrinel.asi. The file is only read, never changed.\n"
    "\n"
    "Exit status: 0 no mistakes found, 1 mistakes found (in the file, its name, or the game\n"
    "folder), 2 the file cannot be checked or does not exist outside the game folder. For a\n"
    "file that is no settings text, the status of the check of the Tavrinel.ini beside it.\n";

std::string Usage() {
    return std::string("Usage: ") + check::PROGRAM_NAME + USAGE_TEXT;
}

// Runs the check the arguments (UTF-8, the program's name first) ask for.
int Run(const std::vector<std::string>& arguments) {
    std::string path = SETTINGS_FILE;
    if (arguments.size() == 2 && (arguments[1] == "-h" || arguments[1] == "--help")) {
        common::WriteUtf8(stdout, Usage());
        return check::STATUS_NO_FINDINGS;
    }
    if (arguments.size() > 2) {
        common::WriteUtf8(
            stderr, std::string(check::PROGRAM_NAME) + " checks one file at a time.\n\n" + Usage());
        return check::STATUS_CANNOT_CHECK;
    }
    if (arguments.size() == 2) {
        path = arguments[1];
    }
    const check::CheckRun run = check::RunCheck(path);
    common::WriteUtf8(stdout, run.out);
    common::WriteUtf8(stderr, run.error);
    return run.status;
}

}  // namespace

int main(int argc, char** argv) {
    // On Windows from the Unicode command line: a path in any script arrives whole.
    const int status = Run(common::Utf8Arguments(argc, argv));
    if (check::HasOwnConsole()) {
        // Its window closes when the program ends: the player reads the report first.
        common::WriteUtf8(stdout, "\nPress Enter to close this window.");
        std::fflush(stdout);
        for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
        }
    }
    return status;
}
