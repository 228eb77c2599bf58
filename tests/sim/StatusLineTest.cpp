// The interactive mode's status line, fed with a host's log as it grows.
#include "sim/tool/StatusLine.h"

#include <gtest/gtest.h>

#include <bit>

#include "toggle/ToggleScript.h"

namespace {

using Kind = sim::HostCall::Kind;

sim::HostCall Wait(std::uint64_t atMs, std::uint32_t waitMs) {
    sim::HostCall call{};
    call.kind = Kind::ScriptWait;
    call.atMs = atMs;
    call.waitMs = waitMs;
    return call;
}

sim::HostCall Key(std::uint64_t atMs, std::uint32_t code, sim::KeyAction action) {
    sim::HostCall call{};
    call.kind = Kind::KeyboardEvent;
    call.atMs = atMs;
    call.key = {atMs, code, action};
    return call;
}

// The native takes its argument as raw 32 bits, so the float's bit pattern is passed, not its
// converted value: 0.5 goes in as 0x3F000000.
sim::HostCall TimeScale(std::uint64_t atMs, float timeScale) {
    sim::HostCall call{};
    call.kind = Kind::NativeCall;
    call.atMs = atMs;
    call.hash = TIME_SCALE_NATIVE;
    call.arguments = {std::bit_cast<std::uint32_t>(timeScale)};
    return call;
}

// Wider than any line expected here, so nothing is cut where this is passed.
constexpr std::size_t WIDE = 200;

TEST(StatusLine, FollowsTheClockTheTimeScaleThePausesAndTheEvents) {
    std::vector<sim::HostCall> calls;
    sim::StatusLine status;
    EXPECT_EQ(status.Format(0x59, WIDE),
              "game 0:00.0 | time scale 1 | toggle Y (0x59) | not started");

    calls = {Wait(0, 0), Key(1000, 0x59, sim::KeyAction::Press),
             Key(1050, 0x59, sim::KeyAction::Release), TimeScale(1056, 0.5F), Wait(1056, 1000)};
    // The pause began at 1056 ms and lasts 1000 ms, so at 1556 ms 500 ms of it are left.
    status.Follow(calls, 1556);
    // 1056 ms at normal speed, then 500 ms at half speed.
    EXPECT_DOUBLE_EQ(status.GameClockMs(), 1306.0);
    // Events stand newest first, and times are cut to tenths, not rounded: the release at 1050 ms
    // shows as 1.0s.
    EXPECT_EQ(status.Format(0x59, WIDE),
              "game 0:01.3 | time scale 0.5 | toggle Y (0x59) | pausing 0.5s | "
              "1.0s time scale 0.5, 1.0s Y released, 1.0s Y pressed");

    // Only the newest events are kept; after the pause the script listens again.
    calls.push_back(Wait(2056, 0));
    calls.push_back(Key(2100, 0x70, sim::KeyAction::Repeat));
    calls.push_back(Key(2200, 0xE8, sim::KeyAction::Release));
    // Follow gets the whole grown log again and must count only what is new: 1500 ms more at half
    // speed add 750 to 1306, giving 2056.
    status.Follow(calls, 3056);
    EXPECT_DOUBLE_EQ(status.GameClockMs(), 2056.0);
    EXPECT_EQ(status.Format(0x59, WIDE),
              "game 0:02.0 | time scale 0.5 | toggle Y (0x59) | listening | "
              "2.2s key 0xE8 released, 2.1s F1 held, 1.0s time scale 0.5");

    // A scale below zero stops the game clock rather than running it backwards.
    calls.push_back(TimeScale(3056, -2.0F));
    status.Follow(calls, 5000);
    EXPECT_DOUBLE_EQ(status.GameClockMs(), 2056.0);
}

TEST(StatusLine, NamesTheToggleKeyAndFitsTheWidth) {
    sim::StatusLine status;
    // 3723400 ms is 1 hour, 2 minutes and 3.4 seconds; the hours appear in the clock only once
    // there are some.
    status.Follow({Wait(0, 0)}, 3'723'400);
    EXPECT_EQ(status.Format(0x10, WIDE),
              "game 1:02:03.4 | time scale 1 | toggle Shift (0x10), not typeable here | listening");
    EXPECT_EQ(status.Format(0x1FF, WIDE),
              "game 1:02:03.4 | time scale 1 | toggle 0x1FF, inert | listening");
    // These two fields take exactly 29 characters, so a line that just fills the width is kept
    // whole.
    EXPECT_EQ(status.Format(0x74, 29), "game 1:02:03.4 | time scale 1");
}

}  // namespace
