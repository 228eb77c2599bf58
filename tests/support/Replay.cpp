/*
 * Replay loads the plug-in, queues the whole scenario and then runs simulated time; the other two
 * functions filter the log it returns.
 */
#include "support/Replay.h"

#include <gtest/gtest.h>

std::vector<TimeScaleCall> TimeScaleCalls(const std::vector<sim::HostCall>& calls) {
    std::vector<TimeScaleCall> changes;
    for (const sim::HostCall& call : calls) {
        if (call.kind != sim::HostCall::Kind::NativeCall) {
            continue;
        }
        float timeScale = 0;
        // An unexpected call fails the test without ending the loop, so it still adds an entry to
        // the result.
        EXPECT_TRUE(sim::TimeScaleOf(call, timeScale))
            << "unexpected native call " << std::hex << call.hash << " with "
            << call.arguments.size() << " arguments";
        changes.push_back({call.atMs, timeScale});
    }
    return changes;
}

std::vector<std::uint32_t> PausesAt(const std::vector<sim::HostCall>& calls, std::uint64_t atMs) {
    std::vector<std::uint32_t> pauses;
    for (const sim::HostCall& call : calls) {
        // Waits of zero are skipped, which leaves the pauses and not the script's yield on each
        // frame.
        if (call.kind == sim::HostCall::Kind::ScriptWait && call.atMs == atMs && call.waitMs != 0) {
            pauses.push_back(call.waitMs);
        }
    }
    return pauses;
}

std::vector<sim::HostCall> Replay(sim::SimHost& host, const std::vector<sim::KeyEvent>& events,
                                  std::uint64_t untilMs) {
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    for (const sim::KeyEvent& event : events) {
        host.QueueKeyEvent(event);
    }
    host.RunUntil(untilMs);
    return host.Calls();
}
