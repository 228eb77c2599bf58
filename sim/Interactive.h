// The interactive mode of tavrinel-sim: the plug-in on the simulated host in real time,
// fed with the keys typed into the terminal, its state on one status line.
#pragma once

#include "sim/SimHost.h"

namespace sim {

struct InteractiveOptions {
    HostOptions host;  // the host's frame length and starting tick count
};

// Runs until Ctrl+C or Ctrl+Q (or a termination signal) and returns the exit status: 0
// after a quitting key, 1 when standard input or output is not a terminal or the terminal
// fails. The terminal's modes are put back on every way out. A termination signal is
// raised again once everything is put back, so the caller sees it as the cause of death.
int RunInteractive(const InteractiveOptions& options);

}  // namespace sim
