#include "check/Rewrite.h"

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
// before the suffix when that name is taken; its path goes to made. On failure no file is left
// and problem says why.
bool WriteBeside(const fs::path& file, const char* suffix, std::string_view bytes, fs::path& made,
                 std::string& problem) {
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
        if (std::fclose(stream) != 0 && written) {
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
// its path goes to backup. For a file that was missing, makes sure it still is. False, with
// problem saying why, when the file cannot be read or copied or has changed since.
bool BackUp(const fs::path& file, const std::optional<std::string>& before, fs::path& backup,
            std::string& problem) {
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
        return WriteBeside(file, BACKUP_SUFFIX, *before, backup, problem);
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
    if (!WriteBeside(file, NEW_CONTENT_SUFFIX, bytes, fresh, problem)) {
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

// Puts the file before back: its bytes from a new file again, with the permissions it had
// (which the file written kept), or no file where there was none. False when that fails.
bool PutBack(const fs::path& file, const std::optional<std::string>& before) {
    if (before) {
        std::string ignored;
        return ReplaceWithNewFile(file, *before, /*keepPermissions=*/true, ignored);
    }
    std::error_code failure;
    return fs::remove(file, failure);
}

}  // namespace

Rewrite RewriteSettingsFile(const std::string& path, const std::optional<std::string>& before,
                            const std::string& newBytes, const ReadsAsMeant& readsAsMeant) {
    Rewrite rewrite;
    const fs::path file = common::PathFromUtf8(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        rewrite.problem = Say(Words::FolderMissing);
        return rewrite;
    }
    fs::path backup;
    if (!BackUp(file, before, backup, rewrite.problem)) {
        return rewrite;
    }
    if (!ReplaceWithNewFile(file, newBytes, before.has_value(), rewrite.problem)) {
        Remove(backup);
        return rewrite;
    }

    rewrite.problem = ProblemAfter(path, newBytes, readsAsMeant, rewrite.after);
    if (rewrite.problem.empty()) {
        rewrite.outcome = RewriteOutcome::Written;
        rewrite.backup = backup.empty() ? "" : common::Utf8FromPath(backup);
        return rewrite;
    }
    const bool putBack = PutBack(file, before);
    rewrite.after = CheckResult{};
    if (putBack) {
        Remove(backup);
        rewrite.outcome = RewriteOutcome::PutBack;
    } else {
        rewrite.problem =
            before ? Say(Words::CannotPutBack,
                         {{"problem", rewrite.problem}, {"backup", common::Utf8FromPath(backup)}})
                   : Say(Words::CannotRemoveAgain, {{"problem", rewrite.problem}});
    }
    return rewrite;
}

}  // namespace check
