// Benchmarks of the plug-in's per-event and per-frame cost and of its settings load, with
// the widely used C INI parser inih reading the same values from the same file in the same
// run. They run on the measuring host (BenchHost.h), whose operations do nothing, so that
// what is timed is the plug-in's own code, in a temporary folder holding a typical
// settings file. A summary after the table takes the measuring host's share off the loop
// pass and sets our settings figures beside the peer's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/SettingsFixture.h"
#include "input/KeyTable.h"
#include "platform/TickCount.h"
#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace {

// Key codes the benchmarks use, none of them the toggle key, so that the loop pass
// benchmark finds no release whatever ran before it.
constexpr std::uint32_t HANDLED_KEY = 0x41;    // the handler's key
constexpr std::uint32_t RELEASED_KEY = 0x42;   // released just now: a query hits
constexpr std::uint32_t UNTOUCHED_KEY = 0x43;  // never had an event: a query misses
constexpr std::uint32_t BENCH_TICK_MS = 5000;  // the tick count while measuring

// Puts the key table and the loop's state back as at load, with the settings of the
// typical file, and sets the tick count.
void ResetPluginState() {
    for (std::uint32_t code = 0; code < KEY_TABLE_SIZE; ++code) {
        ClearKeyRecord(code);
    }
    toggleKey = DEFAULT_TOGGLE_KEY;
    slowMoSpeed = 0.4F;
    slowMotionActive = false;
    SetTickCount(BENCH_TICK_MS);
}

// --- Keyboard input ---

// One keyboard event: a release, the kind that matters to the plug-in. The handler does
// a bounds test, one tick read and four stores whatever the event.
void BM_HandleKeyboardEvent(benchmark::State& state) {
    ResetPluginState();
    for (auto _ : state) {
        HandleKeyboardEvent(HANDLED_KEY, 1, 0x1E, 0, 0, 1, 1);
    }
    ClearKeyRecord(HANDLED_KEY);
}
BENCHMARK(BM_HandleKeyboardEvent);

// The tick read alone, the share of the handler and the queries that is the platform's.
void BM_GetTickCount(benchmark::State& state) {
    SetTickCount(BENCH_TICK_MS);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTickCount());
    }
}
BENCHMARK(BM_GetTickCount);

// A query of a key released within the window (not consumed, so it keeps hitting).
void BM_WasKeyJustReleased_Hit(benchmark::State& state) {
    ResetPluginState();
    HandleKeyboardEvent(RELEASED_KEY, 1, 0x30, 0, 0, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WasKeyJustReleased(RELEASED_KEY, false));
    }
    if (!WasKeyJustReleased(RELEASED_KEY, false)) {
        state.SkipWithError("the query did not hit");
    }
    ClearKeyRecord(RELEASED_KEY);
}
BENCHMARK(BM_WasKeyJustReleased_Hit);

// A query of a key that never had an event: what the loop asks on almost every pass.
void BM_WasKeyJustReleased_Miss(benchmark::State& state) {
    ResetPluginState();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WasKeyJustReleased(UNTOUCHED_KEY, true));
    }
}
BENCHMARK(BM_WasKeyJustReleased_Miss);

// --- The toggle loop ---

// The benchmark whose iterations the wait hook advances.
benchmark::State* passState = nullptr;

// Each wait ends one pass: one iteration of the benchmark.
void NextPass(std::uint32_t /*waitMs*/) {
    if (!passState->KeepRunning()) {
        throw bench::ScriptStopped{};
    }
}

void RunPasses(benchmark::State& state, ScriptEntry script) {
    ResetPluginState();
    passState = &state;
    bench::RunScript(script, NextPass);
    passState = nullptr;
}

// One idle pass of the toggle loop: no key released, so two misses and a yield. Whatever
// the script does before its first wait (the settings load) runs before timing starts.
// Includes the measuring host's share: see BM_WaitOnlyPass.
void BM_IdlePass(benchmark::State& state) {
    RunPasses(state, RunToggleScript);
    if (slowMotionActive) {
        state.SkipWithError("the idle loop switched the time scale");
    }
}
BENCHMARK(BM_IdlePass);

// A pass of a script that only waits: the measuring host's share of BM_IdlePass (the call
// of scriptWait, the hook and the benchmark's iteration step).
void BM_WaitOnlyPass(benchmark::State& state) {
    RunPasses(state, bench::RunWaitOnlyScript);
}
BENCHMARK(BM_WaitOnlyPass);

// --- The settings file ---

// The first read of the plug-in's start: "toggleKey", the section cache empty, the value
// buffer holding the default. One open of the file.
void BM_ReadIniEntry(benchmark::State& state) {
    char toggleKeyText[INI_LINE_SIZE];
    for (auto _ : state) {
        bench::ForgetSection();
        std::strcpy(toggleKeyText, DEFAULT_TOGGLE_KEY_TEXT);
        ReadIniEntry(SETTINGS_FILE, SETTINGS_SECTION, TOGGLE_KEY_ENTRY, toggleKeyText);
    }
    if (std::strcmp(toggleKeyText, bench::TYPICAL_TOGGLE_KEY) != 0) {
        state.SkipWithError("the read delivered the wrong value");
    }
}
BENCHMARK(BM_ReadIniEntry)->Unit(benchmark::kMicrosecond);

// Both reads of the plug-in's start, the second from the section the first found.
void BM_ReadIniEntry_BothValues(benchmark::State& state) {
    bench::SettingsTexts texts{};
    for (auto _ : state) {
        bench::ReadBothValues(texts);
    }
    if (!bench::HoldTypicalValues(texts)) {
        state.SkipWithError("the reads delivered the wrong values");
    }
}
BENCHMARK(BM_ReadIniEntry_BothValues)->Unit(benchmark::kMicrosecond);

// The peer, inih, reading the same two values from the same file.
void BM_Peer_Inih_BothValues(benchmark::State& state) {
    bench::SettingsTexts texts{};
    for (auto _ : state) {
        bench::ReadBothValuesWithPeer(texts);
    }
    if (!bench::HoldTypicalValues(texts)) {
        state.SkipWithError("the peer delivered the wrong values");
    }
}
BENCHMARK(BM_Peer_Inih_BothValues)->Unit(benchmark::kMicrosecond);

// The settings load of the plug-in's start, on the typical file, which exists: the probe,
// six heap copies, both reads and both conversions. Three opens of the file.
void BM_LoadSettings(benchmark::State& state) {
    for (auto _ : state) {
        bench::ForgetSection();
        LoadSettings();
    }
    if (!bench::AreTypical({toggleKey, slowMoSpeed}) || !bench::SettingsFileUntouched()) {
        state.SkipWithError("the load read wrong values or wrote the file");
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

// The peer's whole load: inih's reading, then strtoul and strtof.
void BM_Peer_Inih_Load(benchmark::State& state) {
    bench::Settings settings{};
    for (auto _ : state) {
        settings = bench::LoadWithPeer();
        benchmark::DoNotOptimize(settings);
    }
    if (!bench::AreTypical(settings)) {
        state.SkipWithError("the peer read wrong values");
    }
}
BENCHMARK(BM_Peer_Inih_Load)->Unit(benchmark::kMicrosecond);

// --- Summary ---

// The console table, followed by the figures that combine two benchmarks: the loop pass
// less the measuring host, and ours beside the peer's. They use CPU time, not wall time:
// the machine may be shared, and a benchmark that waits for a core should not look slower.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                nanoseconds_[run.run_name.function_name] =
                    run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
            }
        }
    }

    // Whether a benchmark reported an error (its path did not do what it should).
    bool Failed() const { return failed_; }

    void PrintSummary(std::ostream& out) const {
        out << "\nSummary (CPU time per operation)\n";
        PrintDifference(out, "idle loop pass, less the measuring host", "BM_IdlePass",
                        "BM_WaitOnlyPass");
        PrintDifference(out, "keyboard handler, less the tick read", "BM_HandleKeyboardEvent",
                        "BM_GetTickCount");
        PrintRatio(out, "both settings reads, ours / inih's", "BM_ReadIniEntry_BothValues",
                   "BM_Peer_Inih_BothValues");
        PrintRatio(out, "settings load, ours / inih's", "BM_LoadSettings", "BM_Peer_Inih_Load");
    }

  private:
    static double NanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1;
    }

    // Prints a - b, when both ran (a filter may have left either out).
    void PrintDifference(std::ostream& out, const char* what, const std::string& a,
                         const std::string& b) const {
        const auto first = nanoseconds_.find(a);
        const auto second = nanoseconds_.find(b);
        if (first == nanoseconds_.end() || second == nanoseconds_.end()) {
            return;
        }
        char line[200];
        std::snprintf(line, sizeof line, "  %-45s %8.2f ns  (%s %.2f ns - %s %.2f ns)\n", what,
                      first->second - second->second, a.c_str(), first->second, b.c_str(),
                      second->second);
        out << line;
    }

    // Prints ours / peer's, when both ran.
    void PrintRatio(std::ostream& out, const char* what, const std::string& ours,
                    const std::string& peer) const {
        const auto first = nanoseconds_.find(ours);
        const auto second = nanoseconds_.find(peer);
        if (first == nanoseconds_.end() || second == nanoseconds_.end()) {
            return;
        }
        char line[200];
        std::snprintf(line, sizeof line, "  %-45s %8.2f x   (%s %.2f us, %s %.2f us)\n", what,
                      first->second / second->second, ours.c_str(), first->second / 1e3,
                      peer.c_str(), second->second / 1e3);
        out << line;
    }

    std::map<std::string, double> nanoseconds_;  // benchmark name -> CPU time per iteration
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const bench::SettingsFolder folder;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(std::cout);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
