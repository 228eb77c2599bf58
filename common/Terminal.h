// A terminal in raw mode, for the tools that read single keys (the simulator's interactive
// mode, the checker's key picker): every key byte at once, nothing echoed, Ctrl+C and
// Ctrl+Q arriving as bytes; put back on every way out: a normal return, an exception that
// unwinds, a termination signal and a crash signal. Not in the Windows build.
#pragma once

#include <string>

namespace common {

// Holds the terminal in raw mode from a successful Enter until Restore or destruction.
// One at a time. While it is raw, the calling thread (and the threads it starts) keep the
// termination signals blocked: they come through only inside WaitForTerminal, so that one
// can never arrive between the loop's look at PendingStopSignal and its wait.
class RawTerminal {
  public:
    RawTerminal() = default;
    ~RawTerminal() { Restore(); }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    // Puts the terminal of fd into raw mode and installs the signal handlers that put it
    // back. On a fault returns false with error set and changes nothing.
    bool Enter(int fd, std::string& error);
    // Puts the terminal back as Enter found it and removes the signal handlers. Safe to
    // call more than once.
    void Restore();
};

// The termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) that arrived while the terminal
// was raw; 0 for none. Such a signal only asks the loop that reads the terminal to stop.
int PendingStopSignal();

// Waits until fd has input or timeoutMs passes (-1: no limit), letting the termination
// signals through for the wait alone. As poll: above 0 when input is ready, 0 at the
// timeout, -1 with errno set on a fault or EINTR when a signal came (then PendingStopSignal
// says whether it was one that asks to stop). For the loop that reads a raw terminal.
int WaitForTerminal(int fd, int timeoutMs);

// Raises the pending stop signal again with its default action, so that the program ends
// the way the signal ends it; does nothing when none is pending. For the end of main, once
// everything is put back.
void RaisePendingStopSignal();

// Columns of the terminal of fd; a usual 80 when it does not say.
int TerminalColumns(int fd);

}  // namespace common
