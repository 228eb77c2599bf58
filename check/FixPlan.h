// The fix of a settings file as line edits: each setting the player means written as the line
// to type where the plug-in reads it, and the lines that keep it from doing so taken away.
// Lines without a mistake stay byte for byte.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/PlayerReading.h"
#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"

namespace check {

// A line added before line `before` (an index; the line count for the file's end), moved there
// from line `from` or, for a new line (the section line, a setting chosen without a line of
// its own), NO_LINE.
struct AddedLine {
    std::size_t before;
    std::size_t from;
    std::string text;
};

struct LinePlan {
    std::map<std::size_t, std::string> replaced;  // by line index, the line to type instead
    std::vector<bool> deleted;                    // per line
    std::vector<AddedLine> added;                 // in the order they go in
    // The line to type in place of line index i; null where it stays or goes.
    const std::string* Replacement(std::size_t i) const {
        const auto found = replaced.find(i);
        return found == replaced.end() ? nullptr : &found->second;
    }
};

// What the plan needs of the two readings, per setting: the line to type for what the player
// means (nullopt: the value has no reading; set for a value chosen where no line gives it),
// whether the plug-in reads the setting as meant now, and whether its line would give what is
// meant once it is read (it is an entry of the setting and its value reads as meant): such a
// line stays as it is.
struct SettingPlan {
    std::optional<std::string> typed;
    bool readAsMeant = false;
    bool lineReadsAsMeant = false;
};

// Plans the fix of the lines: the settings of plans[k] where they are not read as meant, the
// section line meant as Tavrinel's, other section lines meant so, settings given twice and the
// empty lines that end the section early.
LinePlan PlanLines(const std::vector<Line>& lines, const PlayerReading& reading,
                   const ReaderModel& model, const SettingPlan plans[2]);

// The edits of the plan that touch line index i, as a finding carries them.
std::vector<LineEdit> EditsOf(const LinePlan& plan, std::size_t i);

// The bytes with the plan applied (their lines counted as the plan counts them: the text's
// lines, up to a Ctrl-Z), and each change as the report and --fix show it: a line replaced,
// deleted, or added after a line (its number in bytes).
std::string ApplyPlan(std::string_view bytes, const LinePlan& plan,
                      std::vector<LineChange>& changes);

}  // namespace check
