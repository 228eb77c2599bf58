// The plug-in's per-event and per-frame code never allocates from the heap: not in the
// keyboard handler, and not in any pass of the toggle loop after the script's start.
//
// The program runs the plug-in on the simulated host through a host of its own
// (CountingHost.h), which charges every allocation to what the allocating thread is running.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "performance/CountingHost.h"
#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "support/Replay.h"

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
        ASSERT_TRUE(CounterInstalled());
        ResetPluginState();
        // The script's start reads its settings from the current directory: the folder.
        folder.Write("Tavrinel.ini", "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.25\n\n");
        ResetCounts();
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
    EXPECT_EQ(HandlerCalls(), static_cast<int>(events.size()));
    EXPECT_GT(Passes(), 300);  // the frames outside the ten one-second pauses
    EXPECT_EQ(AllocationsIn(Context::Handler), 0);
    EXPECT_EQ(AllocationsIn(Context::ScriptPass), 0);
    // The counter was live throughout: the host allocated for its log, and the script's
    // start allocated while it loaded the settings (heap copies of its working strings,
    // the C library's file buffers).
    EXPECT_GT(AllocationsIn(Context::Host), 0);
    EXPECT_GT(AllocationsIn(Context::ScriptStart), 0);
}

}  // namespace
