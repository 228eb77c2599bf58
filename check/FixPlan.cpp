#include "check/FixPlan.h"

#include <algorithm>

#include "common/Text.h"
#include "common/TextMode.h"
#include "settings/IniFile.h"
#include "settings/IniLines.h"

namespace check {
namespace {

constexpr std::string_view WINDOWS_LINE_END = "\r\n";

// A line of the file's bytes: its text and the line end after it, as on disk.
struct RawLine {
    std::string_view content;
    std::string_view end;  // "\r\n", "\n", or empty for a last line without one
};

std::vector<RawLine> RawLines(std::string_view bytes) {
    std::vector<RawLine> lines;
    const std::vector<Line> split = SplitLines(bytes);
    lines.reserve(split.size() + 1);  // a line more for a Ctrl-Z inside a line (PlanLinesOf)
    for (const Line& line : split) {
        const bool crlf = line.ended && line.content.ends_with('\r');
        const std::size_t length = line.content.size() - (crlf ? 1 : 0);
        const std::size_t end = line.content.size() - length + (line.ended ? 1 : 0);
        lines.push_back({line.content.substr(0, length), {line.content.data() + length, end}});
    }
    return lines;
}

// The line end of the lines the fix adds: the file's own, Windows' in a file that has none.
std::string_view AddedLineEnd(const std::vector<RawLine>& lines) {
    const bool windows = std::any_of(lines.begin(), lines.end(),
                                     [](const RawLine& l) { return l.end == WINDOWS_LINE_END; });
    const bool unix =
        std::any_of(lines.begin(), lines.end(), [](const RawLine& l) { return l.end == "\n"; });
    return unix && !windows ? std::string_view("\n") : WINDOWS_LINE_END;
}

// The lines that hold the section's settings: from start up to end (an index past them);
// start is NO_LINE where the file has no place for them.
struct SectionSpan {
    std::size_t start;
    std::size_t end;
    bool Holds(std::size_t i) const { return start != NO_LINE && i >= start && i < end; }
};

// Where the section's settings start and end: under its line, or, in a file without one,
// under the line the fix adds above the first setting it needs, up to the next section line.
SectionSpan SpanOfSection(const PlayerReading& reading, const SettingPlan plans[2],
                          std::size_t count) {
    if (reading.header != NO_LINE) {
        return {reading.header + 1, reading.sectionEnd};
    }
    std::size_t start = NO_LINE;
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        const MeantSetting& meant = reading.meant[k];
        if (plans[k].typed && !plans[k].readAsMeant) {
            // A setting chosen without a line of its own goes at the end of the text.
            start = std::min(start, meant.line != NO_LINE && meant.sure ? meant.line : count);
        }
    }
    std::size_t end = count;
    for (std::size_t i = start == NO_LINE ? count : start; i < count; ++i) {
        if (reading.Section(i)) {
            end = i;
            break;
        }
    }
    return {start, end};
}

// The settings, in place where they stand in the section, else moved under its line: a line
// of its own in the section is replaced where it does not read as meant; one elsewhere is
// taken away, and a line the setting shares with another keeps only the other. The lines to
// add go to moved. Returns the last line in the section that is a setting's own, NO_LINE for
// none.
std::size_t PlaceSettings(const std::vector<Line>& lines, const PlayerReading& reading,
                          const SettingPlan plans[2], const SectionSpan& section, LinePlan& plan,
                          std::vector<AddedLine>& moved) {
    std::size_t lastInPlace = NO_LINE;
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        const MeantSetting& meant = reading.meant[k];
        if (meant.line == NO_LINE || !meant.sure) {
            if (plans[k].typed && !plans[k].readAsMeant) {
                moved.push_back({section.start, NO_LINE, *plans[k].typed});  // chosen, no line
            }
            continue;  // a guess is only asked about
        }
        // A value alone on its line ("0x54") is the setting's own line once its name is written.
        const bool ownLine =
            meant.ownLine || (!reading.Setting(meant.line) &&
                              common::TrimBlanks(lines[meant.line].content) == meant.value);
        if (ownLine && section.Holds(meant.line)) {
            lastInPlace = lastInPlace == NO_LINE ? meant.line : std::max(lastInPlace, meant.line);
        }
        if (plans[k].readAsMeant || !plans[k].typed) {
            continue;
        }
        if (ownLine && section.Holds(meant.line)) {
            if (!plans[k].lineReadsAsMeant) {
                plan.replaced[meant.line] = *plans[k].typed;
            }
            continue;
        }
        if (meant.ownLine) {
            plan.deleted[meant.line] = true;
        } else if (const SettingLine* owner = reading.Setting(meant.line)) {
            // Taken off the line of another setting: that line keeps only its own.
            const std::size_t other = owner->setting;
            if (reading.meant[other].line == meant.line && plans[other].typed) {
                plan.replaced[meant.line] = *plans[other].typed;
            } else if (reading.meant[other].line == meant.line && !reading.meant[other].sure) {
                // The other is only asked about: its text stays as written, up to this setting.
                plan.replaced[meant.line] = TextBeforeLaterSettings(lines[meant.line].content);
            }
        }
        moved.push_back({section.start, meant.line, *plans[k].typed});
    }
    return lastInPlace;
}

// The section line: the first one meant as Tavrinel's, written as the reader wants it;
// others meant so are taken away, so that their settings count once.
// A section line written right but unseen only for want of a line end after it (a last
// line, or one a Ctrl-Z ends) matters only with settings under it.
void PlanSectionLines(const std::vector<Line>& lines, const PlayerReading& reading,
                      const ReaderModel& model, const std::string& header, LinePlan& plan) {
    const std::size_t h = reading.header;
    const auto sureSetting = [&](std::size_t k) {
        return reading.meant[k].line != NO_LINE && reading.meant[k].sure;
    };
    const bool anySetting = sureSetting(KEY_SETTING) || sureSetting(SPEED_SETTING);
    if (h != NO_LINE && (model.header != h || FirstRead(lines[h]) != HeaderText()) &&
        (lines[h].content != header || anySetting)) {
        plan.replaced[h] = header;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != h && IsTavrinelSection(reading.Section(i)) && HasSettings(reading, i)) {
            plan.deleted[i] = true;
        }
    }
}

// The other lines that give a setting again in Tavrinel's sections are taken away, where they
// are the setting's own and no section line.
void DeleteRepeats(const PlayerReading& reading, LinePlan& plan) {
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        for (std::size_t i : reading.twice[k]) {
            if (reading.Setting(i) && reading.Setting(i)->setting == k &&
                !IsTavrinelSection(reading.Section(i))) {
                plan.deleted[i] = true;
            }
        }
    }
}

// Lines that end the section for the reader before a setting in it (up to lastInPlace, the
// last one) are taken away, unless the plan writes them anew.
void DeleteEarlyEnds(const std::vector<Line>& lines, std::size_t start, std::size_t lastInPlace,
                     LinePlan& plan) {
    if (start == NO_LINE || lastInPlace == NO_LINE) {
        return;
    }
    for (std::size_t i = start; i < lastInPlace; ++i) {
        if (IsSectionEnd(FirstRead(lines[i]).c_str()) && plan.Replacement(i) == nullptr) {
            plan.deleted[i] = true;
        }
    }
}

// The lines of bytes as the plan counts them, which are the text's lines: up to a Ctrl-Z,
// which ends the text, so that a line a Ctrl-Z cuts is two, the text before it without a
// line end and the rest.
std::vector<RawLine> PlanLinesOf(std::string_view bytes) {
    std::vector<RawLine> lines = RawLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t ctrlZ = lines[i].content.find(common::TEXT_MODE_END);
        if (ctrlZ != std::string_view::npos) {
            if (ctrlZ > 0) {
                const RawLine rest{lines[i].content.substr(ctrlZ), lines[i].end};
                lines[i] = {lines[i].content.substr(0, ctrlZ), {}};
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
            }
            break;
        }
    }
    return lines;
}

}  // namespace

LinePlan PlanLines(const std::vector<Line>& lines, const PlayerReading& reading,
                   const ReaderModel& model, const SettingPlan plans[2]) {
    const std::size_t count = lines.size();
    LinePlan plan;
    plan.deleted.assign(count, false);
    const std::string header = HeaderText().substr(0, HeaderText().find('\n'));
    const SectionSpan section = SpanOfSection(reading, plans, count);
    std::vector<AddedLine> moved;
    const std::size_t lastInPlace = PlaceSettings(lines, reading, plans, section, plan, moved);
    if (reading.header == NO_LINE && section.start != NO_LINE) {
        plan.added.push_back({section.start, NO_LINE, header});
    }
    PlanSectionLines(lines, reading, model, header, plan);
    DeleteRepeats(reading, plan);
    DeleteEarlyEnds(lines, section.start, lastInPlace, plan);
    plan.added.insert(plan.added.end(), moved.begin(), moved.end());
    return plan;
}

std::vector<LineEdit> EditsOf(const LinePlan& plan, std::size_t i) {
    std::vector<LineEdit> edits;
    if (i < plan.deleted.size() && plan.deleted[i]) {
        edits.push_back({EditKind::Delete, i + 1, ""});
    } else if (const std::string* replaced = plan.Replacement(i)) {
        edits.push_back({EditKind::Replace, i + 1, *replaced});
    }
    for (const AddedLine& line : plan.added) {
        if (line.from == i || (line.from == NO_LINE && line.before == i)) {
            edits.push_back({EditKind::InsertBefore, line.before + 1, line.text});
        }
    }
    return edits;
}

std::string ApplyPlan(std::string_view bytes, const LinePlan& plan,
                      std::vector<LineChange>& changes) {
    const std::vector<RawLine> lines = PlanLinesOf(bytes);
    const std::string_view newEnd = AddedLineEnd(lines);
    std::string out;
    out.reserve(bytes.size());
    // At most a change for each line added, deleted or replaced: a damaged file has millions.
    changes.reserve(
        changes.size() + plan.added.size() + plan.replaced.size() +
        static_cast<std::size_t>(std::count(plan.deleted.begin(), plan.deleted.end(), true)));
    std::size_t added = 0;
    const auto addBefore = [&](std::size_t i) {
        for (; added < plan.added.size() && plan.added[added].before <= i; ++added) {
            if (!out.empty() && out.back() != '\n') {
                out += newEnd;  // the line before had no line end: the file's last
            }
            out += plan.added[added].text;
            out += newEnd;
            changes.push_back({i, "", plan.added[added].text});
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        addBefore(i);
        const RawLine& line = lines[i];
        const bool deleted = i < plan.deleted.size() && plan.deleted[i];
        const std::string* replaced = plan.Replacement(i);
        if (deleted) {
            changes.push_back({i + 1, std::string(line.content), ""});
            continue;
        }
        if (replaced && *replaced != line.content) {
            changes.push_back({i + 1, std::string(line.content), *replaced});
            out += *replaced;
        } else {
            out += line.content;
        }
        out += line.end;
    }
    addBefore(std::max(lines.size(), plan.added.empty() ? 0 : plan.added.back().before));
    return out;
}

}  // namespace check
