// The plug-in's reader's view of a settings text, line by line: which line is the
// section's header, where its body ends, and which lines are entries of the two settings. It
// matches each line's first read with the reader's own line rules (settings/IniLines.h), so
// that a value the reader delivers can be traced to its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "toggle/SettingsLoading.h"

namespace check {

// No line.
inline constexpr std::size_t NO_LINE = std::numeric_limits<std::size_t>::max();

// A line of the text, without its line feed.
struct Line {
    std::string_view content;
    bool ended;  // a line feed ends it: all but perhaps the text's last line
};

// The text's lines; the line feed at the text's end ends its last line and starts none.
std::vector<Line> SplitLines(std::string_view text);

// What the reader matches of a line: its first read of at most INI_MAX_READ_CHARS
// characters, line feed included, up to the first NUL.
std::string FirstRead(const Line& line);

// The reader's clean-up of a value (CleanedLength), zero bytes included.
std::string CleanValue(std::string_view value);

// The two settings, by their index in ReaderModel::entries, and their names.
inline constexpr std::size_t KEY_SETTING = 0;
inline constexpr std::size_t SPEED_SETTING = 1;
inline constexpr const char* SETTING_NAMES[] = {TOGGLE_KEY_ENTRY, SLOW_MO_SPEED_ENTRY};

// The section's header line as the reader matches it, line feed included.
std::string HeaderText();

struct ReaderModel {
    std::size_t header = NO_LINE;         // index of the section's header line
    std::size_t bodyEnd = 0;              // index just past the section's body
    std::vector<std::size_t> entries[2];  // per setting, the body's entries of it, in order
};

// Where the reader finds the section and the entries in the lines.
ReaderModel ModelReader(const std::vector<Line>& lines);

}  // namespace check
