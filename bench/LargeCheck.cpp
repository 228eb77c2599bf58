// The settings checker on the largest file it reads: a settings file of many megabytes with a
// mistake on nearly every line, as a damaged or generated file may be. The program writes
// such a file in a temporary folder, runs the checker on it as a player would (a process of
// its own, its report thrown away), and prints its time and its peak memory, with the ratio of
// that memory to the file's size. It checks no figure: see docs/performance.md.
//
//     tavrinel-large-check [--megabytes N] CHECKER
//
// runs two files of N megabytes each (60 by default, near the checker's cap of 64 MiB; a
// fraction for a small run): one with mistakes on its lines only, and one that also has
// mistakes of the whole file (a carriage return alone as a line end, a byte of a legacy code
// page, a Ctrl-Z before its last lines), which the checker mends as a whole before it checks
// the lines again.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/WorkingFolder.h"

namespace {

// The first lines: a section line after a byte-order mark, settings with mistakes in their
// form and value, an empty line that ends the section early, the section Tavrinel reads, and
// a name a letter off (a hint: the report prints every hint).
constexpr const char* FIRST_LINES[] = {
    "\xEF\xBB\xBF[TavrinelSettings]",
    "; Tavrinel's settings",
    "toggleKey = 0x54",
    "",
    "slowMoSpeed=0,5",
    "mode: slow",
    "[TavrinelSettings]",
    "toggleKey=Ctrl+T",
    "slowMoSpeed=1/4",
    "togleKey=0x20",
};

// The lines repeated after them, each a mistake ({} is a number that changes from line to
// line): settings given again in other forms, settings Tavrinel does not have, second
// sections with settings under them, a section line after a byte-order mark, and two settings
// on one line.
constexpr const char* REPEATED_LINES[] = {
    "toggleKey = 0x{}",   "slowMoSpeed=0,{}",
    "speed{}=fast",       "[TavrinelSettings]",
    "toggle_key=0x{}",    "\xEF\xBB\xBF[TavrinelSettings]",
    "SlowMoSpeed: 0.{}",  "toggleKey=0x54 slowMoSpeed=0.{}",
    "Slow_Mo_Speed=0.{}", "[Tavrinel Settings]",
};

std::string Filled(const char* pattern, int number) {
    std::string line = pattern;
    if (const std::size_t at = line.find("{}"); at != std::string::npos) {
        line.replace(at, 2, std::to_string(number));
    }
    return line;
}

// A settings file of about size bytes with Windows line ends; with wholeFile, it also has
// the mistakes of the whole file.
std::string LargeSettingsFile(std::size_t size, bool wholeFile) {
    std::string bytes;
    bytes.reserve(size + 64);
    for (const char* line : FIRST_LINES) {
        bytes += std::string(line) + "\r\n";
    }
    if (wholeFile) {
        bytes += "mode=1\rtoggleKey=0x20\r\n";  // a carriage return alone hides a setting
        bytes += "caf\xE9=1\r\n";               // "café" in a legacy code page
    }
    const std::string end = wholeFile ? "\x1A\r\nslowMoSpeed=0.3\r\n" : "";
    for (std::size_t i = 0; bytes.size() + end.size() < size; ++i) {
        const char* pattern = REPEATED_LINES[i % std::size(REPEATED_LINES)];
        bytes += Filled(pattern, static_cast<int>(10 + i % 90)) + "\r\n";
    }
    return bytes + end;
}

struct Run {
    bool ran = false;
    int status = 0;
    double seconds = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
    long peakKilobytes = 0;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs the checker on the file, without input, its output thrown away, and measures it.
Run RunChecker(const std::string& checker, const std::string& file) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);  // no terminal to ask at
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(checker.c_str(), checker.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) != 127;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.seconds = elapsed.count();
    run.userSeconds = Seconds(usage.ru_utime);
    run.systemSeconds = Seconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;  // kilobytes on Linux
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double megabytes = 60;
    std::string checker;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc) {
            megabytes = std::strtod(argv[++i], nullptr);
        } else {
            checker = argv[i];
        }
    }
    if (checker.empty() || !(megabytes > 0)) {
        std::fprintf(stderr, "usage: tavrinel-large-check [--megabytes N] CHECKER\n");
        return 2;
    }
    const sim::TempFolder folder;
    std::printf("%-36s %9s %8s %8s %8s %10s %7s\n", "file", "MB", "wall s", "user s", "system s",
                "peak MB", "x file");
    bool failed = false;
    for (const bool wholeFile : {false, true}) {
        const std::string name =
            wholeFile ? "mistakes of lines and whole file" : "mistakes of lines";
        const std::string bytes =
            LargeSettingsFile(static_cast<std::size_t>(megabytes * 1e6), wholeFile);
        const std::string file = folder.Write("Tavrinel.ini", bytes);
        const Run run = RunChecker(checker, file);
        // Status 1: the checker found mistakes, as it must here.
        if (!run.ran || run.status != 1) {
            std::fprintf(stderr, "%s: the checker did not check the file (status %d)\n",
                         name.c_str(), run.status);
            failed = true;
            continue;
        }
        const double fileMegabytes = static_cast<double>(bytes.size()) / 1e6;
        const double peakMegabytes = static_cast<double>(run.peakKilobytes) * 1024 / 1e6;
        std::printf("%-36s %9.1f %8.2f %8.2f %8.2f %10.0f %7.1f\n", name.c_str(), fileMegabytes,
                    run.seconds, run.userSeconds, run.systemSeconds, peakMegabytes,
                    peakMegabytes / fileMegabytes);
    }
    return failed ? 1 : 0;
}
