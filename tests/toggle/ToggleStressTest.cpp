// The keyboard handler hammered from a real second thread while the script loop runs on
// the simulated host. Built under ThreadSanitizer this shows that the key table's shared
// words are accessed without a data race; in every build it shows that the noise toggles
// nothing the scenario did not ask for.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "support/Replay.h"

namespace {

constexpr std::uint32_t KEY = 0x59;

TEST(ToggleStress, KeyboardNoiseOnAnotherThreadTogglesNothingUnasked) {
    sim::WorkingFolder folder;
    folder.Write("Tavrinel.ini", "[TavrinelSettings]\nslowMoSpeed=0.5\n\n");
    ResetPluginState();
    sim::SimHost host({.startTickMs = 0xFFFF0000, .frameMs = 1});
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    host.QueueKeyEvent({2000, KEY, sim::KeyAction::Release});
    host.QueueKeyEvent({6000, KEY, sim::KeyAction::Release});

    std::atomic<bool> done{false};
    std::thread noise([&] {
        // Presses, repeats and releases of every code but the toggle key, including codes
        // the table does not track.
        for (std::uint32_t i = 0; !done.load(std::memory_order_relaxed); ++i) {
            const std::uint32_t code = i % 300;
            if (code != KEY) {
                HandleKeyboardEvent(code, 1, 0, 0, int(i & 1), int(i & 2), int(i & 4));
            }
        }
    });
    host.RunUntil(9000);
    done = true;
    noise.join();

    const auto changes = TimeScaleCalls(host.Calls());
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].atMs, 2000U);
    EXPECT_EQ(changes[0].timeScale, 0.5F);
    EXPECT_EQ(changes[1].atMs, 6000U);
    EXPECT_EQ(changes[1].timeScale, 1.0F);
}

}  // namespace
