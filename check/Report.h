// The checker's report: what the plug-in will use, where each value comes from, and what to
// fix, in a few lines of plain text.
#pragma once

#include <string>
#include <vector>

#include "check/GivenFile.h"
#include "check/SettingsCheck.h"

namespace check {

// Exit statuses of tavrinel-check.
inline constexpr int STATUS_NO_FINDINGS = 0;
// Also for a settings file named Tavrinel.ini.txt, for a Tavrinel.ini that is no settings
// text, and for a game folder without Tavrinel.asi, ScriptHookRDR2.dll or an ASI loader, or
// with a Tavrinel.asi the game cannot load: mistakes the player must fix too.
inline constexpr int STATUS_FINDINGS = 1;
// Also for a wrong command line, and for a missing file outside the game folder: there is
// nothing to check, and the player learns where the game's file is. In place of a file that
// is no settings text, the check of the Tavrinel.ini beside it gives the status.
inline constexpr int STATUS_CANNOT_CHECK = 2;

// Report lines are wrapped to this width, so that a console 80 characters wide shows each
// line whole, also when the player's guide quotes a report indented by four spaces. A line's
// continuations are indented by two more spaces than the line.
inline constexpr std::size_t REPORT_WIDTH = 76;

// The line, indented by indent spaces, wrapped at blanks to REPORT_WIDTH; its continuation
// lines are indented by two more. Blanks inside double quotes (quoted text) do not break.
std::string Wrapped(std::size_t indent, const std::string& line);

// What is wrong with a Tavrinel.asi the game cannot load, of kind ("is empty", ...); empty for
// a DLL the game can load, or one that cannot be read.
std::string PluginProblem(Binary kind);

// The report's lines on the game folder around: whether Tavrinel.asi, ScriptHookRDR2.dll and
// an ASI loader are in it, and what to do when not.
std::string GameFolderLines(const Surroundings& around);

// The findings counted for a player, mistakes and questions apart: "2 mistakes", "1 mistake
// and 1 question", "2 questions"; empty for none.
std::string Counted(const std::vector<CountedFinding>& findings);

// The report of a check of the file named fileName, in the folder around it: with a game
// folder, whether Tavrinel.asi and ScriptHookRDR2.dll are in it. A missing file is the one
// the plug-in creates, unless a file with ".txt" at the end of its name is beside it.
std::string FormatReport(const std::string& fileName, const CheckResult& result,
                         const Surroundings& around = {});

// What one check prints, and its exit status.
struct CheckRun {
    int status;
    std::string out;    // the report
    std::string error;  // the one line saying why the file cannot be checked
};

// Checks the file at path (UTF-8) and reports on it under that name, with its folder. For a
// folder it checks Tavrinel.ini in it; for a file that is no settings text (a program, an
// archive), it says what the file is and checks the Tavrinel.ini beside it instead.
CheckRun RunCheck(const std::string& path);
// The same, also handing over the check of the settings file it reports on (empty when it
// reports on none) to a caller that looks further at it.
CheckRun RunCheck(const std::string& path, CheckResult& result);

}  // namespace check
