// The allocation test's host: the eight host operations forwarded to the active simulated
// host, and a count of heap allocations by what the allocating thread is running.
//
// The plug-in runs on the simulated host, which allocates for its own log, and the script
// runs on a thread of its own. So every allocation is charged to what the allocating
// thread is running at that moment. This host forwards each operation to the active host
// with its thread marked as in the host. The script and the keyboard handler reach the host
// through trampolines that mark their thread as running the plug-in: the script's start
// until its first wait, then its passes; or the handler. What the host does, even on the
// script's thread, is not charged to the plug-in; everything the plug-in's own code does is.
//
// The allocation test links this host (tavrinel_host_counting) instead of the simulated
// host's operations (tavrinel_host_sim).
#pragma once

#include <cstddef>

// What a thread is running, as far as allocations are concerned.
enum class Context : std::size_t {
    Other,        // the test itself, or a thread the plug-in has not reached
    Host,         // a host operation, called by the plug-in
    ScriptStart,  // the script, before its first wait
    ScriptPass,   // the script, in a pass of its loop after the first wait
    Handler,      // the keyboard handler
    Count,
};

// What this thread runs now. A plain word with static storage in the program itself:
// reading it from inside the allocator allocates nothing.
extern thread_local Context currentContext;

// Marks this thread as running context until the end of the scope, also when it unwinds.
class ContextScope {
  public:
    explicit ContextScope(Context context) : previous_(currentContext) { currentContext = context; }
    ~ContextScope() { currentContext = previous_; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    Context previous_;
};

// Whether the allocation counter is in place.
bool CounterInstalled();

// Sets every count below back to zero.
void ResetCounts();

// Allocations counted in context since the last reset.
int AllocationsIn(Context context);

// Calls of the plug-in's keyboard handler, and returns from the script's waits, since the
// last reset.
int HandlerCalls();
int Passes();
