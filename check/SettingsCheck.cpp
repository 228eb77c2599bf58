#include "check/SettingsCheck.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "check/Mistakes.h"
#include "check/Platform.h"
#include "check/ReaderModel.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace check {
namespace {

namespace fs = std::filesystem;

enum class FileState { Read, Missing, Unreadable };

// Reads the whole file at path (UTF-8), in binary, into bytes; for Unreadable, reason says
// why. A file in a folder that does not exist is Unreadable: no plug-in creates it there.
FileState ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
    const fs::path file = common::PathFromUtf8(path);
    std::error_code failure;
    const fs::file_status status = fs::status(file, failure);
    if (status.type() == fs::file_type::not_found) {
        if (file.has_parent_path() && !fs::is_directory(file.parent_path(), failure)) {
            reason = "its folder does not exist";
            return FileState::Unreadable;
        }
        return FileState::Missing;
    }
    if (failure) {
        reason = failure.message();
        return FileState::Unreadable;
    }
    if (status.type() == fs::file_type::directory) {
        reason = "it is a folder, not a file";
        return FileState::Unreadable;
    }
    if (status.type() != fs::file_type::regular) {
        reason = "it is not a regular file";  // a device or pipe may never end
        return FileState::Unreadable;
    }
    const std::string tooLarge = "it is larger than " +
                                 std::to_string(MAX_CHECKED_BYTES / (1024 * 1024)) +
                                 " MiB, far too large for a settings file";
    if (fs::file_size(file, failure) > MAX_CHECKED_BYTES && !failure) {
        reason = tooLarge;
        return FileState::Unreadable;
    }
    std::FILE* stream = OpenFile(file, "rb");
    if (stream == nullptr) {
        reason = std::strerror(errno);
        return FileState::Unreadable;
    }
    FileState state = FileState::Read;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        bytes.append(chunk, got);
        if (bytes.size() > MAX_CHECKED_BYTES) {  // it grew after its size was taken
            reason = tooLarge;
            state = FileState::Unreadable;
            break;
        }
    }
    if (state == FileState::Read && std::ferror(stream) != 0) {
        reason = std::strerror(errno);
        state = FileState::Unreadable;
    }
    std::fclose(stream);
    return state;
}

// The file's text as a reader in this build's text mode gets it.
bool ReadInTextMode(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

// Reads the settings from readerPath with the plug-in's own reads and parses, from the
// settings the plug-in has at load, and takes the values and their texts into result.
// Returns whether the key text gave a key code.
bool ReadAsLoading(const char* readerPath, CheckResult& result) {
    ForgetCachedSection();  // as at load: the first read scans from the top
    SettingsRead read{};
    ReadSettings(readerPath, SETTINGS_AT_LOAD, read);
    result.key.text = read.toggleKeyText;
    result.speed.text = read.slowMoSpeedText;
    result.toggleKey = read.settings.toggleKey;
    result.slowMoSpeed = read.settings.slowMoSpeed;
    return read.toggleKeyParsed;
}

// Where the value text read comes from, by the model; Untraced when the model's value is not
// the one read.
Setting Trace(const std::vector<Line>& lines, const ReaderModel& model, std::size_t k,
              const std::string& read, const char* defaultText) {
    Setting setting{read, Origin::NoSection, 0};
    std::string expected = CleanValue(defaultText);
    if (model.header != NO_LINE && model.entries[k].empty()) {
        setting.origin = Origin::NoEntry;
    } else if (model.header != NO_LINE) {
        const std::size_t entry = model.entries[k].front();
        expected = CleanValue(
            std::string_view(FirstRead(lines[entry])).substr(std::strlen(KNOWN_KEYS[k]) + 1));
        setting.origin = Origin::Line;
        setting.line = entry + 1;
    }
    if (expected != read) {
        setting.origin = Origin::Untraced;
        setting.line = 0;
    }
    return setting;
}

}  // namespace

std::string Quoted(std::string_view text) {
    return common::Visible(text, MAX_QUOTED_CHARS);
}

std::string DescribeKey(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    const std::string hex = common::HexCode(code);
    return name.empty() ? hex : hex + " (" + std::string(name) + ")";
}

bool CheckSettingsFile(const std::string& path, CheckResult& result, std::string& reason) {
    result = CheckResult{};
    std::string bytes;
    const FileState state = ReadFileBytes(path, bytes, reason);
    if (state == FileState::Unreadable) {
        return false;
    }
    if (state == FileState::Missing) {
        // The plug-in writes the defaults and reads them back, which gives what reading no
        // file gives.
        ReadAsLoading(path.c_str(), result);
        return true;
    }
    result.fileExists = true;

    // The plug-in's reader reads a copy that this build's runtime reads as the Windows runtime
    // reads the file; the text the check looks at is the copy's, read the same way.
    const TempFile copy(ReaderCopyBytes(bytes));
    if (copy.Path().empty()) {
        reason = copy.Error();
        return false;
    }
    std::string text;
    if (copy.Path().size() > INI_MAX_PATH_CHARS) {
        reason = "the path of its temporary copy, " + copy.Path() + ", is too long";
        return false;
    }
    if (!ReadInTextMode(copy.Path(), text)) {
        reason = "its temporary copy " + copy.Path() + " cannot be read";
        return false;
    }
    const bool keyGiven = ReadAsLoading(copy.Path().c_str(), result);

    const std::vector<Line> lines = SplitLines(text);
    const ReaderModel model = ModelReader(lines);
    result.key = Trace(lines, model, KEY_SETTING, result.key.text, DEFAULT_TOGGLE_KEY_TEXT);
    result.speed =
        Trace(lines, model, SPEED_SETTING, result.speed.text, DEFAULT_SLOW_MO_SPEED_TEXT);
    if (result.key.origin == Origin::Line && !keyGiven) {
        result.key.origin = Origin::EmptyEntry;
    }
    if (result.speed.origin == Origin::Line) {
        // With no usable number the parser gives its fallback: here one no text gives.
        const float usable =
            ParseSlowMoSpeed(result.speed.text.c_str(), std::numeric_limits<float>::quiet_NaN());
        if (result.speed.text.empty()) {
            result.speed.origin = Origin::EmptyEntry;
        } else if (std::isnan(usable)) {
            result.speed.origin = Origin::Unusable;
        }
    }
    FindMistakes(bytes, lines, model, result);
    return true;
}

}  // namespace check
