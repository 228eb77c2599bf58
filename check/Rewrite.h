// Rewriting a settings file without losing anything: what --fix and --pick-key share.
//
// The file before is first copied, byte for byte, beside it; the new content goes to a new
// file in the same folder, which then replaces the settings file in one step; the file is
// then checked again with the plug-in's own code, and when it does not read as meant the
// file before is put back. When a step fails, nothing is changed and no file is left behind.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "check/SettingsCheck.h"

namespace check {

// The copy of a file before its rewrite: its name with ".bak" added, or, when that exists,
// with ".1.bak", ".2.bak" and so on: an earlier copy is never overwritten.
inline constexpr const char* BACKUP_SUFFIX = ".bak";
// The new content's file before it replaces the settings file, named the same way.
inline constexpr const char* NEW_CONTENT_SUFFIX = ".new";
// How many numbered names are tried before giving up.
inline constexpr int MAX_NUMBERED_NAMES = 1000;

// Whether the rewritten file reads as the caller means: empty when it does, else why not, in
// a player's words.
using ReadsAsMeant = std::function<std::string(const CheckResult&)>;

enum class RewriteOutcome {
    Written,  // the new content is in place and reads as meant
    PutBack,  // it did not read as meant: the file before is back (problem says why)
    Failed,   // nothing changed (problem says why), or it could not be put back
};

struct Rewrite {
    RewriteOutcome outcome = RewriteOutcome::Failed;
    std::string problem;  // for PutBack and Failed, in a player's words
    std::string backup;   // for Written: the copy of the file before (UTF-8), empty for a new file
    CheckResult after;    // for Written: the check of the file as it is now
};

// Replaces the settings file at path (UTF-8) with newBytes. before holds the file's bytes
// as checked, or nothing for a missing file, which is then created (without a copy). A file
// that has changed since it was checked is left alone.
Rewrite RewriteSettingsFile(const std::string& path, const std::optional<std::string>& before,
                            const std::string& newBytes, const ReadsAsMeant& readsAsMeant);

}  // namespace check
