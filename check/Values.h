// What a player means by a setting's value, however they wrote it, and the line to type for
// it; and the mistakes in the two values the plug-in reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/SettingsCheck.h"

namespace check {

// The line to type for a setting written with the value (as the reader cleans values), for
// a setting whose form is wrong: the value as the player wrote it where that is plain text
// and reads as they mean it, else as SettingAsMeant gives it ("toggleKey=0x54",
// "toggleKey=0x74, the code of F5" for "F5").
std::string SettingAsWritten(std::size_t setting, std::string_view value);

// The line to type for what the player means by the value, with a note where it tells more
// than the value ("toggleKey=0x74, the code of F5"); where the value means nothing usable,
// the default as an example ("such as slowMoSpeed=0.40").
std::string SettingAsMeant(std::size_t setting, std::string_view value);

// What the plug-in uses for the setting, in the report's words: "0x54", "0.5".
std::string ValueUsed(std::size_t setting, const CheckResult& result);

// What the plug-in's parser reads from the value (as the reader cleans values), in the
// report's words; where it reads nothing, the plug-in's default.
std::string ValueRead(std::size_t setting, std::string_view value);

// Whether the value, read from the whole line, gives what the plug-in uses: what a line cut
// by the reader's read limit must give for the cut to change nothing.
bool SameValueAsUsed(std::size_t setting, std::string_view value, const CheckResult& result);

// Adds the mistakes in the two values the plug-in reads to result.findings, and the hints
// to result.hints. cut[setting] tells that the value's line is too long for the reader and
// the cut changes the value: that finding says what to type instead, so no other is made.
void FindValueMistakes(CheckResult& result, const bool cut[2]);

}  // namespace check
