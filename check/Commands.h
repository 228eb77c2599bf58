// The checker's commands that change a settings file: --fix writes the fixes of the mistakes
// the check finds, --pick-key writes the toggle key the player presses. Both go through
// RewriteSettingsFile (check/Rewrite.h): a copy of the file before, a replacement in one
// step, and a check of the result. The plain check never writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "check/KeyPress.h"
#include "check/Report.h"

namespace check {

// Asks the player one of the check's questions, given in words; true for yes.
using AskQuestion = std::function<bool(const std::string& question)>;

// --fix: fixes the settings file at path (UTF-8) as the check's fix plan says, then reports
// on the file as it is now, with that report's status (STATUS_NO_FINDINGS or
// STATUS_FINDINGS: a mistake is left that no change mends). Where ask is given, it first asks
// each question with a line to type, and a line answered yes is fixed as surely meant, through
// the same proof as every fix; without it, questions stay questions. A file with nothing to
// fix is left alone, without a copy. STATUS_CANNOT_CHECK when it cannot be checked or
// written; then nothing changed.
CheckRun FixSettingsFile(const std::string& path, const AskQuestion& ask = {});

// What --pick-key asks the player.
inline constexpr const char* PICK_KEY_PROMPT =
    "Press the key you want for slow motion (Esc to cancel).";

// --pick-key: checks the file at path (UTF-8), calls pressKey for the player's key (it shows
// PICK_KEY_PROMPT and waits), and writes the key as toggleKey into the file as fixed, or
// creates the file as the plug-in creates it with that key. STATUS_NO_FINDINGS when written,
// or when Esc cancelled it (nothing changed); STATUS_CANNOT_CHECK, with nothing changed, when
// the file cannot be checked or written or there is no keyboard.
CheckRun PickToggleKey(const std::string& path, const std::function<KeyPress()>& pressKey);

// The settings file the plug-in creates when it finds none, as it holds it on Windows, with
// keyText as the toggle key: written by the plug-in's own writer in a temporary file. False,
// with the reason, when that file cannot be made.
bool CreatedSettingsFile(const char* keyText, std::string& bytes, std::string& reason);

}  // namespace check
