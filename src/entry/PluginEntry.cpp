/*
 * Hands the host the script and the key handler on load and withdraws both on unload.
 */
#include "entry/PluginEntry.h"

#include "input/KeyTable.h"
#include "toggle/ToggleScript.h"

int PluginEntry(HINSTANCE module, std::uint32_t reason, void* /*reserved*/) {
    switch (reason) {
        case REASON_PROCESS_ATTACH:
            scriptRegister(module, RunToggleScript);
            keyboardHandlerRegister(HandleKeyboardEvent);
            break;
        case REASON_PROCESS_DETACH:
            // The host must drop both pointers before the library's code is unmapped.
            scriptUnregister(module);
            keyboardHandlerUnregister(HandleKeyboardEvent);
            break;
        default:
            break;
    }
    return 1;
}
