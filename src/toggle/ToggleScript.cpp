#include "toggle/ToggleScript.h"

#include <bit>

#include "host/HostApi.h"
#include "input/KeyTable.h"
#include "toggle/SettingsLoading.h"

std::uint32_t toggleKey = SETTINGS_AT_LOAD.toggleKey;
float slowMoSpeed = SETTINGS_AT_LOAD.slowMoSpeed;
bool slowMotionActive = false;

void CallTimeScaleNative(float value) {
    nativeInit(TIME_SCALE_NATIVE);
    nativePush64(std::bit_cast<std::uint32_t>(value));
    nativeCall();
}

void RunToggleScript() {
    LoadSettings();
    for (;;) {
        // Switching on leaves the release in the table; it ages out during the pause.
        if (WasKeyJustReleased(toggleKey, false) && !slowMotionActive) {
            CallTimeScaleNative(slowMoSpeed);
            slowMotionActive = true;
            scriptWait(SWITCH_PAUSE_MS);
        } else if (WasKeyJustReleased(toggleKey, true) && slowMotionActive) {
            // The query above has cleared the release, so it cannot switch on again at once.
            CallTimeScaleNative(NORMAL_TIME_SCALE);
            slowMotionActive = false;
            scriptWait(SWITCH_PAUSE_MS);
        }
        scriptWait(0);
    }
}
