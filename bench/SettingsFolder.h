// A temporary working folder holding a typical settings file, for the measuring programs:
// the plug-in reads "Tavrinel.ini" from the current directory, and a run must neither
// find a missing file (which would make it write one) nor touch the checkout.
#pragma once

#include <filesystem>

namespace bench {

// The settings file's name, section and keys, as the plug-in uses them.
inline constexpr char SETTINGS_FILE[] = "Tavrinel.ini";
inline constexpr char SETTINGS_SECTION[] = "TavrinelSettings";
inline constexpr char TOGGLE_KEY_ENTRY[] = "toggleKey";
inline constexpr char SLOW_MO_SPEED_ENTRY[] = "slowMoSpeed";

// The typical settings file: the one the plug-in writes with its defaults at its first
// start, byte for byte.
inline constexpr char TYPICAL_SETTINGS[] =
    "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.40\n\n";

// Creates a fresh folder under the system's temporary folder, writes TYPICAL_SETTINGS to
// SETTINGS_FILE in it and makes it the current directory; the destructor goes back and
// removes the folder.
class SettingsFolder {
  public:
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace bench
