// Test support: runs the plug-in on a fresh simulated host and picks its native calls
// and waits out of the host's log.
#pragma once

#include <cstdint>
#include <vector>

#include "entry/PluginEntry.h"
#include "sim/SimHost.h"
#include "sim/Timeline.h"

struct TimeScaleCall {
    std::uint64_t atMs;
    float timeScale;
};

// The time-scale changes in a host's log, in order. Any other native call fails the test.
std::vector<TimeScaleCall> TimeScaleCalls(const std::vector<sim::HostCall>& calls);

// The durations of the non-zero waits made at atMs.
std::vector<std::uint32_t> PausesAt(const std::vector<sim::HostCall>& calls, std::uint64_t atMs);

// Loads the plug-in into host, replays events until untilMs and returns the host's log.
std::vector<sim::HostCall> Replay(sim::SimHost& host, const std::vector<sim::KeyEvent>& events,
                                  std::uint64_t untilMs);
