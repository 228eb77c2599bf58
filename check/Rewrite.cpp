#include "check/Rewrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "check/Platform.h"
#include "check/Words.h"
#include "common/Utf8.h"

namespace check {
namespace {

namespace fs = std::filesystem;

// The whole file in binary; false when it cannot be read.
bool ReadBytes(const fs::path& file, std::string& bytes) {
    std::FILE* stream = OpenFile(file, "rb");
    return stream != nullptr && ReadAndClose(stream, bytes);
}

void Remove(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

// Writes bytes to a new file beside file, named as file with suffix added, or with a number
// before the suffix when that name is taken; its path goes to made. With onDisk the bytes are
// on the disk, not only in the system's cache, when it returns. On failure no file is left and
// problem says why.
bool WriteBeside(const fs::path& file, const char* suffix, std::string_view bytes, bool onDisk,
                 fs::path& made, std::string& problem) {
    for (int number = 0; number < MAX_NUMBERED_NAMES; ++number) {
        fs::path name = file;
        name += (number == 0 ? std::string() : "." + std::to_string(number)) + suffix;
        std::FILE* stream = CreateNewFile(name);
        if (stream == nullptr && errno == EEXIST) {
            continue;
        }
        if (stream == nullptr) {
            problem = CreationProblem(errno);
            return false;
        }
        bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        int error = errno;
        if (!(onDisk ? CloseOnDisk(stream) : std::fclose(stream) == 0) && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            problem = CreationProblem(error);
            Remove(name);
            return false;
        }
        made = name;
        return true;
    }
    problem = Say(Words::TooManyNumberedFiles, {{"count", std::to_string(MAX_NUMBERED_NAMES)},
                                                {"file", common::Utf8FromPath(file.filename())},
                                                {"suffix", suffix}});
    return false;
}

// Why the rewritten file at path does not read as meant; empty when it does.
std::string ProblemAfter(const std::string& path, const std::string& newBytes,
                         const ReadsAsMeant& readsAsMeant, CheckResult& after) {
    std::string reason;
    if (!CheckSettingsFile(path, after, reason)) {
        return Say(Words::CannotCheckAnyMore, {{"reason", reason}});
    }
    if (!after.fileExists || after.bytes != newBytes) {
        return Say(Words::NotWhatWasWritten);
    }
    return readsAsMeant(after);
}

// Copies the file before, byte for byte, beside it, once it is sure to hold what was checked;
// its path goes to backup. With onDisk the copy is on the disk, not only in the system's cache,
// when it returns. For a file that was missing, makes sure it still is. False, with problem
// saying why, when the file cannot be read or copied or has changed since.
bool BackUp(const fs::path& file, const std::optional<std::string>& before, bool onDisk,
            fs::path& backup, std::string& problem) {
    std::error_code failure;
    if (before) {
        std::string now;
        if (!ReadBytes(file, now)) {
            problem = Say(Words::CannotBeRead);
            return false;
        }
        if (now != *before) {
            problem = Say(Words::ChangedMeanwhile);
            return false;
        }
        return WriteBeside(file, BACKUP_SUFFIX, *before, onDisk, backup, problem);
    }
    if (fs::exists(file, failure)) {
        problem = Say(Words::CreatedMeanwhile);
        return false;
    }
    return true;
}

// Replaces file with bytes: they go to a new file beside it, which then takes its place in one
// step. With keepPermissions the new file first gets the file's permissions (who may read and
// write it), which a new file does not inherit. On failure no new file is left and problem
// says why.
bool ReplaceWithNewFile(const fs::path& file, std::string_view bytes, bool keepPermissions,
                        std::string& problem) {
    fs::path fresh;
    if (!WriteBeside(file, NEW_CONTENT_SUFFIX, bytes, /*onDisk=*/false, fresh, problem)) {
        return false;
    }
    if (keepPermissions) {
        std::error_code failure;
        const fs::perms kept = fs::status(file, failure).permissions();
        if (!failure) {
            fs::permissions(fresh, kept, failure);
        }
    }
    if (!ReplaceInOneStep(fresh, file, problem)) {
        Remove(fresh);
        return false;
    }
    return true;
}

// Puts the file before back where it was written: its bytes again as they were written, or no
// file where there was none. False when that fails.
bool PutBack(const FileLinks& written, const std::optional<std::string>& before) {
    if (before) {
        std::string ignored;
        return WriteKeepingLinks(written, *before, before, ignored) == WriteOutcome::Written;
    }
    std::error_code failure;
    return fs::remove(written.file, failure);
}

// What a write that failed with problem says when the file before cannot be put back: where
// its copy is.
std::string NotPutBack(const std::string& problem, const fs::path& backup) {
    return Say(Words::CannotPutBack,
               {{"problem", problem}, {"backup", common::Utf8FromPath(backup)}});
}

}  // namespace

WriteOutcome WriteKeepingLinks(const FileLinks& links, std::string_view bytes,
                               const std::optional<std::string>& before, std::string& problem) {
    if (links.names <= 1) {
        return ReplaceWithNewFile(links.file, bytes, links.names == 1, problem)
                   ? WriteOutcome::Written
                   : WriteOutcome::NothingChanged;
    }
    std::string now;
    if (!before && !ReadBytes(links.file, now)) {
        problem = Say(Words::CannotBeRead);
        return WriteOutcome::NothingChanged;
    }
    switch (OverwriteInPlace(links.file, bytes, problem)) {
        case Overwrite::Written:
            return WriteOutcome::Written;
        case Overwrite::NotOpened:
            return WriteOutcome::NothingChanged;
        case Overwrite::Failed:
            break;
    }
    std::string ignored;
    return OverwriteInPlace(links.file, before ? *before : now, ignored) == Overwrite::Written
               ? WriteOutcome::NothingChanged
               : WriteOutcome::PartWritten;
}

Rewrite RewriteSettingsFile(const std::string& path, const std::optional<std::string>& before,
                            const std::string& newBytes, const ReadsAsMeant& readsAsMeant) {
    Rewrite rewrite;
    FileLinks links;
    if (!FindFileLinks(common::PathFromUtf8(path), links, rewrite.problem)) {
        return rewrite;
    }
    const fs::path& file = links.file;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        rewrite.problem = Say(Words::FolderMissing);
        return rewrite;
    }
    // A file written in place is put back from its copy when the write fails part way: the
    // copy must be on the disk first.
    fs::path backup;
    if (!BackUp(file, before, /*onDisk=*/links.names > 1, backup, rewrite.problem)) {
        return rewrite;
    }
    switch (WriteKeepingLinks(links, newBytes, before, rewrite.problem)) {
        case WriteOutcome::Written:
            break;
        case WriteOutcome::NothingChanged:
            Remove(backup);
            return rewrite;
        case WriteOutcome::PartWritten:
            rewrite.outcome = RewriteOutcome::NotPutBack;
            rewrite.problem = NotPutBack(rewrite.problem, backup);
            return rewrite;
    }

    rewrite.problem = ProblemAfter(path, newBytes, readsAsMeant, rewrite.after);
    if (rewrite.problem.empty()) {
        rewrite.outcome = RewriteOutcome::Written;
        rewrite.backup = backup.empty() ? "" : common::Utf8FromPath(backup);
        rewrite.written = links;
        return rewrite;
    }
    // A new file was not there when the links were followed: it has one name now.
    FileLinks written = links;
    written.names = std::max<std::uintmax_t>(links.names, 1);
    const bool putBack = PutBack(written, before);
    rewrite.after = CheckResult{};
    if (putBack) {
        Remove(backup);
        rewrite.outcome = RewriteOutcome::PutBack;
    } else {
        rewrite.outcome = RewriteOutcome::NotPutBack;
        rewrite.problem = before ? NotPutBack(rewrite.problem, backup)
                                 : Say(Words::CannotRemoveAgain, {{"problem", rewrite.problem}});
    }
    return rewrite;
}

}  // namespace check
