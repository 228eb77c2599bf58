// The body of the library's entry point: hooks the plug-in into the host on load and
// out of it on unload.
#pragma once

#include <cstdint>

#include "host/HostApi.h"

// Loader notification reasons, as the operating system passes them.
inline constexpr std::uint32_t REASON_PROCESS_DETACH = 0;
inline constexpr std::uint32_t REASON_PROCESS_ATTACH = 1;
inline constexpr std::uint32_t REASON_THREAD_ATTACH = 2;
inline constexpr std::uint32_t REASON_THREAD_DETACH = 3;

// Process attach registers RunToggleScript as the module's script, then
// HandleKeyboardEvent as a keyboard handler; process detach unregisters them in the same
// order. Thread notifications do nothing. Always returns 1 (success).
int PluginEntry(HINSTANCE module, std::uint32_t reason, void* reserved);
