#include "check/Report.h"

#include <cstdio>
#include <cstdlib>

#include "check/KeyNames.h"
#include "input/KeyTable.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string DescribeToggleKey(std::uint32_t code) {
    if (code >= KEY_TABLE_SIZE) {
        return HexCode(code) + ", toggle off (codes of " + HexCode(KEY_TABLE_SIZE) + " and above)";
    }
    if (code == 0) {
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
            return std::string("the default, as ") + key + " on " + line + " is no usable number";
        case Origin::Untraced:
            break;
    }
    return "its source unclear, as NUL bytes in the file hide it from this check";
}

}  // namespace

std::string FormatReport(const std::string& fileName, const CheckResult& result) {
    std::string report =
        result.fileExists
            ? fileName + ", as Tavrinel reads it:\n"
            : fileName + " does not exist: the plug-in will create it with the defaults.\n";
    report += "  toggle key: " + DescribeToggleKey(result.toggleKey) + ", " +
              DescribeOrigin(result.key, TOGGLE_KEY_ENTRY) + "\n";
    report += "  slow speed: " + DescribeSpeed(result) + ", " +
              DescribeOrigin(result.speed, SLOW_MO_SPEED_ENTRY) + "\n";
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
            report += "  line " + std::to_string(result.findings[i].line) + ": " +
                      result.findings[i].text + "\n";
        }
        if (end - first > MAX_LISTED_PER_KIND) {
            report += "  and " + std::to_string(end - first - MAX_LISTED_PER_KIND) +
                      " more lines with the same mistake\n";
        }
        first = end;
    }
    for (const Finding& hint : result.hints) {
        report += "Hint: line " + std::to_string(hint.line) + ": " + hint.text + "\n";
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
