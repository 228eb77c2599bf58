// Reading and parsing the two settings, in a file of its own so that a program can link it
// without LoadSettings and the script.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"  // IWYU pragma: associated

namespace {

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

void ReadSettings(const char* path, const ToggleSettings& before, SettingsRead& read) {
    read.settings = before;
    std::strcpy(read.toggleKeyText, DEFAULT_TOGGLE_KEY_TEXT);
    ReadIniEntry(path, SETTINGS_SECTION, TOGGLE_KEY_ENTRY, read.toggleKeyText);
    read.toggleKeyParsed = ParseToggleKey(read.toggleKeyText, read.settings.toggleKey);
    std::strcpy(read.slowMoSpeedText, DEFAULT_SLOW_MO_SPEED_TEXT);
    ReadIniEntry(path, SETTINGS_SECTION, SLOW_MO_SPEED_ENTRY, read.slowMoSpeedText);
    read.settings.slowMoSpeed = ParseSlowMoSpeed(read.slowMoSpeedText, DEFAULT_SLOW_MO_SPEED);
}
