// A terminal in raw mode, for the tools that read single keys (the simulator's interactive
// mode, the checker's key picker): every key byte at once, nothing echoed, Ctrl+C and
// Ctrl+Q arriving as bytes; put back on every way out: a normal return, an exception that
// unwinds, a termination signal and a crash signal. Not in the Windows build.
#pragma once

#include <string>

namespace common {

// Holds the terminal in raw mode from a successful Enter until Restore or destruction.
// One at a time.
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

// Raises the pending stop signal again with its default action, so that the program ends
// the way the signal ends it; does nothing when none is pending. For the end of main, once
// everything is put back.
void RaisePendingStopSignal();

// Columns of the terminal of fd; a usual 80 when it does not say.
int TerminalColumns(int fd);

}  // namespace common
