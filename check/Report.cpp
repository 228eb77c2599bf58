#include "check/Report.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/KeyNames.h"
#include "common/Text.h"
#include "input/KeyTable.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

using common::HexCode;
using common::Number;

// The line, indented by indent spaces, wrapped at blanks to REPORT_WIDTH; its continuation
// lines are indented by two more. Blanks inside double quotes (quoted text) do not break.
std::string Wrapped(std::size_t indent, const std::string& line) {
    std::vector<std::string> words;
    bool quoted = false;
    words.emplace_back();
    for (char c : line) {
        if (c == ' ' && !quoted) {
            words.emplace_back();
            continue;
        }
        quoted = c == '"' ? !quoted : quoted;
        words.back() += c;
    }
    std::string text(indent, ' ');
    std::size_t column = indent;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && column + 1 + words[i].size() > REPORT_WIDTH) {
            text += "\n" + std::string(indent + 2, ' ');
            column = indent + 2;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += words[i];
        column += words[i].size();
    }
    return text + "\n";
}

std::string DescribeToggleKey(std::uint32_t code) {
    if (code >= KEY_TABLE_SIZE) {
        return HexCode(code) + ", toggle off (codes of " + HexCode(KEY_TABLE_SIZE) + " and above)";
    }
    if (code == 0 || common::IsUnassignedKeyCode(code)) {
        return HexCode(code) + ", a code no key sends";
    }
    return DescribeKey(code);
}

// The speed as written, then, where the text is more than the number, what it reads as.
std::string DescribeSpeed(const CheckResult& result) {
    const Origin origin = result.speed.origin;
    std::string written = origin == Origin::Line || origin == Origin::Untraced
                              ? result.speed.text
                              : std::string(DEFAULT_SLOW_MO_SPEED_TEXT);
    written.erase(0, written.find_first_not_of(" \t\n\v\f\r"));
    const std::string shown = Quoted(written);
    char* end = nullptr;
    std::strtof(written.c_str(), &end);
    const double speed = result.slowMoSpeed;
    const std::string percent = Number(speed * 100.0) + " % of normal speed";
    if (*end == '\0') {
        return shown + " (" + percent + ")";
    }
    return shown + ", read as " + Number(speed) + " (" + percent + ")";
}

std::string DescribeOrigin(const Setting& setting, const char* key) {
    const std::string line = "line " + std::to_string(setting.line);
    switch (setting.origin) {
        case Origin::Line:
            return "from " + line;
        case Origin::NoFile:
            return "the default";
        case Origin::NoSection:
            return std::string("the default, as the file has no [") + SETTINGS_SECTION +
                   "] section";
        case Origin::NoEntry:
            return std::string("the default, as the [") + SETTINGS_SECTION + "] section has no " +
                   key + " entry";
        case Origin::EmptyEntry:
            return std::string("the default, as ") + key + " on " + line + " is empty";
        case Origin::Unusable:
            return std::string("the default, as ") + key + " on " + line +
                   " is not a number Tavrinel can use";
        case Origin::Untraced:
            break;
    }
    return "read from the file, though this check cannot tell from which line";
}

}  // namespace

std::string FormatReport(const std::string& fileName, const CheckResult& result) {
    std::string report = Wrapped(
        0, result.fileExists
               ? fileName + ", as Tavrinel reads it:"
               : fileName + " does not exist: the plug-in will create it with the defaults.");
    report += Wrapped(2, "toggle key: " + DescribeToggleKey(result.toggleKey) + ", " +
                             DescribeOrigin(result.key, TOGGLE_KEY_ENTRY));
    report += Wrapped(2, "slow speed: " + DescribeSpeed(result) + ", " +
                             DescribeOrigin(result.speed, SLOW_MO_SPEED_ENTRY));
    if (!result.fileExists) {
        return report;
    }

    const std::size_t count = result.findings.size();
    if (count == 0) {
        report += "No mistakes found.\n";
    } else {
        report += std::to_string(count) + (count == 1 ? " mistake:\n" : " mistakes:\n");
    }
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first;
        while (end < count && result.findings[end].kind == result.findings[first].kind) {
            ++end;
        }
        for (std::size_t i = first; i < end && i < first + MAX_LISTED_PER_KIND; ++i) {
            report += Wrapped(2, "line " + std::to_string(result.findings[i].line) + ": " +
                                     result.findings[i].text);
        }
        if (end - first > MAX_LISTED_PER_KIND) {
            report += Wrapped(2, "and " + std::to_string(end - first - MAX_LISTED_PER_KIND) +
                                     " more lines with the same mistake");
        }
        first = end;
    }
    for (const Finding& hint : result.hints) {
        report += Wrapped(0, "Hint: line " + std::to_string(hint.line) + ": " + hint.text);
    }
    return report;
}

CheckRun RunCheck(const std::string& path) {
    CheckResult result;
    std::string reason;
    if (!CheckSettingsFile(path, result, reason)) {
        return {STATUS_CANNOT_CHECK, "", "Cannot check " + path + ": " + reason + ".\n"};
    }
    return {result.findings.empty() ? STATUS_NO_FINDINGS : STATUS_FINDINGS,
            FormatReport(path, result), ""};
}

}  // namespace check
