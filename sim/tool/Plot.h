// A picture of a replay: the time scale over time as an SVG image, a step line from normal
// speed at the start through every time-scale change to the scenario's end, with the key
// releases marked and the axes labelled in seconds and time-scale units.
#pragma once

#include <string>
#include <vector>

#include "sim/Scenario.h"
#include "sim/SimHost.h"

namespace sim {

// The SVG text for the replay of scenario that logged calls. The step line is the one
// <polyline class="time-scale">; each axis label is a <text class="time-tick"> centred on
// its x or a <text class="scale-tick"> centred on its y, so that the line's points can be
// read back in seconds and time-scale units. A time scale that is infinite or not a number
// is drawn at the edge of the axis; calls after the scenario's end stretch the time axis.
std::string PlotTimeScale(const Scenario& scenario, const std::vector<HostCall>& calls);

}  // namespace sim
