// Fuzzes WriteIniEntry over arbitrary file bytes, zero bytes included, sections, keys and
// values. On every input: no crash and no sanitizer report, result 0 within the limits and
// 1 beyond them, and no temporary file left behind. Within the limits:
// - every line of the old file but the entry's survives byte for byte and in order, with
//   at most a new section's header, the entry and an empty line added (a final line may
//   gain its line end); those outside the first matching section keep their places;
// - the whole file after the write is what the format's rules make of it;
// - with a well-formed section, key and value whose entry line fits one read, reading the
//   entry back gives the value written.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "settings/IniFile.h"

namespace {

// Where the first matching section stands in the file's lines.
struct SectionPlace {
    std::optional<std::size_t> header;  // its header line; none: no matching section
    std::size_t end = 0;                // the line that ends it (an empty line or a header)
                                        // or the line count when it runs to the end
    std::optional<std::size_t> entry;   // its first entry of the key, before end
};

bool StartsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Judged as the writer judges: lines end at their line ends, zero bytes or not; a line's
// start decides, and its text ends at its first zero byte (as the header and the prefix
// hold none, a line holding one before their end matches neither); a final line without
// line end counts as complete; in a section an entry is recognised before the section's
// end.
SectionPlace FindSection(const std::vector<std::string>& lines, const std::string& header,
                         const std::string& prefix) {
    SectionPlace place;
    place.end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool complete = line.back() == '\n';
        if (!place.header) {
            if (line == header || (!complete && i + 1 == lines.size() && line + "\n" == header)) {
                place.header = i;
            }
        } else if (!place.entry && StartsWith(line, prefix)) {
            place.entry = i;
        } else if (line[0] == '\n' || line[0] == '[') {
            place.end = i;
            return place;
        }
    }
    return place;
}

std::string Join(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text += lines[i];
    }
    return text;
}

// Text appended to the file starts on a line of its own.
void Append(std::string& file, const std::string& text) {
    if (!file.empty() && file.back() != '\n') {
        file += '\n';
    }
    file += text;
}

// The file the format's rules make of `before` when the entry is set (or, with an empty
// value, deleted).
std::string ModelWrite(const std::string& before, const std::string& section,
                       const std::string& key, const std::string& value) {
    const std::string header = "[" + section + "]\n";
    const std::string entry = value.empty() ? "" : key + "=" + value + "\n";
    const std::vector<std::string> lines = SplitLines(before);
    const SectionPlace place = FindSection(lines, header, key + "=");
    if (!place.header) {
        std::string after = before;
        if (!value.empty()) {
            Append(after, header + entry + "\n");
        }
        return after;
    }
    if (place.entry) {
        return Join(lines, 0, *place.entry) + entry + Join(lines, *place.entry + 1, lines.size());
    }
    std::string after = Join(lines, 0, place.end);
    if (place.end < lines.size()) {
        const bool nextIsHeader = lines[place.end][0] == '[';
        return after + entry + "\n" +
               Join(lines, nextIsHeader ? place.end : place.end + 1, lines.size());
    }
    if (!value.empty()) {
        Append(after, entry + "\n");
    }
    return after;
}

// Line `before` survives as line `after`; a final line may gain its line end.
bool Survives(const std::string& before, const std::string& after, bool finalLine) {
    return after == before || (finalLine && before.back() != '\n' && after == before + "\n");
}

// Every line of before but the entry's replaced or deleted one is found in after, byte for
// byte and in order, and at most three lines are new: a section's header, the entry and an
// empty line.
void CheckEveryOtherLineSurvives(const std::string& before, const std::string& after,
                                 const std::string& section, const std::string& key) {
    const std::vector<std::string> beforeLines = SplitLines(before);
    const std::vector<std::string> afterLines = SplitLines(after);
    const SectionPlace place = FindSection(beforeLines, "[" + section + "]\n", key + "=");
    std::size_t found = 0;  // lines of after taken so far
    std::size_t kept = 0;
    for (std::size_t i = 0; i < beforeLines.size(); ++i) {
        if (place.entry && i == *place.entry) {
            continue;
        }
        const bool finalLine = i + 1 == beforeLines.size();
        while (found < afterLines.size() &&
               !Survives(beforeLines[i], afterLines[found], finalLine)) {
            ++found;
        }
        Require(found < afterLines.size(), "every line but the entry's survives, in order");
        ++found;
        ++kept;
    }
    Require(afterLines.size() <= kept + 3, "a write adds at most three lines");
}

void CheckLinesOutsideTheSection(const std::string& before, const std::string& after,
                                 const std::string& section, const std::string& key) {
    const std::vector<std::string> beforeLines = SplitLines(before);
    const std::vector<std::string> afterLines = SplitLines(after);
    const SectionPlace place = FindSection(beforeLines, "[" + section + "]\n", key + "=");
    // Before the section, its header included (all lines when there is no such section).
    const std::size_t leading = place.header ? *place.header + 1 : beforeLines.size();
    Require(afterLines.size() >= leading, "the lines before the section survive");
    for (std::size_t i = 0; i < leading; ++i) {
        Require(Survives(beforeLines[i], afterLines[i], i + 1 == beforeLines.size()),
                "the lines before the section survive unchanged");
    }
    // From the section's end on: an empty line that ends it stands for itself.
    const std::size_t trailing = place.header ? beforeLines.size() - place.end : 0;
    Require(afterLines.size() >= leading + trailing, "the lines after the section survive");
    for (std::size_t i = 0; i < trailing; ++i) {
        Require(beforeLines[beforeLines.size() - 1 - i] == afterLines[afterLines.size() - 1 - i],
                "the lines after the section survive unchanged");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = ParseFuzzInput(data, size);
    const std::string& path = FuzzSettingsPath();
    const std::string tempPath = path + INI_TEMP_SUFFIX;
    PutSettingsFile(input.file);
    ForgetCachedSection();

    const int result =
        WriteIniEntry(path.c_str(), input.section.c_str(), input.key.c_str(), input.value.c_str());
    const std::optional<std::string> after = GetFile(path);
    std::error_code ignored;
    Require(!std::filesystem::exists(tempPath, ignored), "no temporary file stays behind");
    if (!WithinLimits(path, input.section, input.key)) {
        Require(result == 1, "names beyond their limits are refused");
        Require(after == input.file, "a refused write changes nothing");
        return 0;
    }
    Require(result == 0, "a write within the limits succeeds");
    Require(after.has_value(), "the settings file exists after a write");

    const std::string before = input.file.value_or("");
    CheckEveryOtherLineSurvives(before, *after, input.section, input.key);
    CheckLinesOutsideTheSection(before, *after, input.section, input.key);
    Require(*after == ModelWrite(before, input.section, input.key, input.value),
            "the file follows the format's rules");

    const bool entryFitsOneRead =
        input.key.size() + 1 + input.value.size() <= static_cast<std::size_t>(INI_MAX_READ_CHARS);
    if (!input.value.empty() && entryFitsOneRead && IsWellFormedName(input.section) &&
        IsWellFormedName(input.key) && IsWellFormedValue(input.value)) {
        char value[INI_LINE_SIZE] = "(default)";
        ReadIniEntry(path.c_str(), input.section.c_str(), input.key.c_str(), value);
        Require(input.value == value, "the entry reads back as written");
    }
    return 0;
}
