/*
 * Turns scenario text into a timeline that is ready to replay. LoadScenarioFile reads the file and
 * passes its text to ParseScenario, which cuts each line into words, matches them against the
 * known line shapes and checks the numbers. The first fault ends the parse. Rules that span lines,
 * such as events lying within the length, wait until all lines are read, because lines may come in
 * any order.
 */
#include "sim/Scenario.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/Utf8.h"

namespace sim {
namespace {

// Splits a line into blank-separated words, dropping a "#" comment.
std::vector<std::string_view> Words(std::string_view line) {
    // Without a "#" find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // The carriage return counts as a blank, so a file with Windows line ends does not leave
        // one stuck to the last word.
        const std::size_t start = line.find_first_not_of(" \t\r\v\f", at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find_first_of(" \t\r\v\f", start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Parses a decimal or "0x" hexadecimal number no greater than max.
bool ParseNumber(std::string_view word, std::uint64_t max, std::uint64_t& value) {
    int base = 10;
    // from_chars does not accept a "0x" prefix, so it is removed first: "0x59" becomes "59" in
    // base 16, which is 89. A bare "0x" keeps base 10 and fails below, because parsing stops at
    // the "x".
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value, base);
    // Requiring the parse to reach the end rejects words such as "500ms". On false, value may
    // already hold a number above max, so callers must not use it.
    return fault == std::errc{} && stop == end && value <= max;
}

bool ParseAction(std::string_view word, KeyAction& action) {
    if (word == "press") {
        action = KeyAction::Press;
    } else if (word == "repeat") {
        action = KeyAction::Repeat;
    } else if (word == "release") {
        action = KeyAction::Release;
    } else {
        return false;
    }
    return true;
}

bool Matches(const std::vector<std::string_view>& words,
             std::initializer_list<std::string_view> shape) {
    // std::equal takes its length from shape alone, so the sizes must agree first. This also lets
    // callers index words by the positions in the shape they matched.
    if (words.size() != shape.size()) {
        return false;
    }
    // "*" stands for any word; every other word must be there as it is.
    return std::equal(
        shape.begin(), shape.end(), words.begin(),
        [](std::string_view want, std::string_view got) { return want == "*" || want == got; });
}

}  // namespace

bool ParseScenario(std::string_view text, const std::string& name, Scenario& scenario,
                   std::string& error) {
    // Drops whatever the caller's scenario held, so lines that are left out get the defaults.
    // After a fault it holds only the lines read so far.
    scenario = Scenario{};
    scenario.name = name;
    bool haveLength = false;
    std::uint64_t latestEventMs = 0;
    std::size_t latestEventLine = 0;
    std::size_t lineNumber = 0;

    auto fault = [&](std::size_t line, const std::string& what) {
        error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    };

    while (!text.empty()) {
        ++lineNumber;
        // A last line without a line feed gives npos, which min turns into the size of the
        // remaining text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::vector<std::string_view> words = Words(text.substr(0, end));
        // Skips the line feed as well, but never beyond the end, which remove_prefix does not
        // allow: for a final "ab", end is 2 and min(3, 2) removes 2. The words stay valid, as they
        // point into the underlying text and not into this view.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (words.empty()) {
            continue;
        }
        std::uint64_t number = 0;
        if (Matches(words, {"length", "*", "ms"})) {
            if (!ParseNumber(words[1], MAX_SCENARIO_LENGTH_MS, number) || number == 0) {
                return fault(lineNumber, "length must be 1 to " +
                                             std::to_string(MAX_SCENARIO_LENGTH_MS) + " ms");
            }
            // A repeated length line replaces the earlier one, as with frame and start tick.
            scenario.lengthMs = number;
            haveLength = true;
        } else if (Matches(words, {"frame", "*", "ms"})) {
            if (!ParseNumber(words[1], MAX_FRAME_MS, number) || number == 0) {
                return fault(lineNumber,
                             "frame must be 1 to " + std::to_string(MAX_FRAME_MS) + " ms");
            }
            scenario.host.frameMs = static_cast<std::uint32_t>(number);
        } else if (Matches(words, {"start", "tick", "*"})) {
            if (!ParseNumber(words[2], UINT32_MAX, number)) {
                return fault(lineNumber, "start tick must be 0 to 4294967295");
            }
            scenario.host.startTickMs = static_cast<std::uint32_t>(number);
        } else if (Matches(words, {"at", "*", "ms", "*", "key", "*"})) {
            KeyEvent event;
            if (!ParseNumber(words[1], MAX_SCENARIO_LENGTH_MS, event.atMs)) {
                return fault(lineNumber, "event time must be 0 to " +
                                             std::to_string(MAX_SCENARIO_LENGTH_MS) + " ms");
            }
            if (!ParseAction(words[3], event.action)) {
                return fault(lineNumber, "unknown key action \"" + std::string(words[3]) +
                                             "\" (expected press, repeat or release)");
            }
            if (!ParseNumber(words[5], UINT32_MAX, number)) {
                return fault(lineNumber, "key code must be 0 to 0xFFFFFFFF");
            }
            event.keyCode = static_cast<std::uint32_t>(number);
            // Remembers the latest event and its line for the check after the loop, since sorting
            // loses the line numbers. With equal times the later line is kept.
            if (event.atMs >= latestEventMs) {
                latestEventMs = event.atMs;
                latestEventLine = lineNumber;
            }
            scenario.events.push_back(event);
        } else {
            // All words are views into one line, so the span from the first word's start to the
            // last one's end quotes the line with its inner blanks but without its comment.
            return fault(lineNumber, "cannot read \"" +
                                         std::string(words.front().data(),
                                                     words.back().end() - words.front().begin()) +
                                         "\" (expected length, frame, start tick or at ... key)");
        }
    }
    if (!haveLength) {
        return fault(lineNumber, "no length given (e.g. \"length 4000 ms\")");
    }
    // Checking the latest event covers the others too. An event exactly at the length is allowed.
    if (!scenario.events.empty() && latestEventMs > scenario.lengthMs) {
        return fault(latestEventLine, "event at " + std::to_string(latestEventMs) +
                                          " ms lies after the scenario's length of " +
                                          std::to_string(scenario.lengthMs) + " ms");
    }
    // The sort must be stable to keep events of the same time in file order.
    std::stable_sort(scenario.events.begin(), scenario.events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.atMs < b.atMs; });
    return true;
}

bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path filePath = common::PathFromUtf8(path);
    std::ifstream file(filePath, std::ios::binary);
    // On some systems opening a directory as a stream succeeds, so it is ruled out explicitly.
    if (std::filesystem::is_directory(filePath, ignored) || !file) {
        error = path + ": cannot read the scenario file";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = path + ": cannot read the scenario file";
        return false;
    }
    return ParseScenario(text, path, scenario, error);
}

}  // namespace sim
