// Runs the plug-in's hot paths for callgrind (see callgrind.sh), which counts the
// instructions they execute: numbers that do not depend on the machine's noise.
//
// Collection is off outside the measured regions; each region zeroes the counts, switches
// collection on, runs a known number of operations, switches it off and dumps its counts
// to a file of its own.
// For every region the program prints "NAME COUNT", in dump order, so that the script
// can divide each dump by its number of operations. Outside callgrind the client
// requests do nothing and the program just runs the regions once.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>

#include "bench/BenchHost.h"
#include "host/TickCount.h"
#include "input/KeyTable.h"
#include "toggle/ToggleScript.h"

namespace {

// Operations per region: enough that a region's fixed edges (the first and last calls
// around the switches) vanish in the average.
constexpr int HANDLER_CALLS = 1000;
constexpr int IDLE_PASSES = 1000;

constexpr std::uint32_t HANDLED_KEY = 0x41;
constexpr std::uint32_t TICK_MS = 5000;

// Starts counting afresh. Callgrind counts system calls even while collection is off, so
// the counts of what ran before the region are zeroed first.
void BeginRegion() {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
}

void EndRegion(const char* name, int count) {
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    std::printf("%s %d\n", name, count);
}

// Every call handles a release of a key other than the toggle key.
void CountHandlerCalls() {
    BeginRegion();
    for (int call = 0; call < HANDLER_CALLS; ++call) {
        HandleKeyboardEvent(HANDLED_KEY, 1, 0x1E, 0, 0, 1, 1);
    }
    EndRegion("handler", HANDLER_CALLS);
    ClearKeyRecord(HANDLED_KEY);
}

// Waits the script has made so far in the idle-pass region.
int waitsSeen = 0;

// Collection starts at the script's first wait, after whatever it does before its loop,
// and stops at the wait that ends the last counted pass.
void CountIdlePass(std::uint32_t /*waitMs*/) {
    if (waitsSeen == 0) {
        BeginRegion();
    } else if (waitsSeen == IDLE_PASSES) {
        EndRegion("idle-pass", IDLE_PASSES);
        throw bench::ScriptStopped{};
    }
    ++waitsSeen;
}

void CountIdlePasses() {
    waitsSeen = 0;
    bench::RunScript(RunToggleScript, CountIdlePass);
    if (slowMotionActive) {
        std::fputs("the idle loop switched the time scale\n", stderr);
    }
}

}  // namespace

int main() {
    SetTickCount(TICK_MS);
    CountHandlerCalls();
    CountIdlePasses();
    return 0;
}
