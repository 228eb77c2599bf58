#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <optional>
#include <string>

#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "support/Replay.h"

namespace {

using sim::KeyAction;
using sim::KeyEvent;

constexpr std::uint32_t KEY = 0x59;
constexpr std::uint32_t FRAME_MS = 10;

KeyEvent Release(std::uint64_t atMs, std::uint32_t code = KEY) {
    return {atMs, code, KeyAction::Release};
}

class ToggleLoop : public testing::Test {
  protected:
    void SetUp() override {
        ResetPluginState();
        WriteSettings("0x59", "0.25");
    }

    void WriteSettings(const std::string& key, const std::string& speed) {
        folder.Write("Tavrinel.ini",
                     "[TavrinelSettings]\ntoggleKey=" + key + "\nslowMoSpeed=" + speed + "\n\n");
    }

    // Loads the plug-in into a fresh host, replays events until untilMs, returns the log.
    std::vector<sim::HostCall> Run(const std::vector<KeyEvent>& events, std::uint64_t untilMs,
                                   std::uint32_t startTickMs = 0) {
        host.reset();  // only one host may exist at a time
        host.emplace(sim::HostOptions{.startTickMs = startTickMs, .frameMs = FRAME_MS});
        return Replay(*host, events, untilMs);
    }

    sim::WorkingFolder folder;  // where the script finds its settings file
    std::optional<sim::SimHost> host;
};

TEST_F(ToggleLoop, FirstReleaseSwitchesToTheSlowTimeScaleThenPauses) {
    const auto calls = Run({Release(500)}, 1400);

    ASSERT_EQ(TimeScaleCalls(calls).size(), 1U);
    // The frame at 500 ms runs after the event delivered at 500 ms.
    EXPECT_EQ(TimeScaleCalls(calls)[0].atMs, 500U);
    EXPECT_EQ(TimeScaleCalls(calls)[0].timeScale, 0.25F);
    EXPECT_EQ(PausesAt(calls, 500), std::vector<std::uint32_t>{SWITCH_PAUSE_MS});
    EXPECT_TRUE(slowMotionActive);
    // Switching on does not clear the release; it ages out during the pause.
    EXPECT_EQ(keyTable[KEY].upFlag.load(), 1);
}

TEST_F(ToggleLoop, TheArgumentWordCarriesTheFloatBitsInItsLowHalf) {
    WriteSettings("0x59", "-2.5");  // pushed as loaded: no clamping, no sign check
    const auto calls = Run({Release(500)}, 600);
    for (const sim::HostCall& call : calls) {
        if (call.kind == sim::HostCall::Kind::NativeCall) {
            EXPECT_EQ(call.hash, 0x9682AF6050854856ULL);
            ASSERT_EQ(call.arguments.size(), 1U);
            EXPECT_EQ(call.arguments[0], std::uint64_t{std::bit_cast<std::uint32_t>(-2.5F)});
            EXPECT_EQ(call.arguments[0], 0x00000000C0200000ULL);
        }
    }
}

TEST_F(ToggleLoop, SecondReleaseClearsTheRecordAndSwitchesBack) {
    const auto calls = Run({Release(500), Release(2000)}, 3500);

    const auto changes = TimeScaleCalls(calls);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[1].atMs, 2000U);
    EXPECT_EQ(changes[1].timeScale, 1.0F);
    EXPECT_EQ(PausesAt(calls, 2000), std::vector<std::uint32_t>{SWITCH_PAUSE_MS});
    EXPECT_FALSE(slowMotionActive);
    EXPECT_EQ(keyTable[KEY].stampMs.load(), 0U);
    EXPECT_EQ(keyTable[KEY].upFlag.load(), 0);
}

TEST_F(ToggleLoop, NoNativeCallAtStartOrWithoutKeys) {
    const auto calls = Run({}, 5000);
    EXPECT_TRUE(TimeScaleCalls(calls).empty());
    EXPECT_GT(calls.size(), 400U);  // the script did run: it yields once a frame
}

TEST_F(ToggleLoop, AReleaseDuringThePauseCountsOnlyIfStillYoungWhenTested) {
    // The pause after the switch at 500 ms ends at 1500 ms; the loop then yields once more and
    // tests the key again on the frame at 1510 ms.
    const auto lost = Run({Release(500), Release(1300)}, 3000);
    EXPECT_EQ(TimeScaleCalls(lost).size(), 1U);
}

TEST_F(ToggleLoop, AReleaseLateInThePauseStillCounts) {
    const auto counted = Run({Release(500), Release(1450)}, 3000);
    ASSERT_EQ(TimeScaleCalls(counted).size(), 2U);
    EXPECT_EQ(TimeScaleCalls(counted)[1].atMs, 1510U);
    EXPECT_EQ(TimeScaleCalls(counted)[1].timeScale, 1.0F);
}

TEST_F(ToggleLoop, HoldingTheKeySwitchesNothingUntilItsRelease) {
    std::vector<KeyEvent> events{{500, KEY, KeyAction::Press}};
    for (std::uint64_t at = 530; at < 1500; at += 33) {
        events.push_back({at, KEY, KeyAction::Repeat});
    }
    events.push_back(Release(1500));
    const auto changes = TimeScaleCalls(Run(events, 2000));
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].atMs, 1500U);
}

TEST_F(ToggleLoop, AnInertToggleKeyNeverCallsTheNative) {
    for (std::uint32_t code : {255U, 256U + KEY, 0xFFFFFFFFU}) {
        ResetPluginState();
        char key[16];
        std::snprintf(key, sizeof key, "0x%X", code);
        WriteSettings(key, "0.25");
        const auto calls = Run({Release(500, code), Release(600, KEY), Release(700, code)}, 2000);
        EXPECT_TRUE(TimeScaleCalls(calls).empty()) << code;
    }
}

TEST_F(ToggleLoop, AReleaseJustBeforeTheTickWrapCountsOnceTheCounterHasWrapped) {
    // The tick count wraps at 256 ms. The release at 200 ms is seen on the first frame after
    // the wrap (260 ms), the later one as usual.
    const auto changes = TimeScaleCalls(Run({Release(200), Release(1700)}, 3000, 0xFFFFFF00));
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].atMs, 260U);
    EXPECT_EQ(changes[0].timeScale, 0.25F);
    EXPECT_EQ(changes[1].atMs, 1700U);
    EXPECT_EQ(changes[1].timeScale, 1.0F);
}

}  // namespace
