// A readable account of what the plug-in did during a replay: key events, registrations,
// pauses and every time-scale change, each with its virtual time, and a summary.
#pragma once

#include <string>
#include <vector>

#include "sim/Scenario.h"
#include "sim/SimHost.h"

namespace sim {

// The time scale a native call set, when it was a call of the time-scale native with its
// one float argument; false for any other call.
bool TimeScaleOf(const HostCall& call, float& timeScale);

// Shortest text that reads back as the same float ("0.4", "0.25", "1").
std::string FormatTimeScale(float timeScale);

// The timeline of a replay, one line per event, followed by a summary.
std::string FormatTimeline(const Scenario& scenario, const std::vector<HostCall>& calls);

}  // namespace sim
