#include "toggle/SettingsLoading.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "settings/IniFile.h"
#include "toggle/ToggleScript.h"

namespace {

// A heap copy of text in a buffer of at least minSize bytes.
std::unique_ptr<char[]> CopyText(const char* text, std::size_t minSize = 0) {
    const std::size_t length = std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1 > minSize ? length + 1 : minSize);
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
    // The value buffers start out holding the defaults; a read copies up to a whole line.
    const auto keyText = CopyText(DEFAULT_TOGGLE_KEY_TEXT, INI_LINE_SIZE);
    const auto speedText = CopyText(DEFAULT_SLOW_MO_SPEED_TEXT, INI_LINE_SIZE);

    if (!settingsOpened) {
        WriteIniEntry(file.get(), section.get(), keyEntry.get(), DEFAULT_TOGGLE_KEY_TEXT);
        WriteIniEntry(file.get(), section.get(), speedEntry.get(), DEFAULT_SLOW_MO_SPEED_TEXT);
    }
    ReadIniEntry(file.get(), section.get(), keyEntry.get(), keyText.get());
    ParseToggleKey(keyText.get(), toggleKey);
    ReadIniEntry(file.get(), section.get(), speedEntry.get(), speedText.get());
    slowMoSpeed = ParseSlowMoSpeed(speedText.get(), DEFAULT_SLOW_MO_SPEED);
}
