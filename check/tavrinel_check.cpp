// tavrinel-check (TavrinelCheck.exe on Windows): checks a settings file as the plug-in reads
// it, and tells the player what the plug-in will use and what to fix.
#include <cstdio>
#include <string>
#include <string_view>

#include "check/Platform.h"
#include "check/Report.h"
#include "toggle/SettingsLoading.h"

namespace {

constexpr const char* USAGE =
    "Usage: %s [FILE]\n"
    "\n"
    "Checks a Tavrinel settings file, FILE or else Tavrinel.ini in the current folder, as\n"
    "Tavrinel reads it: prints the toggle key and slow speed Tavrinel will use, where each\n"
    "comes from, and what to fix. The file is only read, never changed.\n"
    "\n"
    "Exit status: 0 no mistakes found, 1 mistakes found, 2 the file cannot be checked.\n";

int Run(int argc, char** argv) {
    std::string path = SETTINGS_FILE;
    if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        std::printf(USAGE, check::PROGRAM_NAME);
        return check::STATUS_NO_FINDINGS;
    }
    if (argc > 2) {
        std::fprintf(stderr, "%s checks one file at a time.\n\n", check::PROGRAM_NAME);
        std::fprintf(stderr, USAGE, check::PROGRAM_NAME);
        return check::STATUS_CANNOT_CHECK;
    }
    if (argc == 2) {
        path = argv[1];
    }
    const check::CheckRun run = check::RunCheck(path);
    std::fputs(run.out.c_str(), stdout);
    std::fputs(run.error.c_str(), stderr);
    return run.status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    if (check::HasOwnConsole()) {
        // Its window closes when the program ends: the player reads the report first.
        std::fputs("\nPress Enter to close this window.", stdout);
        std::fflush(stdout);
        for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
        }
    }
    return status;
}
