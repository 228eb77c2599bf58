// The script fiber on its own: host and script take strict turns, and a script can be
// abandoned at a wait. Built natively (a thread taking turns) and for Windows (a fiber).
#include "sim/ScriptFiber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the host and the script did, in order; the script reaches its fiber through here.
std::string steps;
sim::ScriptFiber* running = nullptr;

void TwoWaitsThenReturn() {
    steps += "s1 ";
    EXPECT_TRUE(running->IsCurrent());
    running->Yield();
    steps += "s2 ";
    running->Yield();
    steps += "s3 ";
}

void WaitForever() {
    steps += "start ";
    for (;;) {
        running->Yield();
        steps += "resumed ";
    }
}

TEST(ScriptFiber, HostAndScriptTakeTurnsUntilTheScriptReturns) {
    steps.clear();
    sim::ScriptFiber fiber(TwoWaitsThenReturn);
    running = &fiber;
    EXPECT_FALSE(fiber.IsCurrent());
    EXPECT_EQ(steps, "");  // nothing runs before the first resume

    for (int i = 1; fiber.Resume(); ++i) {
        steps += "h";
        steps += std::to_string(i);
        steps += " ";
    }
    EXPECT_EQ(steps, "s1 h1 s2 h2 s3 ");
    EXPECT_FALSE(fiber.Resume());  // a script that returned stays finished
    EXPECT_EQ(steps, "s1 h1 s2 h2 s3 ");
}

TEST(ScriptFiber, AnAbandonedScriptNeverReturnsFromItsWait) {
    steps.clear();
    {
        sim::ScriptFiber fiber(WaitForever);
        running = &fiber;
        EXPECT_TRUE(fiber.Resume());
        EXPECT_TRUE(fiber.Resume());
    }
    EXPECT_EQ(steps, "start resumed ");

    // A script that never ran is abandoned without running.
    steps.clear();
    { sim::ScriptFiber fiber(WaitForever); }
    EXPECT_EQ(steps, "");
}

TEST(ScriptFiber, ScriptsRunOneAfterAnother) {
    // The Windows host thread stays a fiber after the first script; later scripts reuse it.
    for (int round = 0; round < 3; ++round) {
        steps.clear();
        sim::ScriptFiber fiber(TwoWaitsThenReturn);
        running = &fiber;
        while (fiber.Resume()) {
        }
        EXPECT_EQ(steps, "s1 s2 s3 ") << "round " << round;
    }
}

}  // namespace
