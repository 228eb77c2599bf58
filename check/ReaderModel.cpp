/*
 * Splits a settings text into lines and finds the section in them by handing each line's first
 * read to the shared line rules. Lines are views into the caller's text, which must outlive them.
 * ModelReader goes forward once: up to the first matching header, then on from the next line to
 * the section's end.
 */
#include "check/ReaderModel.h"

#include <algorithm>

#include "settings/IniFile.h"
#include "settings/IniLines.h"

namespace check {

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // An empty text gives no lines; "a\nb" gives "a", ended, then "b", not ended.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back({text, false});
            break;
        }
        lines.push_back({text.substr(0, end), true});
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string FirstRead(const Line& line) {
    const std::size_t maxRead = static_cast<std::size_t>(INI_MAX_READ_CHARS);
    std::string read(line.content.substr(0, maxRead));
    // A line of maxRead or more characters fills the read, leaving no room for its line feed.
    if (line.ended && read.size() < maxRead) {
        read += '\n';
    }
    return read.substr(0, read.find('\0'));
}

std::string CleanValue(std::string_view value) {
    return std::string(value.substr(0, CleanedLength(value.data(), value.size())));
}

std::string HeaderText() {
    char header[INI_NAME_SIZE];
    MakeHeaderText(SETTINGS_SECTION, header);
    return header;
}

ReaderModel ModelReader(const std::vector<Line>& lines) {
    ReaderModel model;
    const std::string header = HeaderText();
    for (std::size_t i = 0; i < lines.size() && model.header == NO_LINE; ++i) {
        if (IsHeaderForReading(FirstRead(lines[i]).c_str(), header.c_str())) {
            model.header = i;
        }
    }
    if (model.header == NO_LINE) {
        // Without a header, bodyEnd stays 0 and both entry lists stay empty.
        return model;
    }
    char prefixes[2][INI_NAME_SIZE];
    std::size_t prefixLengths[2];
    for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
        prefixLengths[k] = MakeKeyPrefix(SETTING_NAMES[k], prefixes[k]);
    }
    // Stands if no later line ends the section.
    model.bodyEnd = lines.size();
    for (std::size_t i = model.header + 1; i < lines.size(); ++i) {
        const std::string read = FirstRead(lines[i]);
        if (IsSectionEnd(read.c_str())) {
            model.bodyEnd = i;
            break;
        }
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            if (IsEntryOfKey(read.c_str(), prefixes[k], prefixLengths[k])) {
                // Repeated entries are all kept, the earliest in front.
                model.entries[k].push_back(i);
            }
        }
    }
    return model;
}

}  // namespace check
