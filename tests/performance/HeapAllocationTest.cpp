// The plug-in's per-event and per-frame code never allocates from the heap: not in the
// keyboard handler, and not in any pass of the toggle loop after the script's start.
//
// The plug-in runs on the simulated host, which allocates for its own log, and the script
// runs on a thread of its own. So every allocation is charged to what the allocating
// thread is running at that moment. This program supplies the eight host operations
// itself, instead of the simulated host's (sim/HostOperations.cpp, which the linker then
// leaves out), and forwards each to the active host with its thread marked as in the host.
// The script and the keyboard handler reach the host through trampolines that mark their
// thread as running the plug-in: the script's start until its first wait, then its
// passes; or the handler. What the host does, even on the script's thread, is not charged
// to the plug-in; everything the plug-in's own code does is.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "support/Replay.h"

namespace {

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
thread_local Context currentContext = Context::Other;

// Allocations counted so far, per context.
std::array<std::atomic<int>, static_cast<std::size_t>(Context::Count)> allocations{};

void CountAllocation() {
    allocations[static_cast<std::size_t>(currentContext)].fetch_add(1, std::memory_order_relaxed);
}

int AllocationsIn(Context context) {
    return allocations[static_cast<std::size_t>(context)].load(std::memory_order_relaxed);
}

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

namespace {

using sim::KeyAction;
using sim::KeyEvent;

constexpr std::uint32_t TOGGLE_KEY = 0x59;
constexpr std::uint32_t OTHER_KEY = 0x41;
constexpr std::uint32_t UNTRACKED_KEY = 300;

// Keeps the compiler from dropping an allocation whose block is never used.
void Keep(void* block) {
    asm volatile("" : : "g"(block) : "memory");
}

class HeapAllocation : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(counterInstalled);
        ResetPluginState();
        // The script's start reads its settings from the current directory: the folder.
        folder.Write("Tavrinel.ini", "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.25\n\n");
        for (auto& count : allocations) {
            count.store(0);
        }
        handlerCalls.store(0);
        passes.store(0);
    }

    sim::WorkingFolder folder;
};

TEST_F(HeapAllocation, TheCounterSeesCAndCppAllocationsOfThePlugInsContexts) {
    {
        ContextScope scope(Context::ScriptPass);
        auto object = std::make_unique<int>(1);
        Keep(object.get());
        void* block = std::malloc(16);
        Keep(block);
        std::free(block);
    }
    EXPECT_EQ(AllocationsIn(Context::ScriptPass), 2);
    EXPECT_EQ(AllocationsIn(Context::Handler), 0);
}

TEST_F(HeapAllocation, NoneInTheHandlerNorInAnyPassOfTheLoop) {
    // Ten cycles of holding and releasing the toggle key, with another key and an untracked
    // code in between; each release switches the time scale, so the passes that switch are
    // among the passes counted, beside hundreds of idle ones.
    std::vector<KeyEvent> events;
    for (std::uint64_t cycle = 0; cycle < 10; ++cycle) {
        const std::uint64_t atMs = 500 + cycle * 1500;
        events.push_back({atMs, TOGGLE_KEY, KeyAction::Press});
        events.push_back({atMs + 30, TOGGLE_KEY, KeyAction::Repeat});
        events.push_back({atMs + 40, OTHER_KEY, KeyAction::Press});
        events.push_back({atMs + 60, TOGGLE_KEY, KeyAction::Release});
        events.push_back({atMs + 70, OTHER_KEY, KeyAction::Release});
        events.push_back({atMs + 80, UNTRACKED_KEY, KeyAction::Release});
    }
    std::vector<sim::HostCall> calls;
    {
        sim::SimHost host(sim::HostOptions{.startTickMs = 0, .frameMs = 16});
        calls = Replay(host, events, 16000);
        host.Notify(PluginEntry, REASON_PROCESS_DETACH);
    }

    EXPECT_EQ(TimeScaleCalls(calls).size(), 10U);
    EXPECT_EQ(handlerCalls.load(), static_cast<int>(events.size()));
    EXPECT_GT(passes.load(), 300);  // the frames outside the ten one-second pauses
    EXPECT_EQ(AllocationsIn(Context::Handler), 0);
    EXPECT_EQ(AllocationsIn(Context::ScriptPass), 0);
    // The counter was live throughout: the host allocated for its log, and the script's
    // start allocated while it loaded the settings (heap copies of its working strings,
    // the C library's file buffers).
    EXPECT_GT(AllocationsIn(Context::Host), 0);
    EXPECT_GT(AllocationsIn(Context::ScriptStart), 0);
}

}  // namespace
