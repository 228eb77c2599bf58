#include "sim/SimHost.h"

#include <gtest/gtest.h>

#include "host/HostApi.h"
#include "platform/TickCount.h"

namespace {

// A script that records the tick count at each resume and waits the given times in turn.
std::vector<std::uint32_t> waitsToMake;
std::vector<std::uint32_t> ticksSeen;

void RecordingScript() {
    for (std::size_t i = 0;; ++i) {
        ticksSeen.push_back(GetTickCount());
        scriptWait(waitsToMake[i % waitsToMake.size()]);
    }
}

int RegisterRecordingScript(HINSTANCE module, std::uint32_t reason, void*) {
    if (reason == 1) {
        scriptRegister(module, RecordingScript);
    }
    return 1;
}

TEST(SimHost, AWaitingScriptResumesOnTheFirstLaterFrameAtLeastItsWaitAfter) {
    waitsToMake = {0, 25, 0, 40};
    ticksSeen.clear();
    sim::SimHost host({.startTickMs = 1000, .frameMs = 10});
    host.Notify(RegisterRecordingScript, 1);
    host.RunUntil(120);
    // Started on the first frame; wait(0) resumes a frame later, wait(25) on the frame at or
    // after 25 ms, wait(40) 40 ms later, exactly on a frame.
    EXPECT_EQ(ticksSeen, (std::vector<std::uint32_t>{1000, 1010, 1040, 1050, 1090, 1100}));
}

TEST(SimHost, TheTickCountWrapsFromAStartJustBelowTheWrap) {
    waitsToMake = {0};
    ticksSeen.clear();
    sim::SimHost host({.startTickMs = 0xFFFFFFF0, .frameMs = 8});
    host.Notify(RegisterRecordingScript, 1);
    host.RunUntil(24);
    EXPECT_EQ(ticksSeen, (std::vector<std::uint32_t>{0xFFFFFFF0, 0xFFFFFFF8, 0, 8}));
    EXPECT_EQ(host.TickCount(), 8U);
}

TEST(SimHost, EndsCleanlyWithAScriptStillWaiting) {
    waitsToMake = {1000};
    {
        sim::SimHost host;
        host.Notify(RegisterRecordingScript, 1);
        host.RunUntil(10);
    }
    // A second host may start once the first has ended.
    sim::SimHost next;
    EXPECT_EQ(sim::SimHost::Active(), &next);
}

}  // namespace
