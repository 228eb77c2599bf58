#include "performance/CountingHost.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/HostApi.h"
#include "sim/SimHost.h"

thread_local Context currentContext = Context::Other;

namespace {

// Allocations counted so far, per context.
std::array<std::atomic<int>, static_cast<std::size_t>(Context::Count)> allocations{};

void CountAllocation() {
    allocations[static_cast<std::size_t>(currentContext)].fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The counting itself. Every heap allocation, C or C++, ends in the C allocator: operator
// new calls malloc. Under the sanitizers their allocator stands in for both and offers a
// hook; without them this program's own malloc, calloc and realloc count and then hand
// over to the C library's allocator. (Aligned allocations are not counted in that case;
// the plug-in has no over-aligned types.)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes' hook interface (GCC ships no header for it). The hooks are
// called on every allocation and release, on the allocating thread.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void* block, std::size_t size),
    void (*freeHook)(const volatile void* block));

namespace {

void OnMalloc(const volatile void* /*block*/, std::size_t /*size*/) {
    CountAllocation();
}
void OnFree(const volatile void* /*block*/) {}

const bool counterInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

}  // namespace
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) noexcept {
    CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    CountAllocation();
    return __libc_realloc(block, size);
}
}
namespace {
const bool counterInstalled = true;
}  // namespace
#endif

// --- The host operations, forwarded to the simulated host ---

namespace {

ScriptEntry pluginScript = nullptr;       // what the plug-in registered as its script
KeyboardHandler pluginHandler = nullptr;  // what it registered as its keyboard handler
std::atomic<int> handlerCalls{0};         // calls of the plug-in's handler so far
std::atomic<int> passes{0};               // returns from the script's waits so far

sim::SimHost& Host() {
    sim::SimHost* host = sim::SimHost::Active();
    if (host == nullptr) {
        std::fputs("a host operation was called with no host running\n", stderr);
        std::abort();
    }
    return *host;
}

// The script as the host runs it. The host ends it by unwinding it from a wait.
void CountedScript() {
    ContextScope scope(Context::ScriptStart);
    pluginScript();
}

void CountedHandler(std::uint32_t keyCode, std::uint16_t repeatCount, std::uint8_t hwScanCode,
                    int extendedFlag, int altFlag, int priorDownFlag, int upFlag) {
    ContextScope scope(Context::Handler);
    handlerCalls.fetch_add(1, std::memory_order_relaxed);
    pluginHandler(keyCode, repeatCount, hwScanCode, extendedFlag, altFlag, priorDownFlag, upFlag);
}

}  // namespace

extern "C" {
void scriptRegister(HINSTANCE module, ScriptEntry entry) {
    ContextScope scope(Context::Host);
    pluginScript = entry;
    Host().ScriptRegister(module, CountedScript);
}
void scriptUnregister(HINSTANCE module) {
    ContextScope scope(Context::Host);
    Host().ScriptUnregister(module);
}
void keyboardHandlerRegister(KeyboardHandler handler) {
    ContextScope scope(Context::Host);
    pluginHandler = handler;
    Host().KeyboardHandlerRegister(CountedHandler);
}
void keyboardHandlerUnregister(KeyboardHandler /*handler*/) {
    ContextScope scope(Context::Host);
    Host().KeyboardHandlerUnregister(CountedHandler);
}
void scriptWait(std::uint32_t waitMs) {
    {
        ContextScope scope(Context::Host);
        Host().ScriptWait(waitMs);
    }
    // Whatever the script does from here on is a pass of its loop.
    currentContext = Context::ScriptPass;
    passes.fetch_add(1, std::memory_order_relaxed);
}
void nativeInit(std::uint64_t hash) {
    ContextScope scope(Context::Host);
    Host().NativeInit(hash);
}
void nativePush64(std::uint64_t argument) {
    ContextScope scope(Context::Host);
    Host().NativePush64(argument);
}
std::uint64_t* nativeCall() {
    ContextScope scope(Context::Host);
    return Host().NativeCall();
}
}

bool CounterInstalled() {
    return counterInstalled;
}

void ResetCounts() {
    for (auto& count : allocations) {
        count.store(0);
    }
    handlerCalls.store(0);
    passes.store(0);
}

int AllocationsIn(Context context) {
    return allocations[static_cast<std::size_t>(context)].load(std::memory_order_relaxed);
}

int HandlerCalls() {
    return handlerCalls.load();
}

int Passes() {
    return passes.load();
}
