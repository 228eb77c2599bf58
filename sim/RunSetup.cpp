/*
 * Prepares what a run starts from and shows what it leaves behind. StartSettings fills the working
 * folder before the plug-in runs, and PrintSettingsAfterRun reads the same file name from the same
 * folder afterwards, so the folder is all that links the two. Loading a scenario touches neither.
 * The loading and starting steps report a failure through their result and the error text, and
 * leave printing it to the caller.
 */
#include "sim/RunSetup.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/KeyNames.h"
#include "common/ReaderCopy.h"
#include "common/Utf8.h"
#include "sim/DefaultScenario.h"
#include "toggle/SettingsLoading.h"

namespace sim {
namespace {

// The whole file, in binary; false when it cannot be read.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Buffered bytes may reach the disk only on closing, so the state is tested after it. A failed
    // open also shows up here, since the fail state stays set.
    file.close();
    return !file.fail();
}

// The control codes are the bytes below the space, and DEL.
constexpr unsigned char FIRST_PRINTABLE = ' ';
constexpr unsigned char DEL_CODE = 0x7F;

}  // namespace

bool LoadScenarioOrDefault(const std::string& path, Scenario& scenario, std::string& error) {
    if (path.empty()) {
        return ParseScenario(DEFAULT_SCENARIO_TEXT, std::string(DEFAULT_SCENARIO_NAME), scenario,
                             error);
    }
    return LoadScenarioFile(path, scenario, error);
}

bool StartSettings(const WorkingFolder& folder, const std::filesystem::path& source,
                   const std::string& shownName, std::string& error) {
    if (source.empty()) {
        common::WriteUtf8(stdout, std::string("Starting in a fresh working folder without ") +
                                      SETTINGS_FILE + ".\n");
        return true;
    }
    std::error_code fault;
    std::string bytes;
    // The error-code overload returns false for a missing path instead of throwing, and a folder
    // is refused before anything tries to open it.
    if (!std::filesystem::is_regular_file(source, fault) || !ReadBytes(source, bytes)) {
        error = shownName + ": cannot read the settings file";
        return false;
    }
    if (!WriteBytes(folder.Path() / SETTINGS_FILE, common::ReaderCopyBytes(bytes))) {
        error = shownName + ": cannot copy the settings file into the working folder";
        return false;
    }
    common::WriteUtf8(stdout, "Starting in a fresh working folder with a copy of " + shownName +
                                  " as " + SETTINGS_FILE + ".\n");
    return true;
}

std::string ShowInvisible(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // code; as an unsigned value it compares as 195 and is kept.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            shown += "<CR>";
        } else if (c == '\0') {
            shown += "<NUL>";
        } else if ((byte < FIRST_PRINTABLE && c != '\t' && c != '\n') || byte == DEL_CODE) {
            shown += "<" + common::HexCode(byte) + ">";
        } else {
            shown += c;
        }
    }
    return shown;
}

void PrintSettingsAfterRun(const WorkingFolder& folder) {
    if (!folder.Exists(SETTINGS_FILE)) {
        common::WriteUtf8(stdout, std::string("\nNo ") + SETTINGS_FILE + " after the run.\n");
        return;
    }
    // Text mode, as the plug-in reads it.
    std::ifstream file(folder.Path() / SETTINGS_FILE);
    std::string text = ShowInvisible(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    // Ensures that later output starts on a new line; an empty file gets no extra line.
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    common::WriteUtf8(stdout, std::string("\n") + SETTINGS_FILE + " after the run:\n" + text);
}

}  // namespace sim
