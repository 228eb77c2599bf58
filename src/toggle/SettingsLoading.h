// Loading the toggle's two settings from "Tavrinel.ini" when the script starts.
#pragma once

#include <cstdint>

#include "settings/IniFile.h"

// The settings file, relative, so it lies in the game process's current directory.
inline constexpr const char* SETTINGS_FILE = "Tavrinel.ini";
inline constexpr const char* SETTINGS_SECTION = "TavrinelSettings";
inline constexpr const char* TOGGLE_KEY_ENTRY = "toggleKey";
inline constexpr const char* DEFAULT_TOGGLE_KEY_TEXT = "0x59";
// The toggle key the plug-in starts with, the Y key, as DEFAULT_TOGGLE_KEY_TEXT says; an
// entry without key text keeps it.
inline constexpr std::uint32_t DEFAULT_TOGGLE_KEY = 0x59;
inline constexpr const char* SLOW_MO_SPEED_ENTRY = "slowMoSpeed";
inline constexpr const char* DEFAULT_SLOW_MO_SPEED_TEXT = "0.40";
// What DEFAULT_SLOW_MO_SPEED_TEXT converts to; also used for texts that give no usable speed.
inline constexpr float DEFAULT_SLOW_MO_SPEED = 0.40F;

// Makes sure the settings file exists (creating it with the defaults when it cannot be
// opened), then reads toggleKey and slowMoSpeed from it with ReadSettings. A missing entry
// leaves its default.
void LoadSettings();

// The toggle's two settings.
struct ToggleSettings {
    std::uint32_t toggleKey;
    float slowMoSpeed;
};

// What ReadSettings read and what it made of it.
struct SettingsRead {
    ToggleSettings settings;  // the settings loaded
    // The entries' texts as the reader delivered them: the default text where the file, the
    // section or the entry is missing.
    char toggleKeyText[INI_LINE_SIZE];
    char slowMoSpeedText[INI_LINE_SIZE];
    // Whether the key text gave a code; an empty one leaves the key as it was before.
    bool toggleKeyParsed;
};

// Loading's reads and parses: reads toggleKey and slowMoSpeed from the settings file at path,
// each read starting from its default text, and parses them onto the settings before
// loading. Writes nothing. Everything below, ReadSettings and the two parsers, is defined
// apart from LoadSettings (SettingsReading.cpp), so that a program such as the settings
// checker can link it without the script and the host.
void ReadSettings(const char* path, const ToggleSettings& before, SettingsRead& read);

// Parses text as formatted stream input of an unsigned 32-bit number in hexadecimal mode
// does: leading white space skipped, an optional sign, "0x" or "0X" accepted, digits up to the
// first non-hex character, the rest ignored; no digits give 0, more than 32 bits give
// 0xFFFFFFFF, a minus sign negates modulo 2^32. Returns false for empty or blank text, which
// extracts nothing and leaves key unchanged.
bool ParseToggleKey(const char* text, std::uint32_t& key);

// Converts the longest leading number of text (after white space) as strtof does; a text with
// no number at its start, a number outside the float range, NaN or an infinity gives fallback.
float ParseSlowMoSpeed(const char* text, float fallback);
