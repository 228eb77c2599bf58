#include "common/Terminal.h"

#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace common {
namespace {

// Signals that end the program: they ask the loop to stop, which then restores.
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals of a crash or an abort: the handler restores the terminal itself, then hands the
// signal on to the action that was in place before.
constexpr int CRASH_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t HANDLED_SIGNALS = std::size(STOP_SIGNALS) + std::size(CRASH_SIGNALS);

// The terminal as Enter found it, and its descriptor; valid while rawFd is not -1.
termios savedModes;
// Descriptor of the terminal in raw mode; -1 when no terminal is raw. Read by the handlers.
std::atomic<int> rawFd{-1};
// The stop signal that arrived; 0 for none.
std::atomic<int> stopSignal{0};
// The actions the handlers replaced, in the order of STOP_SIGNALS then CRASH_SIGNALS;
// meaningful while handlersInstalled.
struct sigaction previousActions[HANDLED_SIGNALS];
bool handlersInstalled = false;
// The signal mask as Enter found it, which WaitForTerminal waits with and Restore puts
// back; meaningful while stopSignalsBlocked.
sigset_t maskBefore;
bool stopSignalsBlocked = false;

void PutTerminalBack() {
    const int fd = rawFd.exchange(-1);
    if (fd != -1) {
        tcsetattr(fd, TCSANOW, &savedModes);
    }
}

void OnStopSignal(int signal) {
    stopSignal.store(signal);
}

void OnCrashSignal(int signal) {
    PutTerminalBack();
    for (std::size_t i = 0; i < std::size(CRASH_SIGNALS); ++i) {
        if (CRASH_SIGNALS[i] == signal) {
            sigaction(signal, &previousActions[std::size(STOP_SIGNALS) + i], nullptr);
        }
    }
    // Blocked until this handler returns; a fault's instruction then faults again anyway.
    raise(signal);
}

void Install(int signal, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
}

}  // namespace

bool RawTerminal::Enter(int fd, std::string& error) {
    if (rawFd.load() != -1) {
        error = "the terminal is already in raw mode";
        return false;
    }
    if (tcgetattr(fd, &savedModes) != 0) {
        error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    // The termination signals are blocked before anything else changes: one sent from now on
    // waits in the kernel until WaitForTerminal lets it through, and so always cuts that wait
    // short. Delivered at any other moment, its handler could run just after the loop looked
    // at PendingStopSignal and before it began to wait (or, under ThreadSanitizer, which
    // defers signals that come outside a blocking call, not run at all: seen as a wait that
    // never ended).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : STOP_SIGNALS) {
        sigaddset(&stopSignals, signal);
    }
    if (const int failed = pthread_sigmask(SIG_BLOCK, &stopSignals, &maskBefore); failed != 0) {
        error = std::string("cannot block the termination signals: ") + std::strerror(failed);
        return false;
    }
    stopSignalsBlocked = true;
    stopSignal.store(0);
    rawFd.store(fd);
    std::size_t slot = 0;
    for (int signal : STOP_SIGNALS) {
        Install(signal, OnStopSignal, previousActions[slot++]);
    }
    for (int signal : CRASH_SIGNALS) {
        Install(signal, OnCrashSignal, previousActions[slot++]);
    }
    handlersInstalled = true;

    termios raw = savedModes;
    // Bytes as typed: no line editing, no echo, no signals from Ctrl+C, no flow control on
    // Ctrl+Q/Ctrl+S, no translation of Enter. Output keeps its newline handling.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        error = std::string("cannot put the terminal into raw mode: ") + std::strerror(errno);
        Restore();
        return false;
    }
    return true;
}

void RawTerminal::Restore() {
    PutTerminalBack();
    if (handlersInstalled) {
        handlersInstalled = false;
        std::size_t slot = 0;
        for (int signal : STOP_SIGNALS) {
            sigaction(signal, &previousActions[slot++], nullptr);
        }
        for (int signal : CRASH_SIGNALS) {
            sigaction(signal, &previousActions[slot++], nullptr);
        }
    }
    if (stopSignalsBlocked) {
        // A termination signal that came after the last wait arrives now, with the action
        // that was in place before, the terminal already put back.
        stopSignalsBlocked = false;
        pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
    }
}

int PendingStopSignal() {
    return stopSignal.load();
}

int WaitForTerminal(int fd, int timeoutMs) {
    pollfd input{fd, POLLIN, 0};
    timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000};
    // Unblocks the signals and waits in one step: a signal sent at any time since Enter
    // cuts this wait short.
    return ppoll(&input, 1, timeoutMs < 0 ? nullptr : &timeout,
                 stopSignalsBlocked ? &maskBefore : nullptr);
}

void RaisePendingStopSignal() {
    if (const int signal = stopSignal.load(); signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

int TerminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

}  // namespace common
