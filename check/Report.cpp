#include "check/Report.h"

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

// The characters of UTF-8 text (a path in any script), each taking one column.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // no continuation
    }
    return count;
}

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

std::string DescribeToggleKey(std::uint32_t code) {
    if (code >= KEY_TABLE_SIZE) {
        return HexCode(code) + ", toggle off (codes of " + HexCode(KEY_TABLE_SIZE) + " and above)";
    }
    if (code == 0 || common::IsUnassignedKeyCode(code)) {
        return HexCode(code) + ", a code no key sends";
    }
    if (const std::string_view button = common::MouseButtonName(code); !button.empty()) {
        return HexCode(code) + " (the " + std::string(button) + ", which never arrives as a key)";
    }
    if (common::KeyMessageCode(code) != code) {
        return DescribeKey(code) + ", which never arrives: Windows sends " +
               DescribeKey(common::KeyMessageCode(code)) + " for either side";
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

// Where the player's guide, as the archive names it, tells what to do when the game cannot
// write the settings file.
constexpr const char* NOT_WRITABLE_POINTER =
    "If it is still missing once the game has started, see \"WHEN THE GAME FOLDER IS NOT "
    "WRITABLE\" in Tavrinel-ReadMe.txt.";

// How to check the game's settings file when the checker was started elsewhere.
constexpr const char* HOW_TO_CHECK_THE_GAMES_FILE =
    "To check the game's settings, drop the Tavrinel.ini in the game folder on this program, "
    "or start this program in the game folder.";

// How to take ".txt" off the end of the name of textFile in Explorer, which hides it.
std::string RenameSteps(const std::string& textFile) {
    return Wrapped(0, "To rename " + textFile + " to " + SETTINGS_FILE + " in Explorer:") +
           Wrapped(2,
                   "1. Show the extensions of file names: on Windows 11 click View, then Show, "
                   "then \"File name extensions\"; on Windows 10 tick \"File name extensions\" "
                   "on the View tab.") +
           Wrapped(2, "2. Click " + textFile + ", press F2, delete the \"" + HIDDEN_EXTENSION +
                          "\" at the end of the name, press Enter, and answer Yes when Windows "
                          "asks about changing the extension.");
}

// What is wrong with a Tavrinel.asi that Windows cannot load as the plug-in; empty for one
// that it can, or that this check cannot read.
std::string PluginProblem(Binary kind) {
    switch (kind) {
        case Binary::Dll64:
        case Binary::Unreadable:
            return "";
        case Binary::Empty:
            return "is empty";
        case Binary::WebPage:
            return "is a web page saved under that name, not the plug-in";
        case Binary::NoProgram:
            return "is no Windows DLL, so it is not the plug-in";
        case Binary::CutShort:
            return "is cut short, as a download or a copy that did not finish leaves it, so the "
                   "game cannot load it";
        case Binary::Machine32:
            return "is made for 32-bit Windows, so the game, a 64-bit program, cannot load it";
        case Binary::OtherMachine:
            return "is made for another kind of processor, so the game cannot load it";
        case Binary::Program:
            return "is a Windows program, not a DLL, so the game cannot load it";
    }
    return "";
}

// The line on a file Tavrinel needs, named as what, that is missing from the game folder
// while subfolder, a folder below it, holds one.
std::string InSubfolder(const std::string& what, const std::string& subfolder) {
    return Wrapped(2, what + " is missing, but the subfolder \"" + subfolder +
                          "\" holds one: move it into the game folder itself, beside " +
                          GAME_PROGRAM_FILE + ".");
}

// Whether Tavrinel.asi, ScriptHookRDR2.dll and an ASI loader are in the game folder, and what
// to do when not: each that a folder below it holds is to be moved from there.
std::string GameFolderLines(const Surroundings& around) {
    std::string lines =
        Wrapped(0, std::string("In the game folder (the folder with ") + GAME_PROGRAM_FILE + "):");
    const std::string plugin = PLUGIN_FILE;
    const std::string problem = PluginProblem(around.pluginKind);
    if (around.plugin && around.pluginKind == Binary::Unreadable) {
        lines += Wrapped(2, plugin + " is there, but this check cannot read it to see whether " +
                                "it is whole.");
    } else if (around.plugin && problem.empty()) {
        lines += Wrapped(2, plugin + " is there.");
    } else if (around.plugin) {
        lines += Wrapped(2, plugin + " " + problem + ": download Tavrinel again from where you " +
                                "got it, and copy the " + plugin + " from its archive into the " +
                                "game folder, beside " + GAME_PROGRAM_FILE + ".");
    } else if (!around.pluginSubfolder.empty()) {
        lines += InSubfolder(plugin, around.pluginSubfolder);
    } else {
        lines += Wrapped(2, plugin + " is missing: copy it from Tavrinel's archive into the game " +
                                "folder, beside " + GAME_PROGRAM_FILE + ".");
    }
    const std::string host = SCRIPT_HOST_FILE;
    if (around.scriptHost) {
        lines += Wrapped(2, host + " is there.");
    } else if (!around.scriptHostSubfolder.empty()) {
        lines += InSubfolder(host, around.scriptHostSubfolder);
    } else {
        lines += Wrapped(2, host + " is missing: install Script Hook RDR2 in the game folder " +
                                "as its own instructions say; Tavrinel runs only with it.");
    }
    const std::string loader = ASI_LOADER_FILES.front();
    const std::string loaderRole = ", the ASI loader that starts .asi plug-ins,";
    if (!around.asiLoader.empty()) {
        lines += Wrapped(2, around.asiLoader + loaderRole + " is there.");
    } else if (!around.asiLoaderSubfolder.empty()) {
        lines += InSubfolder(ASI_LOADER_IN_ARCHIVES + loaderRole, around.asiLoaderSubfolder);
    } else {
        lines += Wrapped(2, loader + " is missing: it is the ASI loader, which comes with " +
                                "Script Hook RDR2 and starts .asi plug-ins such as Tavrinel. " +
                                "Install Script Hook RDR2 again with its " + loader +
                                ". Antivirus programs sometimes remove it: if yours did, " +
                                "restore it from its quarantine.");
    }
    return lines;
}

// What a file of kind is, in words that follow its name.
std::string DescribeKind(FileKind kind) {
    switch (kind) {
        case FileKind::Settings:
            break;
        case FileKind::Plugin:
            return "is Tavrinel itself, the plug-in, not its settings file.";
        case FileKind::Program:
            return "is a Windows program, not a settings file.";
        case FileKind::Library:
            return "is a Windows DLL (program code that a program loads), not a settings file.";
        case FileKind::ZipArchive:
            return "is a zip archive (files packed into one, as downloads come), not a settings "
                   "file.";
        case FileKind::SevenZipArchive:
            return "is a 7z archive (files packed into one, as downloads come), not a settings "
                   "file.";
        case FileKind::RarArchive:
            return "is a RAR archive (files packed into one, as downloads come), not a settings "
                   "file.";
        case FileKind::GzipArchive:
            return "is a gzip archive (a file packed, as downloads come), not a settings file.";
        case FileKind::NulBytes:
            return "is no text: more than half of its bytes are NUL bytes (invisible characters "
                   "of code 0), as a crash or a broken copy leaves a file.";
    }
    return "is a settings file.";
}

// Where Tavrinel's settings file is.
std::string WhereTheSettingsAre() {
    return std::string("Tavrinel's settings file is ") + SETTINGS_FILE +
           ", in the game folder, beside " + GAME_PROGRAM_FILE + ".";
}

}  // namespace

std::string FormatReport(const std::string& fileName, const CheckResult& result,
                         const Surroundings& around) {
    const std::string gameFolder = around.gameFolder ? GameFolderLines(around) : "";
    if (!result.fileExists && !around.textFile.empty()) {
        return Wrapped(0, fileName + " does not exist, but " + around.textFile + " does, " +
                              "which Explorer by default shows as " + SETTINGS_FILE +
                              ": Tavrinel reads only a file named " + SETTINGS_FILE + ".") +
               RenameSteps(around.textFile) + "Then check again.\n" + gameFolder;
    }
    std::string report = Wrapped(
        0, result.fileExists ? fileName + ", as Tavrinel reads it:"
                             : fileName + " does not exist yet: Tavrinel creates it with the " +
                                   "defaults at the game's next start.");
    report += Wrapped(2, "toggle key: " + DescribeToggleKey(result.toggleKey) + ", " +
                             DescribeOrigin(result.key, TOGGLE_KEY_ENTRY));
    report += Wrapped(2, "slow speed: " + DescribeSpeed(result) + ", " +
                             DescribeOrigin(result.speed, SLOW_MO_SPEED_ENTRY));
    if (!result.fileExists) {
        return report + Wrapped(0, NOT_WRITABLE_POINTER) + gameFolder;
    }

    const std::size_t count = result.findings.size();
    if (count == 0) {
        report += "No mistakes found.\n";
    } else {
        report += std::to_string(count) + (count == 1 ? " mistake:\n" : " mistakes:\n");
    }
    // In line order, at most MAX_LISTED_PER_KIND of a kind; the rest of a kind is counted
    // after them, under the first line that has it.
    std::map<FindingKind, std::pair<std::size_t, std::size_t>> ofKind;  // first line, count
    for (const Finding& finding : result.findings) {
        auto& [firstLine, listed] = ofKind.try_emplace(finding.kind, finding.line, 0).first->second;
        if (++listed <= MAX_LISTED_PER_KIND) {
            const std::string text =
                finding.once.empty()
                    ? finding.text
                    : Say(Words::OnceMended, {{"mended", finding.once}, {"finding", finding.text}});
            report += Wrapped(2, "line " + std::to_string(finding.line) + ": " + text);
        }
    }
    for (const auto& [kind, seen] : ofKind) {
        if (seen.second > MAX_LISTED_PER_KIND) {
            report += Wrapped(2, "and " + std::to_string(seen.second - MAX_LISTED_PER_KIND) +
                                     " more lines with the same mistake as line " +
                                     std::to_string(seen.first));
        }
    }
    for (const Finding& hint : result.hints) {
        report += Wrapped(0, "Hint: line " + std::to_string(hint.line) + ": " + hint.text);
    }
    if (!around.textFile.empty()) {
        report += Wrapped(0, std::string("Tavrinel reads only a file named ") + SETTINGS_FILE +
                                 ", not this one, which Explorer by default shows under that " +
                                 "name, hiding the \"" + HIDDEN_EXTENSION + "\" at its end.") +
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
        return {STATUS_CANNOT_CHECK, "", "Cannot check " + path + ": " + reason + ".\n"};
    }
    const Surroundings around = LookAround(path, result.fileExists);
    if (!result.fileExists && around.textFile.empty() && !HasSettingsFileName(path)) {
        return {STATUS_CANNOT_CHECK, "", "Cannot check " + path + ": it does not exist.\n"};
    }
    if (!result.fileExists && around.textFile.empty() && !around.gameFolder) {
        // Most likely the checker was started where it was unpacked.
        const bool bare = !common::PathFromUtf8(path).has_parent_path();
        return {
            STATUS_CANNOT_CHECK, "",
            Wrapped(0, "Cannot check " + path + ": it does not exist, and " +
                           (bare ? "this folder" : "its folder") +
                           " is not the game folder (the folder with " + GAME_PROGRAM_FILE + ").") +
                Wrapped(0, HOW_TO_CHECK_THE_GAMES_FILE)};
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
        Wrapped(0, common::Utf8FromPath(file.filename()) + " " + DescribeKind(kind));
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
            what +
                Wrapped(0, std::string("Delete it: Tavrinel then creates a new ") + SETTINGS_FILE +
                               " with the default settings at the game's next start.") +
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
