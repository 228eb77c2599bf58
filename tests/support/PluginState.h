// Test support: puts the plug-in's module-level state back to its values at load, so
// that every test starts from a freshly loaded plug-in. (Of the settings code's state only
// the section cache outlives a call.)
#pragma once

#include "input/KeyTable.h"
#include "settings/IniFile.h"
#include "toggle/ToggleScript.h"

inline void ResetPluginState() {
    for (std::uint32_t code = 0; code < KEY_TABLE_SIZE; ++code) {
        ClearKeyRecord(code);
    }
    toggleKey = SETTINGS_AT_LOAD.toggleKey;
    slowMoSpeed = SETTINGS_AT_LOAD.slowMoSpeed;
    slowMotionActive = false;
    ForgetCachedSection();
}
