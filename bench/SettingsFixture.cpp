/*
 * Reads the two settings from SETTINGS_FILE by two routes, ReadIniEntry and inih, into the same
 * kind of buffers, and tells whether the outcome matches the typical file. Both routes first put
 * the default texts in the buffers, then let the values found in the file overwrite them. The file
 * is looked up in the current directory, so a SettingsFolder has to exist while these functions
 * run.
 */
#include "bench/SettingsFixture.h"

#include <ini.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {
namespace {

// A value longer than INI_LINE_SIZE - 1 characters is cut there, which leaves room for the
// terminator.
void CopyText(char* target, const char* text) {
    const std::size_t length = std::min(std::strlen(text), INI_LINE_SIZE - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

void SetDefaults(SettingsTexts& texts) {
    std::strcpy(texts.toggleKey, DEFAULT_TOGGLE_KEY_TEXT);
    std::strcpy(texts.slowMoSpeed, DEFAULT_SLOW_MO_SPEED_TEXT);
}

// inih calls this for every entry of the file; it keeps the two of our section.
int KeepPeerValue(void* user, const char* section, const char* name, const char* value) {
    auto& texts = *static_cast<SettingsTexts*>(user);
    if (std::strcmp(section, SETTINGS_SECTION) != 0) {
        // Nonzero tells inih to carry on; zero would count as an error at this entry.
        return 1;
    }
    if (std::strcmp(name, TOGGLE_KEY_ENTRY) == 0) {
        CopyText(texts.toggleKey, value);
    } else if (std::strcmp(name, SLOW_MO_SPEED_ENTRY) == 0) {
        CopyText(texts.slowMoSpeed, value);
    }
    return 1;
}

}  // namespace

void ForgetSection() {
    ForgetCachedSection();
}

void ReadBothValues(SettingsTexts& texts) {
    // Otherwise a repeated call would start with the section the previous one left cached.
    ForgetSection();
    SetDefaults(texts);
    ReadIniEntry(SETTINGS_FILE, SETTINGS_SECTION, TOGGLE_KEY_ENTRY, texts.toggleKey);
    ReadIniEntry(SETTINGS_FILE, SETTINGS_SECTION, SLOW_MO_SPEED_ENTRY, texts.slowMoSpeed);
}

void ReadBothValuesWithPeer(SettingsTexts& texts) {
    SetDefaults(texts);
    ini_parse(SETTINGS_FILE, KeepPeerValue, &texts);
}

bool HoldTypicalValues(const SettingsTexts& texts) {
    return std::strcmp(texts.toggleKey, TYPICAL_TOGGLE_KEY) == 0 &&
           std::strcmp(texts.slowMoSpeed, TYPICAL_SLOW_MO_SPEED) == 0;
}

Settings LoadWithPeer() {
    SettingsTexts texts;
    ReadBothValuesWithPeer(texts);
    // Base 16 accepts the 0x prefix, so "0x59" becomes 89.
    return {static_cast<std::uint32_t>(std::strtoul(texts.toggleKey, nullptr, 16)),
            std::strtof(texts.slowMoSpeed, nullptr)};
}

bool AreTypical(const Settings& settings) {
    return settings.toggleKey == 0x59 && settings.slowMoSpeed == 0.40F;
}

bool SettingsFileUntouched() {
    std::ifstream file(SETTINGS_FILE, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as empty text and so compares unequal.
    return bytes == TYPICAL_SETTINGS &&
           !std::filesystem::exists(std::string(SETTINGS_FILE) + INI_TEMP_SUFFIX);
}

}  // namespace bench
