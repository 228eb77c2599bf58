// The settings side of the measuring programs: a temporary working folder holding a
// typical settings file, and the two settings values read from it the way the plug-in's
// start reads them and the way the peer, inih, reads them.
//
// The plug-in reads "Tavrinel.ini" from the current directory; a measuring run must
// neither find the file missing (the plug-in would then write one) nor touch the checkout.
#pragma once

#include <cstdint>

#include "settings/IniFile.h"
#include "sim/WorkingFolder.h"
#include "toggle/SettingsLoading.h"

namespace bench {

// The typical settings file: the one the plug-in writes with its defaults at its first
// start, byte for byte.
inline constexpr char TYPICAL_SETTINGS[] =
    "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.40\n\n";
// The values it holds.
inline constexpr char TYPICAL_TOGGLE_KEY[] = "0x59";
inline constexpr char TYPICAL_SLOW_MO_SPEED[] = "0.40";

// A fresh working folder (the current directory while it exists) holding TYPICAL_SETTINGS
// as SETTINGS_FILE.
class SettingsFolder : public sim::WorkingFolder {
  public:
    SettingsFolder() { Write(SETTINGS_FILE, TYPICAL_SETTINGS); }
};

// The two values' texts, in buffers of the size the plug-in's reads need.
struct SettingsTexts {
    char toggleKey[INI_LINE_SIZE];
    char slowMoSpeed[INI_LINE_SIZE];
};

// Empties the reader's section cache, as it is when the plug-in starts: one store.
void ForgetSection();

// Ours: the cache emptied, then ReadIniEntry of "toggleKey" and of "slowMoSpeed" from
// their defaults, as the plug-in's start does: two opens of the file.
void ReadBothValues(SettingsTexts& texts);

// The peer: one ini_parse of the file, keeping the two values of the section; from the
// same defaults, into the same buffers. One open of the file.
void ReadBothValuesWithPeer(SettingsTexts& texts);

// Whether texts hold the typical file's values.
bool HoldTypicalValues(const SettingsTexts& texts);

// The two settings as numbers.
struct Settings {
    std::uint32_t toggleKey;
    float slowMoSpeed;
};

// The peer's whole load: ReadBothValuesWithPeer, then the texts converted the plain C way,
// strtoul in base 16 and strtof.
Settings LoadWithPeer();

// Whether settings hold the typical file's values.
bool AreTypical(const Settings& settings);

// Whether the settings file still holds TYPICAL_SETTINGS and no temporary file was left:
// nothing was written.
bool SettingsFileUntouched();

}  // namespace bench
