#include "check/Report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "check/Words.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "input/KeyTable.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

using common::HexCode;
using common::Number;

// A finding or hint as the report tells it: one that speaks of the file once a mistake of the
// whole file is mended says so first.
// A line to type keeps a note as the file has it, shown in the file's own characters.
std::string Told(const Finding& finding) {
    const std::string text = common::InUtf8(finding.Text());
    return finding.once.empty()
               ? text
               : Say(Words::OnceMended, {{"mended", finding.once}, {"finding", text}});
}

// The characters of UTF-8 text (a path in any script), each taking one column.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // no continuation
    }
    return count;
}

}  // namespace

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
        if (i > 0 && column + 1 + Characters(words[i]) > REPORT_WIDTH) {
            text += "\n" + std::string(indent + 2, ' ');
            column = indent + 2;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += words[i];
        column += Characters(words[i]);
    }
    return text + "\n";
}

namespace {

std::string DescribeToggleKey(std::uint32_t code) {
    const std::string hex = HexCode(code);
    if (code >= KEY_TABLE_SIZE) {
        return Say(Words::ToggleKeyOff, {{"code", hex}, {"limit", HexCode(KEY_TABLE_SIZE)}});
    }
    if (code == 0 || common::IsUnassignedKeyCode(code)) {
        return Say(Words::ToggleKeyNoKey, {{"code", hex}});
    }
    if (const std::string_view button = common::MouseButtonName(code); !button.empty()) {
        return Say(Words::ToggleKeyMouseButton, {{"code", hex}, {"button", button}});
    }
    if (common::KeyMessageCode(code) != code) {
        return Say(Words::ToggleKeyOneSide, {{"key", DescribeKey(code)},
                                             {"sent", DescribeKey(common::KeyMessageCode(code))}});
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
    const std::string percent = Number(speed * 100.0);
    if (*end == '\0') {
        return Say(Words::SpeedAsWritten, {{"quoted", shown}, {"percent", percent}});
    }
    return Say(Words::SpeedReadAs,
               {{"quoted", shown}, {"speed", Number(speed)}, {"percent", percent}});
}

std::string DescribeOrigin(const Setting& setting, const char* key) {
    const std::string number = std::to_string(setting.line);
    switch (setting.origin) {
        case Origin::Line:
            return Say(Words::FromLine, {{"number", number}});
        case Origin::NoFile:
            return Say(Words::TheDefault);
        case Origin::NoSection:
            return Say(Words::DefaultNoSection, {{"section", SETTINGS_SECTION}});
        case Origin::NoEntry:
            return Say(Words::DefaultNoEntry, {{"section", SETTINGS_SECTION}, {"name", key}});
        case Origin::EmptyEntry:
            return Say(Words::DefaultEmptyEntry, {{"name", key}, {"number", number}});
        case Origin::Unusable:
            return Say(Words::DefaultUnusable, {{"name", key}, {"number", number}});
        case Origin::Untraced:
            break;
    }
    return Say(Words::FromUntracedLine);
}

// How to take ".txt" off the end of the name of textFile in Explorer, which hides it.
std::string RenameSteps(const std::string& textFile) {
    return Wrapped(0, Say(Words::RenameInExplorer,
                          {{"textFile", textFile}, {"settingsFile", SETTINGS_FILE}})) +
           Wrapped(2, Say(Words::RenameShowExtensions)) +
           Wrapped(2, Say(Words::RenameDeleteExtension,
                          {{"textFile", textFile}, {"extension", HIDDEN_EXTENSION}}));
}

// What is wrong with a DLL that Windows cannot load into the game as what it should be (the
// plug-in, ...); empty for one that it can, or that this check cannot read.
std::string Fault(Binary kind, const std::string& what) {
    const Blank it{"what", what};
    switch (kind) {
        case Binary::Dll64:
        case Binary::Unreadable:
            return "";
        case Binary::Empty:
            return Say(Words::FaultEmpty);
        case Binary::WebPage:
            return Say(Words::FaultWebPage, {it});
        case Binary::NoProgram:
            return Say(Words::FaultNoDll, {it});
        case Binary::CutShort:
            return Say(Words::FaultCutShort);
        case Binary::Machine32:
            return Say(Words::FaultFor32Bit);
        case Binary::OtherMachine:
            return Say(Words::FaultOtherProcessor);
        case Binary::Program:
            return Say(Words::FaultProgram);
    }
    return "";
}

}  // namespace

std::string PluginProblem(Binary kind) {
    return Fault(kind, Say(Words::ThePlugin));
}

namespace {

// The line on a file Tavrinel needs, named as what, that is missing from the game folder
// while subfolder, a folder below it, holds one: it is to be moved from there.
std::string InSubfolder(const std::string& what, const std::string& subfolder) {
    return Wrapped(
        2, Say(Words::FileInSubfolder,
               {{"file", what}, {"subfolder", subfolder}, {"gameProgram", GAME_PROGRAM_FILE}}));
}

}  // namespace

std::string GameFolderLines(const Surroundings& around) {
    std::string lines =
        Wrapped(0, Say(Words::InTheGameFolder, {{"gameProgram", GAME_PROGRAM_FILE}}));
    const Blank gameProgram{"gameProgram", GAME_PROGRAM_FILE};
    // A file that is there: whether Windows can load it, and what to do when not.
    const auto there = [&](const std::string& named, Binary kind, const std::string& what,
                           Words unloadable, const Blank& more) {
        const Blank file{"file", named};
        const std::string fault = Fault(kind, what);
        if (kind == Binary::Unreadable) {
            return Wrapped(2, Say(Words::FileUnreadable, {file}));
        }
        if (fault.empty()) {
            return Wrapped(2, Say(Words::FileThere, {file}));
        }
        return Wrapped(2, Say(unloadable, {file, {"fault", fault}, gameProgram, more}));
    };
    if (around.plugin) {
        lines += there(PLUGIN_FILE, around.pluginKind, Say(Words::ThePlugin),
                       Words::PluginUnloadable, {});
    } else if (!around.pluginSubfolder.empty()) {
        lines += InSubfolder(PLUGIN_FILE, around.pluginSubfolder);
    } else {
        lines += Wrapped(2, Say(Words::PluginMissing, {{"file", PLUGIN_FILE}, gameProgram}));
    }
    if (around.scriptHost) {
        lines += there(SCRIPT_HOST_FILE, around.scriptHostKind, Say(Words::TheScriptHost),
                       Words::ScriptHostUnloadable, {});
    } else if (!around.scriptHostSubfolder.empty()) {
        lines += InSubfolder(SCRIPT_HOST_FILE, around.scriptHostSubfolder);
    } else {
        lines += Wrapped(2, Say(Words::ScriptHostMissing, {{"file", SCRIPT_HOST_FILE}}));
    }
    if (!around.asiLoader.empty()) {
        lines += there(Say(Words::AsiLoaderNamed, {{"file", around.asiLoader}}),
                       around.asiLoaderKind, Say(Words::TheAsiLoader), Words::AsiLoaderUnloadable,
                       {"loader", ASI_LOADER_IN_ARCHIVES});
    } else if (!around.asiLoaderSubfolder.empty()) {
        lines += InSubfolder(Say(Words::AsiLoaderNamed, {{"file", ASI_LOADER_IN_ARCHIVES}}),
                             around.asiLoaderSubfolder);
    } else {
        // Installing Script Hook RDR2 "again" speaks to a player who has it.
        const bool hostInstalled = around.scriptHost || !around.scriptHostSubfolder.empty();
        lines += Wrapped(
            2, Say(hostInstalled ? Words::AsiLoaderMissing : Words::AsiLoaderMissingWithHost,
                   {{"file", ASI_LOADER_FILES.front()}}));
    }
    return lines;
}

namespace {

// The sentence that says what a file of kind is, its name in the blank {file}.
Words DescribeKind(FileKind kind) {
    switch (kind) {
        case FileKind::Settings:
            break;
        case FileKind::Plugin:
            return Words::FileIsPlugin;
        case FileKind::Program:
            return Words::FileIsProgram;
        case FileKind::Library:
            return Words::FileIsLibrary;
        case FileKind::ZipArchive:
            return Words::FileIsZipArchive;
        case FileKind::SevenZipArchive:
            return Words::FileIsSevenZipArchive;
        case FileKind::RarArchive:
            return Words::FileIsRarArchive;
        case FileKind::GzipArchive:
            return Words::FileIsGzipArchive;
        case FileKind::NulBytes:
            return Words::FileIsNulBytes;
    }
    return Words::FileIsSettings;
}

// Where Tavrinel's settings file is.
std::string WhereTheSettingsAre() {
    return Say(Words::SettingsFileWhere,
               {{"settingsFile", SETTINGS_FILE}, {"gameProgram", GAME_PROGRAM_FILE}});
}

}  // namespace

std::string Counted(const std::vector<CountedFinding>& findings) {
    const auto questions = static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(),
                      [](const CountedFinding& f) { return f.applies == Applies::Question; }));
    const std::size_t mistakes = findings.size() - questions;
    std::vector<std::string> counts;
    if (mistakes > 0) {
        counts.push_back(Say(mistakes == 1 ? Words::OneMistake : Words::Mistakes,
                             {{"count", std::to_string(mistakes)}}));
    }
    if (questions > 0) {
        counts.push_back(Say(questions == 1 ? Words::OneQuestion : Words::Questions,
                             {{"count", std::to_string(questions)}}));
    }
    return Listed(counts);
}

std::string FormatReport(const std::string& fileName, const CheckResult& result,
                         const Surroundings& around) {
    common::ReadLegacyBytesAs(result.codePage);  // the file's own characters in every echo
    const std::string gameFolder = around.gameFolder ? GameFolderLines(around) : "";
    if (!result.fileExists && !around.textFile.empty()) {
        return Wrapped(0, Say(Words::TextFileInstead, {{"file", fileName},
                                                       {"textFile", around.textFile},
                                                       {"settingsFile", SETTINGS_FILE}})) +
               RenameSteps(around.textFile) + Say(Words::ThenCheckAgain) + "\n" + gameFolder;
    }
    // Where the game folder lacks what Tavrinel needs to run, no start of the game creates the
    // file: what it lacks comes first, not a folder that may not be written in.
    const bool cannotRun = around.gameFolder && InstallMistake(around);
    std::string report = Wrapped(0, Say(result.fileExists ? Words::AsTavrinelReadsIt
                                        : cannotRun       ? Words::NotCreatedUntilItRuns
                                                          : Words::NotCreatedYet,
                                        {{"file", fileName}}));
    report += Wrapped(
        2, Say(Words::UsesToggleKey, {{"value", DescribeToggleKey(result.toggleKey)},
                                      {"origin", DescribeOrigin(result.key, TOGGLE_KEY_ENTRY)}}));
    report += Wrapped(2, Say(Words::UsesSlowSpeed,
                             {{"value", DescribeSpeed(result)},
                              {"origin", DescribeOrigin(result.speed, SLOW_MO_SPEED_ENTRY)}}));
    if (!result.fileExists) {
        return report + (cannotRun ? "" : Wrapped(0, Say(Words::NotWritablePointer))) + gameFolder;
    }

    const std::string counted = Counted(AllCounted(result));
    report += (counted.empty() ? Say(Words::NoMistakes)
                               : Say(Words::FindingsListed, {{"counts", counted}})) +
              "\n";
    // In line order, at most MAX_LISTED_PER_KIND of a kind; the rest of a kind is counted
    // after them, under the first line that has it.
    std::map<FindingKind, std::pair<std::size_t, std::size_t>> ofKind;  // first line, count
    for (const Finding& finding : result.findings) {
        ofKind.try_emplace(finding.kind, finding.line, 0).first->second.second++;
        report += Wrapped(2, Say(Words::FindingOnLine, {{"number", std::to_string(finding.line)},
                                                        {"finding", Told(finding)}}));
    }
    for (const CountedFinding& finding : result.counted) {
        ofKind[finding.kind].second++;
    }
    for (const auto& [kind, seen] : ofKind) {
        if (seen.second > MAX_LISTED_PER_KIND) {
            report += Wrapped(2, Say(Words::MoreOfTheSame,
                                     {{"count", std::to_string(seen.second - MAX_LISTED_PER_KIND)},
                                      {"number", std::to_string(seen.first)}}));
        }
    }
    for (const Finding& hint : result.hints) {
        report += Wrapped(0, Say(Words::HintOnLine,
                                 {{"number", std::to_string(hint.line)}, {"finding", Told(hint)}}));
    }
    if (!around.textFile.empty()) {
        report += Wrapped(0, Say(Words::TextFileChecked, {{"settingsFile", SETTINGS_FILE},
                                                          {"extension", HIDDEN_EXTENSION}})) +
                  RenameSteps(around.textFile);
    }
    return report + gameFolder;
}

namespace {

// Checks the settings file at path (UTF-8), which RunCheck found to be one, or a missing file,
// into result.
CheckRun CheckSettingsText(const std::string& path, CheckResult& result) {
    std::string reason;
    if (!CheckSettingsFile(path, result, reason)) {
        return {STATUS_CANNOT_CHECK, "",
                Say(Words::CannotCheck, {{"file", path}, {"reason", reason}}) + "\n"};
    }
    const Surroundings around = LookAround(path, result.fileExists);
    if (!result.fileExists && around.textFile.empty() && !HasSettingsFileName(path)) {
        return {STATUS_CANNOT_CHECK, "", Say(Words::CannotCheckMissing, {{"file", path}}) + "\n"};
    }
    if (!result.fileExists && around.textFile.empty() && !around.gameFolder) {
        // Most likely the checker was started where it was unpacked.
        const bool bare = !common::PathFromUtf8(path).has_parent_path();
        const Words missing =
            bare ? Words::MissingHereOutsideGameFolder : Words::MissingOutsideGameFolder;
        return {
            STATUS_CANNOT_CHECK, "",
            Wrapped(0, Say(missing, {{"file", path}, {"gameProgram", GAME_PROGRAM_FILE}})) +
                Wrapped(0, Say(Words::HowToCheckTheGamesFile, {{"settingsFile", SETTINGS_FILE}}))};
    }
    const bool mistakes =
        !result.findings.empty() || !around.textFile.empty() || InstallMistake(around);
    return {mistakes ? STATUS_FINDINGS : STATUS_NO_FINDINGS, FormatReport(path, result, around),
            ""};
}

// Checks the file at path (UTF-8): a settings file as it is; in place of a file that is no
// settings text, the Tavrinel.ini beside it, with that check's status. A Tavrinel.ini that is
// no settings text is a mistake. result is the check of the settings file reported on.
CheckRun CheckFile(const std::string& path, CheckResult& result) {
    const FileKind kind = KindOfFile(path);
    if (kind == FileKind::Settings) {
        return CheckSettingsText(path, result);
    }
    const std::filesystem::path file = common::PathFromUtf8(path);
    const std::string what =
        Wrapped(0, Say(DescribeKind(kind), {{"file", common::Utf8FromPath(file.filename())}}));
    if (!HasSettingsFileName(path)) {
        CheckRun beside = CheckFile(
            common::Utf8FromPath(std::filesystem::path(file).replace_filename(SETTINGS_FILE)),
            result);
        // Before the report, or before the reason the file beside cannot be checked: in one
        // stream, in order.
        std::string& stream = beside.out.empty() ? beside.error : beside.out;
        stream = what + Wrapped(0, WhereTheSettingsAre()) + stream;
        return beside;
    }
    const Surroundings around = LookAround(path, true);
    if (!around.gameFolder) {
        return {STATUS_FINDINGS, what + Wrapped(0, WhereTheSettingsAre()), ""};
    }
    return {STATUS_FINDINGS,
            what + Wrapped(0, Say(Words::DeleteNoSettingsText, {{"settingsFile", SETTINGS_FILE}})) +
                GameFolderLines(around),
            ""};
}

}  // namespace

CheckRun RunCheck(const std::string& path) {
    CheckResult result;
    return RunCheck(path, result);
}

CheckRun RunCheck(const std::string& path, CheckResult& result) {
    result = CheckResult{};
    return CheckFile(SettingsFileAt(path), result);
}

}  // namespace check
