#include "check/Rewrite.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "check/Platform.h"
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
    problem = "its folder holds " + std::to_string(MAX_NUMBERED_NAMES) + " files named " +
              common::Utf8FromPath(file.filename()) + "..." + suffix +
              " already: remove the ones you do not need";
    return false;
}

// Why the rewritten file at path does not read as meant; empty when it does.
std::string ProblemAfter(const std::string& path, const std::string& newBytes,
                         const ReadsAsMeant& readsAsMeant, CheckResult& after) {
    std::string reason;
    if (!CheckSettingsFile(path, after, reason)) {
        return "it cannot be checked any more: " + reason;
    }
    if (!after.fileExists || after.bytes != newBytes) {
        return "it does not hold what was written";
    }
    return readsAsMeant(after);
}

}  // namespace

Rewrite RewriteSettingsFile(const std::string& path, const std::optional<std::string>& before,
                            const std::string& newBytes, const ReadsAsMeant& readsAsMeant) {
    Rewrite rewrite;
    const fs::path file = common::PathFromUtf8(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        rewrite.problem = "its folder does not exist";
        return rewrite;
    }
    // The copy of the file before.
    fs::path backup;
    if (before) {
        std::string now;
        if (!ReadBytes(file, now)) {
            rewrite.problem = "it cannot be read";
            return rewrite;
        }
        if (now != *before) {
            rewrite.problem = "it changed while this program was running: check it again";
            return rewrite;
        }
        if (!WriteBeside(file, BACKUP_SUFFIX, *before, backup, rewrite.problem)) {
            return rewrite;
        }
    } else if (fs::exists(file, failure)) {
        rewrite.problem = "it was created while this program was running: check it again";
        return rewrite;
    }

    fs::path fresh;
    if (!WriteBeside(file, NEW_CONTENT_SUFFIX, newBytes, fresh, rewrite.problem)) {
        Remove(backup);
        return rewrite;
    }
    if (before) {
        // The file keeps its permissions (who may read and write it), which a new file does
        // not inherit.
        const fs::perms kept = fs::status(file, failure).permissions();
        if (!failure) {
            fs::permissions(fresh, kept, failure);
        }
    }
    if (!ReplaceInOneStep(fresh, file, rewrite.problem)) {
        Remove(fresh);
        Remove(backup);
        return rewrite;
    }

    rewrite.problem = ProblemAfter(path, newBytes, readsAsMeant, rewrite.after);
    if (rewrite.problem.empty()) {
        rewrite.outcome = RewriteOutcome::Written;
        rewrite.backup = backup.empty() ? "" : common::Utf8FromPath(backup);
        return rewrite;
    }
    // Put the file before back: its bytes from a new file again, or no file.
    bool putBack = false;
    std::string ignored;
    if (before) {
        fs::path again;
        putBack = WriteBeside(file, NEW_CONTENT_SUFFIX, *before, again, ignored);
        if (putBack && !ReplaceInOneStep(again, file, ignored)) {
            Remove(again);
            putBack = false;
        }
    } else {
        putBack = fs::remove(file, failure);
    }
    rewrite.after = CheckResult{};
    if (putBack) {
        Remove(backup);
        rewrite.outcome = RewriteOutcome::PutBack;
    } else {
        rewrite.problem += before ? ", and it cannot be put back: the file before is " +
                                        common::Utf8FromPath(backup)
                                  : ", and it cannot be removed again";
    }
    return rewrite;
}

}  // namespace check
