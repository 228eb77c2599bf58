// The scenario tavrinel-sim replays when given none (sim/scenarios/default.scenario,
// built into the tool).
#pragma once

#include <string_view>

namespace sim {

extern const std::string_view DEFAULT_SCENARIO_NAME;
extern const std::string_view DEFAULT_SCENARIO_TEXT;

}  // namespace sim
