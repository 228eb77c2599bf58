// The mistakes in a settings file that make the plug-in use something other than what the
// player evidently meant, or that it cannot read, each with its line and one sentence of what
// to type instead; and hints, about oddities that change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "check/FixPlan.h"
#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"

namespace check {

// Adds the mistakes to result.findings, in report order, and the hints to result.hints. bytes
// are the file's own, lines the text the reader reads from them (common::TranslateTextMode)
// and model the reader's view of it. The values and where they come from must be in result
// already.
// Where chosen gives a key code, the player means that code as the toggle key, whatever the
// file gives; where it gives a line's text for a setting, a line of that text the player's
// reading guesses is meant for the setting is surely meant. Where wholeFileFirst is set and the
// file has a mistake of the whole file, only the mistakes of the whole file are found: its lines
// are checked once it is mended. Returns the fix of the lines, whose edits the findings carry.
LinePlan FindMistakes(std::string_view bytes, const std::vector<Line>& lines,
                      const ReaderModel& model, CheckResult& result, const Choices& chosen,
                      bool wholeFileFirst);

}  // namespace check
