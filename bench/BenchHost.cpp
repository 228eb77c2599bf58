// The eight host operations, as the benchmarks link them instead of the simulated host's:
// registration and the native calls do nothing, scriptWait calls the wait hook.
#include "bench/BenchHost.h"

namespace bench {
namespace {

// scriptWait's hook while RunScript runs; null otherwise.
WaitHook waitHook = nullptr;

// What nativeCall hands back: the native's result words, all zero.
std::uint64_t nativeResult[4] = {};

}  // namespace

void RunScript(ScriptEntry entry, WaitHook hook) {
    waitHook = hook;
    try {
        entry();
    } catch (const ScriptStopped&) {
        // The hook ended the script at one of its waits.
    }
    waitHook = nullptr;
}

}  // namespace bench

extern "C" {
void scriptRegister(HINSTANCE /*module*/, ScriptEntry /*entry*/) {}
void scriptUnregister(HINSTANCE /*module*/) {}
void keyboardHandlerRegister(KeyboardHandler /*handler*/) {}
void keyboardHandlerUnregister(KeyboardHandler /*handler*/) {}
void scriptWait(std::uint32_t waitMs) {
    if (bench::waitHook != nullptr) {
        bench::waitHook(waitMs);
    }
}
void nativeInit(std::uint64_t /*hash*/) {}
void nativePush64(std::uint64_t /*argument*/) {}
std::uint64_t* nativeCall() {
    return bench::nativeResult;
}
}
