// Rewriting a settings file without losing anything: what --fix and --pick-key share.
//
// The file before is first copied, byte for byte, beside it; the new content goes to a new
// file in the same folder, which then replaces the settings file in one step; the file is
// then checked again with the plug-in's own code, and when it does not read as meant the
// file before is put back. When a step fails, nothing is changed and no file is left behind.
//
// Links are kept: a symbolic link is followed to the file it leads to, which is written as
// above (its copy and the new file beside it), and the link stays. A file with more than one
// name (hard links) is written over in place once its copy is on the disk, so that each of its
// names shows the change; when that write fails part way the file before is written back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "check/Platform.h"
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
    Written,     // the new content is in place and reads as meant
    PutBack,     // it did not read as meant: the file before is back (problem says why)
    Failed,      // nothing changed (problem says why)
    NotPutBack,  // the file was changed and the file before could not be put back: problem
                 // says why and where its copy is
};

struct Rewrite {
    RewriteOutcome outcome = RewriteOutcome::Failed;
    std::string problem;  // for all but Written, in a player's words
    std::string backup;   // for Written: the copy of the file before (UTF-8), empty for a new file
    CheckResult after;    // for Written: the check of the file as it is now
    FileLinks written;    // for Written: the file written, where the path's links lead
};

// How a write by WriteKeepingLinks ended.
enum class WriteOutcome {
    Written,         // the file holds the new bytes
    NothingChanged,  // the file is as it was (problem says why)
    PartWritten,     // a write in place failed part way, and the file before could not be
                     // written back (problem says why): the caller's copy of it is what is left
};

// Puts bytes in the file where links (from FindFileLinks) say a write lands, as every write of
// these tools is made, so that the player's links stay as they are:
// - a file with one name, or none yet, is replaced in one step by a new file beside it (named
//   with NEW_CONTENT_SUFFIX), which gets the permissions of the file it replaces;
// - a file with more than one name is written over in place and flushed to the disk; when that
//   fails part way, before (the file's bytes before, read here when not given) is written back.
//   The caller first puts a copy of the file before on the disk, in case that fails too.
// A symbolic link is never replaced: links.file is the file it leads to. Meant for every file
// a tool writes in the game folder, the plug-in's own included.
WriteOutcome WriteKeepingLinks(const FileLinks& links, std::string_view bytes,
                               const std::optional<std::string>& before, std::string& problem);

// Replaces the settings file at path (UTF-8) with newBytes. before holds the file's bytes
// as checked, or nothing for a missing file, which is then created (without a copy). A file
// that has changed since it was checked is left alone. The copy, and for a new file the file
// itself, go where a symbolic link at path leads.
Rewrite RewriteSettingsFile(const std::string& path, const std::optional<std::string>& before,
                            const std::string& newBytes, const ReadsAsMeant& readsAsMeant);

}  // namespace check
