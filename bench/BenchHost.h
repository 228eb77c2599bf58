// A host for measuring the plug-in: its eight operations do nothing, except that
// scriptWait hands every wait of the script to the measuring code.
//
// RunToggleScript never returns, so the measuring code cannot call it once per pass.
// Instead it is turned inside out: the measuring code calls RunToggleScript once, and
// every pass ends in scriptWait, which calls the wait hook. The hook counts the pass
// (or advances the benchmark's iteration) and returns, so that the script runs its next
// pass, or throws ScriptStopped, which unwinds the script back to RunScript. The cost
// this adds to each pass is one call of scriptWait and one of the hook; a benchmark of a
// script that only waits measures it so that it can be taken off.
#pragma once

#include <cstdint>

#include "host/HostApi.h"

namespace bench {

// What scriptWait does with each wait. Returning lets the script run on.
using WaitHook = void (*)(std::uint32_t waitMs);

// Thrown by a wait hook to end the script.
struct ScriptStopped {};

// Runs entry as the host's script with hook as scriptWait's hook, until the hook throws
// ScriptStopped. Afterwards scriptWait has no hook again (it returns at once).
void RunScript(ScriptEntry entry, WaitHook hook);

// A script that does nothing but wait, in the same way as the toggle loop's passes: the
// cost of one of its passes is the cost the measuring host adds to a pass.
void RunWaitOnlyScript();

}  // namespace bench
