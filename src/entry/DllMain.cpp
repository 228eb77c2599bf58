// The library's entry point on Windows. The loader calls it when the library is loaded
// into the game process or unloaded from it, and when threads start or end; PluginEntry
// does the work.
#include "entry/PluginEntry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return PluginEntry(module, reason, reserved);
}
