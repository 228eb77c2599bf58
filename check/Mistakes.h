// The mistakes in a settings text that make the plug-in read something other than what the
// player meant, each with its line and one sentence of what to do; and hints, which are no
// mistakes.
#pragma once

#include <vector>

#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"

namespace check {

// Adds the mistakes in lines to result.findings, in report order, and the hints to
// result.hints. The values and where they come from must be in result already.
void FindMistakes(const std::vector<Line>& lines, const ReaderModel& model, CheckResult& result);

}  // namespace check
