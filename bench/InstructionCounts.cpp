// Runs the plug-in's hot paths for callgrind (see callgrind.sh), which counts the
// instructions they execute: numbers that do not depend on the machine's noise.
//
// Collection is off outside the measured regions; each region zeroes the counts, switches
// collection on, runs a known number of operations, switches it off and dumps its counts
// to a file of its own. For every region the program prints "NAME COUNT", in dump order,
// so that the script can divide each dump by its number of operations. Outside callgrind
// the client requests do nothing; the script then runs the program under strace to count
// the system calls between each region's marks.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>

#include <unistd.h>

#include "bench/BenchHost.h"
#include "bench/SettingsFixture.h"
#include "platform/TickCount.h"
#include "input/KeyTable.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace {

// Operations per region: enough that a region's fixed edges (the first and last calls
// around the switches) vanish in the average.
constexpr int HANDLER_CALLS = 1000;
constexpr int IDLE_PASSES = 1000;
constexpr int SETTINGS_READS = 10;  // reads or loads of the settings

constexpr std::uint32_t HANDLED_KEY = 0x41;
constexpr std::uint32_t TICK_MS = 5000;

// Marks a region's edge for the system-call count: strace shows this write to no file
// with its text (see callgrind.sh); nothing is written.
void Mark(const char* edge, const char* name) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%s %s", edge, name);
    if (::write(-1, text, static_cast<std::size_t>(length)) < 0) {
        // Failing is what it is for.
    }
}

void BeginRegion(const char* name) {
    Mark("begin", name);
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
}

// Set when a region's path did not do what it should; the program then fails.
bool failed = false;

void Fail(const char* name, const char* what) {
    std::fprintf(stderr, "%s: %s\n", name, what);
    failed = true;
}

void EndRegion(const char* name, int count) {
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    Mark("end", name);
    std::printf("%s %d\n", name, count);
}

// Every call handles a release of a key other than the toggle key.
void CountHandlerCalls() {
    BeginRegion("handler");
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
        BeginRegion("idle-pass");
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
        Fail("idle-pass", "the idle loop switched the time scale");
    }
}

// Reads the two settings values, ours or the peer's way. A first read outside the region
// takes what happens only once in a process (resolving the C library's entry points, the
// first file buffer) out of the count; the reads counted all start as the plug-in's start
// does, with the section cache empty.
void CountSettingsReads(const char* name, void (*read)(bench::SettingsTexts& texts)) {
    bench::SettingsTexts texts{};
    read(texts);
    BeginRegion(name);
    for (int call = 0; call < SETTINGS_READS; ++call) {
        read(texts);
    }
    EndRegion(name, SETTINGS_READS);
    if (!bench::HoldTypicalValues(texts)) {
        Fail(name, "the reads delivered wrong values");
    }
}

// Loads are counted the same way as reads; ours starts with the section cache empty, as at
// the plug-in's start.
void LoadAsAtStart(bench::Settings& settings) {
    bench::ForgetSection();
    LoadSettings();
    settings = {toggleKey, slowMoSpeed};
}

void LoadWithPeer(bench::Settings& settings) {
    settings = bench::LoadWithPeer();
}

void CountSettingsLoads(const char* name, void (*load)(bench::Settings& settings)) {
    bench::Settings settings{};
    load(settings);
    BeginRegion(name);
    for (int call = 0; call < SETTINGS_READS; ++call) {
        load(settings);
    }
    EndRegion(name, SETTINGS_READS);
    if (!bench::AreTypical(settings) || !bench::SettingsFileUntouched()) {
        Fail(name, "the load read wrong values or wrote the file");
    }
}

}  // namespace

int main() {
    const bench::SettingsFolder folder;
    SetTickCount(TICK_MS);
    CountHandlerCalls();
    CountIdlePasses();
    CountSettingsReads("read-both", bench::ReadBothValues);
    CountSettingsReads("peer-inih-both", bench::ReadBothValuesWithPeer);
    CountSettingsLoads("load-settings", LoadAsAtStart);
    CountSettingsLoads("peer-inih-load", LoadWithPeer);
    return failed ? 1 : 0;
}
