// The stand-in script host: ScriptHookRDR2.dll built from the simulated host, so that the
// real plug-in DLL runs under the Windows loader against the same rules as tavrinel-sim.
//
// The DLL exports the host's eight operations under the names the real host exports them
// by. Its runner (tavrinel-runner) drives it with the functions below, which the DLL
// exports by ordinal only, so that its named exports are exactly the eight operations.
// Everything here runs on the runner's one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/SimHost.h"

extern "C" {

// Starts the host that the eight operations act on. At most one host exists at a time.
void StandInHostStart(const sim::HostOptions* options);

// Points the loaded module's import of GetTickCount (from KERNEL32.dll) at the host's
// clock, so that the module's time is the host's virtual time. False when the module does
// not import it.
bool StandInHostBindClock(HMODULE module);

// Queues a keyboard event; see SimHost::QueueKeyEvent.
void StandInHostQueueKeyEvent(const sim::KeyEvent* event);

// Delivers events and runs frames up to and including virtual time untilMs.
void StandInHostRunUntil(std::uint64_t untilMs);

// The host's log so far; valid until StandInHostStop.
const std::vector<sim::HostCall>* StandInHostCalls();

// Ends the host, and a script that is still running.
void StandInHostStop();

}  // extern "C"
