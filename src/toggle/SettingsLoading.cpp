#include "toggle/SettingsLoading.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "settings/IniFile.h"
#include "toggle/ToggleScript.h"

namespace {

// A heap copy of text.
std::unique_ptr<char[]> CopyText(const char* text) {
    const std::size_t length = std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

}  // namespace

void LoadSettings() {
    // Only whether the file opens matters: when it does not, it is (re)created below.
    std::FILE* probe = std::fopen(SETTINGS_FILE, "r");
    const bool settingsOpened = probe != nullptr;
    if (probe != nullptr) {
        std::fclose(probe);
    }

    const auto file = CopyText(SETTINGS_FILE);
    const auto section = CopyText(SETTINGS_SECTION);
    const auto keyEntry = CopyText(TOGGLE_KEY_ENTRY);
    const auto speedEntry = CopyText(SLOW_MO_SPEED_ENTRY);
    // The reads' value buffers, which start out holding the default texts.
    const auto read = std::make_unique<SettingsRead>();

    if (!settingsOpened) {
        WriteIniEntry(file.get(), section.get(), keyEntry.get(), DEFAULT_TOGGLE_KEY_TEXT);
        WriteIniEntry(file.get(), section.get(), speedEntry.get(), DEFAULT_SLOW_MO_SPEED_TEXT);
    }
    ReadSettings(file.get(), ToggleSettings{toggleKey, slowMoSpeed}, *read);
    toggleKey = read->settings.toggleKey;
    slowMoSpeed = read->settings.slowMoSpeed;
}
