/*
 * Saves the current directory, then moves the process into a fresh folder with the settings file
 * until destruction.
 */
#include "bench/SettingsFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace bench {

SettingsFolder::SettingsFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrinel-bench-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    // mkdtemp has replaced the X's in place, so pattern now names the new folder.
    folder_ = pattern;
    std::ofstream(folder_ / SETTINGS_FILE, std::ios::binary) << TYPICAL_SETTINGS;
    std::filesystem::current_path(folder_);
}

SettingsFolder::~SettingsFolder() {
    // Errors are dropped because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bench
