// What tavrinel-sim and the stand-in host's runner share around a run: the scenario to
// replay, the settings file the plug-in starts from, and the settings file it leaves. Names
// of files are UTF-8 text on every system; what is printed goes out as UTF-8
// (common::WriteUtf8), so that a Windows console shows every letter of a path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sim/Scenario.h"
#include "sim/WorkingFolder.h"

namespace sim {

// Parses the scenario file at path, or the built-in default scenario when path is empty.
bool LoadScenarioOrDefault(const std::string& path, Scenario& scenario, std::string& error);

// Puts the settings file at source (absolute; empty for none) into folder as the plug-in's
// settings file and says so on standard output. The copy holds the bytes from which this
// build's text mode hands the plug-in's reader what the Windows C runtime hands it from the
// file itself (common::ReaderCopyBytes): natively the text-mode translation, on Windows the
// file's own bytes. False, with error set, when the file cannot be read or the copy cannot be
// written; shownName is how the user named the file.
bool StartSettings(const WorkingFolder& folder, const std::filesystem::path& source,
                   const std::string& shownName, std::string& error);

// The text with the characters a terminal would not show faithfully named in angle
// brackets: "<CR>" for a carriage return, "<NUL>" for a zero byte, "<0x07>" for the other
// control codes; tabs, line feeds and every other byte stay as they are.
std::string ShowInvisible(std::string_view text);

// Prints the settings file the plug-in left in folder as its reader gets it, read in this
// build's text mode (so a file with Windows line ends prints the same lines as one without,
// and a Ctrl-Z ends it on Windows as it does in the copy natively), invisible characters
// named (ShowInvisible), and with a line end after its last line.
void PrintSettingsAfterRun(const WorkingFolder& folder);

}  // namespace sim
