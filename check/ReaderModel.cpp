#include "check/ReaderModel.h"

#include "settings/IniFile.h"

namespace check {

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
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
    if (line.ended && read.size() < maxRead) {
        read += '\n';
    }
    return read.substr(0, read.find('\0'));
}

std::string CleanValue(std::string_view value) {
    value = value.substr(0, value.find('#'));
    while (!value.empty()) {
        const unsigned char last = static_cast<unsigned char>(value.back());
        if (last != ' ' && (last < 7 || last > 13)) {
            break;
        }
        value.remove_suffix(1);
    }
    return std::string(value);
}

std::string HeaderText() {
    return std::string("[") + SETTINGS_SECTION + "]\n";
}

ReaderModel ModelReader(const std::vector<Line>& lines) {
    ReaderModel model;
    const std::string header = HeaderText();
    for (std::size_t i = 0; i < lines.size() && model.header == NO_LINE; ++i) {
        if (FirstRead(lines[i]) == header) {
            model.header = i;
        }
    }
    if (model.header == NO_LINE) {
        return model;
    }
    model.bodyEnd = lines.size();
    for (std::size_t i = model.header + 1; i < lines.size(); ++i) {
        const std::string read = FirstRead(lines[i]);
        if (!read.empty() && (read[0] == '\n' || read[0] == '[')) {
            model.bodyEnd = i;
            break;
        }
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            if (read.starts_with(std::string(KNOWN_KEYS[k]) + "=")) {
                model.entries[k].push_back(i);
            }
        }
    }
    return model;
}

std::uint32_t KeyBeforeLoading() {
    std::uint32_t key = 0;
    ParseToggleKey(DEFAULT_TOGGLE_KEY_TEXT, key);
    return key;
}

}  // namespace check
