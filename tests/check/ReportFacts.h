// What a report says of the plug-in's reading, held against that reading: the check for the
// tests and the checker's fuzzer that every statement of what Tavrinel reads, uses, skips or
// ignores, and from which line, is the plug-in's own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "check/PlayerReading.h"
#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"
#include "check/Values.h"
#include "check/WholeFile.h"
#include "common/TextMode.h"
#include "toggle/SettingsLoading.h"

// The pattern compiled once: a statement is held against each pattern many times over.
inline const std::regex& Pattern(const char* pattern) {
    static std::map<std::string, std::regex> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end()) {
        found = compiled.emplace(pattern, std::regex(pattern)).first;
    }
    return found->second;
}

// The first statement of the findings the check lists and of its hints about what Tavrinel reads,
// uses, skips or ignores, and from which line, that is not the plug-in's own reading: the values'
// lines the plug-in's reader gives (CheckResult::key and speed, traced by the reader's line rules)
// and the section line it reads. Statements about the file once its whole-file mistakes are mended
// (Finding::once) are held against the check of that file. Those about the file once a section
// line is mended ("once the section line ... is mended") speak of a file no check reads and are
// left out, but for the section line they name, which Tavrinel does not read now.
// Empty when every statement holds.
inline std::string BrokenFact(const std::string& bytes, const check::CheckResult& checked) {
    std::vector<check::Finding> said = checked.findings;
    said.insert(said.end(), checked.hints.begin(), checked.hints.end());
    const bool anyOnce = std::any_of(said.begin(), said.end(),
                                     [](const check::Finding& f) { return !f.once.empty(); });
    if (const std::string mended = check::WithWholeFileMended(bytes, checked).bytes;
        anyOnce && mended != bytes) {
        check::CheckResult again;
        std::string reason;
        if (!check::CheckSettingsBytes(mended, again, reason)) {
            return "the file mended cannot be checked: " + reason;
        }
        if (const std::string broken = BrokenFact(mended, again); !broken.empty()) {
            return "once mended, " + broken;
        }
        std::vector<check::Finding> saidAgain = again.findings;
        saidAgain.insert(saidAgain.end(), again.hints.begin(), again.hints.end());
        for (const check::Finding& finding : said) {
            const auto same = [&](const check::Finding& f) {
                return f.line == finding.line && f.Text() == finding.Text();
            };
            if (!finding.once.empty() && std::none_of(saidAgain.begin(), saidAgain.end(), same)) {
                return "line " + std::to_string(finding.line) + ": " + finding.Text() +
                       ", which the check of the file mended does not find";
            }
        }
    }
    const std::string text = common::TranslateTextMode(bytes);
    const std::vector<check::Line> lines = check::SplitLines(text);
    const check::ReaderModel model = check::ModelReader(lines);
    const std::size_t header = model.header == check::NO_LINE ? 0 : model.header + 1;
    const auto lineRead = [&](const std::string& name) -> std::size_t {
        const check::Setting& setting = name == "toggleKey" ? checked.key : checked.speed;
        return setting.origin == check::Origin::Line ||
                       setting.origin == check::Origin::EmptyEntry ||
                       setting.origin == check::Origin::Unusable
                   ? setting.line
                   : 0;
    };
    const auto isEntryRead = [&](std::size_t line) {
        return line != 0 && (lineRead("toggleKey") == line || lineRead("slowMoSpeed") == line);
    };
    for (const check::Finding& finding : said) {
        const std::string sentence = finding.Text();
        const std::string where = "line " + std::to_string(finding.line) + ": " + sentence;
        // A statement's words may stand in the file's own text, which the report echoes
        // ("slowMoSpeed \"Tavrinel ignores 0.25\""): such words are the player's, no statement.
        const auto fromFile = [&](const std::string& words) {
            return finding.line >= 1 && finding.line <= lines.size() &&
                   lines[finding.line - 1].content.find(words) != std::string_view::npos;
        };
        std::smatch m;
        const auto says = [&](const char* pattern) {
            return std::regex_search(sentence, m, Pattern(pattern)) && !fromFile(m[0]);
        };
        if (!finding.once.empty()) {
            continue;  // held against the file mended, above
        }
        if (std::regex_search(sentence, m, Pattern("^once the section line on line (\\d+)"))) {
            if ((std::stoul(m[1])) == (header)) {
                return where;
            }
            continue;
        }
        if (says("(toggleKey|slowMoSpeed) is given (a second time|again), "
                 "and Tavrinel uses only the (first, on|one on) line "
                 "(\\d+)")) {
            if ((std::stoul(m[4])) != (lineRead(m[1]))) {
                return where;
            }
            if ((finding.line) == (lineRead(m[1]))) {
                return where;
            }
        }
        if (says("(toggleKey|slowMoSpeed) is given again, and Tavrinel "
                 "reads neither")) {
            if ((lineRead(m[1])) != (0U)) {
                return where;
            }
        }
        if (says("Tavrinel reads no (toggleKey|slowMoSpeed) ")) {
            if ((lineRead(m[1])) != (0U)) {
                return where;
            }
        }
        if (says("Tavrinel (reads only the first \\[TavrinelSettings\\] "
                 "section|reads its settings only under "
                 "\\[TavrinelSettings\\]), on line (\\d+)")) {
            if ((std::stoul(m[2])) != (header)) {
                return where;
            }
            if ((finding.line) == (header)) {
                return where;
            }
        }
        if (says("Tavrinel does not read this line as (toggleKey|"
                 "slowMoSpeed): it uses line (\\d+)")) {
            if ((std::stoul(m[2])) != (lineRead(m[1]))) {
                return where;
            }
            if ((finding.line) == (lineRead(m[1]))) {
                return where;
            }
        }
        if (sentence.starts_with("Tavrinel skips") ||
            (sentence.find("Tavrinel ignores") != std::string::npos &&
             !fromFile("Tavrinel ignores"))) {
            if (isEntryRead(finding.line)) {
                return where;
            }
        }
        if (sentence.starts_with("Tavrinel does not see this section line") ||
            sentence.starts_with("Tavrinel does not see the section line")) {
            if ((finding.line) == (header)) {
                return where;
            }
        }
        if (says("so it does not read (toggleKey|slowMoSpeed) on "
                 "line (\\d+)")) {
            if ((std::stoul(m[2])) == (lineRead(m[1]))) {
                return where;
            }
        }
    }
    return "";
}

// The first line to type that a report prints and that the plug-in would read otherwise than
// the player's reading says it means: each "toggleKey=..." or "slowMoSpeed=..." in the report's
// own words (not in quotes, which echo the file), read with the plug-in's parsers and as the
// player reads it. Empty when each reads as meant.
inline std::string LineToTypeReadOtherwise(const std::string& report) {
    // "toggleKey= followed by a value" asks for a value in words: no line to type.
    const std::regex& typed = Pattern("(toggleKey|slowMoSpeed)=([^\\s,;]+)");
    // The statements of what Tavrinel reads, indented under the report's first line, echo
    // each value as written: the lines to type come after them.
    std::size_t from = report.find(":\n");
    from = from == std::string::npos ? 0 : from + 2;
    while (from < report.size() && report[from] == ' ') {
        const std::size_t end = report.find('\n', from);
        from = end == std::string::npos ? report.size() : end + 1;
    }
    const std::string told = report.substr(from);
    for (auto it = std::sregex_iterator(told.begin(), told.end(), typed);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::size_t at = static_cast<std::size_t>(m.position(0));
        // An echo of the file: in double quotes (an odd number of them before it), right
        // after a single quote, or within a section line's brackets as written, opened in the
        // same finding and not closed before it.
        const auto quotes = std::count(told.begin(), told.begin() + m.position(0), '"');
        const std::size_t finding =
            std::max(told.rfind("\n  line ", at) + 1, told.rfind("\nHint: ", at) + 1);
        const std::size_t opened = told.rfind('[', at);
        const std::size_t closed = told.rfind(']', at);
        const bool inBrackets = opened != std::string::npos && opened >= finding &&
                                (closed == std::string::npos || closed < opened);
        if (quotes % 2 == 1 || (at > 0 && told[at - 1] == '\'') || inBrackets) {
            continue;
        }
        std::string value = m[2];
        while (!value.empty() && (value.back() == '.' || value.back() == ')')) {
            value.pop_back();  // the sentence's end
        }
        const check::ValueFacts facts = check::ReadValueFacts(
            m[1] == "toggleKey" ? check::KEY_SETTING : check::SPEED_SETTING, value);
        if (!facts.meant || facts.parsed != facts.meant) {
            return m.str(0) + " reads otherwise than it means";
        }
    }
    return "";
}

// Where a report says "No mistakes found." though a setting Tavrinel takes from its default is
// named on a line (in any marks, in any form the player's reading knows; the entry Tavrinel
// reads empty or unusable aside), also on a line an editor shows after a Ctrl-Z: which line,
// in words. Empty for an all-clear earned, or none.
inline std::string UnearnedAllClear(const check::CheckResult& result, const std::string& report) {
    if (report.find("\nNo mistakes found.\n") == std::string::npos) {
        return "";
    }
    const std::string text = common::TranslateTextMode(result.bytes);
    std::vector<check::Line> lines = check::SplitLines(text);
    const std::size_t end = result.bytes.find(common::TEXT_MODE_END);
    const std::string hidden =
        end == std::string::npos ? "" : check::AsEditorShows(result.bytes.substr(end + 1));
    if (!hidden.empty()) {
        const std::vector<check::Line> after = check::SplitLines(hidden);
        lines.insert(lines.end(), after.begin(), after.end());
    }
    for (std::size_t k : {check::KEY_SETTING, check::SPEED_SETTING}) {
        const check::Setting& used = k == check::KEY_SETTING ? result.key : result.speed;
        if (used.origin == check::Origin::Line) {
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 != used.line && check::SettingsNamedIn(lines[i].content)[k]) {
                return "line " + std::to_string(i + 1) + " names a setting read as its default";
            }
        }
    }
    return "";
}
