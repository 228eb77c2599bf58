// The tick count: unsigned 32-bit milliseconds that wrap at 2^32.
//
// On Windows this is the system's GetTickCount. Native builds have no such call, so
// they get a virtual counter of the same meaning that the simulated host's clock sets.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cstdint>

// Current tick count. Safe to call from any thread.
std::uint32_t GetTickCount();

// Sets what GetTickCount returns from now on. Only the simulated host calls this.
void SetTickCount(std::uint32_t nowMs);
#endif
