#include "toggle/SettingsLoading.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// White space as the classic "C" locale has it, without depending on the current locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool ParseToggleKey(const char* text, std::uint32_t& key) {
    while (IsBlank(*text)) {
        ++text;
    }
    if (*text == '\0') {
        return false;
    }
    const bool negative = *text == '-';
    if (negative || *text == '+') {
        ++text;
    }
    // A base prefix as stream input takes it: "0", then "x" or "X" (the "0" alone is a digit).
    if (*text == '0') {
        ++text;
        if (*text == 'x' || *text == 'X') {
            ++text;
        }
    }
    std::uint32_t value = 0;
    bool overflow = false;
    for (int digit = HexDigit(*text); digit >= 0; digit = HexDigit(*++text)) {
        overflow = overflow || value > (UINT32_MAX >> 4);
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (overflow) {
        key = UINT32_MAX;
    } else {
        key = negative ? 0U - value : value;
    }
    return true;
}

float ParseSlowMoSpeed(const char* text, float fallback) {
    char* end = nullptr;
    errno = 0;
    const float speed = std::strtof(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(speed)) {
        return fallback;
    }
    return speed;
}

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
