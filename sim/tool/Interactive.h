// The interactive mode of tavrinel-sim: the plug-in on the simulated host in real time,
// fed with the keys typed into the terminal, its state on one status line.
#pragma once

#include <string>

#include "sim/SimHost.h"

namespace sim {

struct InteractiveOptions {
    HostOptions host;  // the host's frame length and starting tick count
};

// Why the interactive mode cannot run here: a message when standard input or output is not
// a terminal; empty when both are.
std::string TerminalProblem();

// Runs until Ctrl+C or Ctrl+Q (or a termination signal) and returns the exit status: 0
// when stopped, 1 when the terminal fails. Needs a terminal (see TerminalProblem). The
// terminal's modes are put back on every way out; a termination signal is left pending
// for RaisePendingStopSignal.
int RunInteractive(const InteractiveOptions& options);

}  // namespace sim
