// The plug-in's feature: the script that toggles the game's time scale between
// slowMoSpeed and normal speed on each release of the toggle key.
//
// Everything here runs in the host's script context only.
#pragma once

#include <cstdint>

#include "toggle/SettingsLoading.h"

// Hash of the game native that sets the time scale; it takes one float.
inline constexpr std::uint64_t TIME_SCALE_NATIVE = 0x9682AF6050854856ULL;
// Normal game speed.
inline constexpr float NORMAL_TIME_SCALE = 1.0F;
// Pause after every switch, so that the release that caused it ages out of the
// just-released window before the next test.
inline constexpr std::uint32_t SWITCH_PAUSE_MS = 1000;

// The settings the plug-in starts with, which loading then reads over: the Y key, and normal
// speed.
inline constexpr ToggleSettings SETTINGS_AT_LOAD{DEFAULT_TOGGLE_KEY, NORMAL_TIME_SCALE};

// Virtual-key code of the toggle key; codes of 255 and above make the toggle inert.
extern std::uint32_t toggleKey;
// Time scale applied while slow motion is on, pushed as it is, without any range check.
extern float slowMoSpeed;
// Whether this plug-in currently has the slow time scale applied.
extern bool slowMotionActive;

// The script entry registered with the host: loads the settings, then toggles forever.
// Never returns; the host ends it.
void RunToggleScript();

// Calls the time-scale native with one argument: value's IEEE-754 bits in the low 32 bits
// of a 64-bit word whose high 32 bits are zero. The native's result is ignored.
void CallTimeScaleNative(float value);
