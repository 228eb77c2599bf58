// Where the simulated host's clock meets the plug-in's tick count.
//
// Native builds: the plug-in's GetTickCount is the virtual counter behind
// platform/TickCount.h, and publishing sets it. The stand-in host DLL on Windows: the
// plug-in imports the system's GetTickCount, and the host points that import at
// VirtualGetTickCount, which returns what was published last.
#pragma once

#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace sim {

// Makes nowMs the tick count the plug-in reads from now on.
void PublishTickCount(std::uint32_t nowMs);

#ifdef _WIN32
// GetTickCount's shape, returning the published tick count. Safe to call from any thread.
DWORD WINAPI VirtualGetTickCount();
#endif

}  // namespace sim
