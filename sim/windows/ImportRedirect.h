// Rebinding an import of a loaded Windows module, the way a test loader points a module
// at stand-ins for the functions it imports.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace sim {

// Rewrites every entry of module's import address table for functionName imported by name
// from dllName (the DLL name matched without regard to case), so that the module's calls
// of it reach replacement instead. True when at least one entry was rewritten.
bool RedirectImport(HMODULE module, const char* dllName, const char* functionName,
                    const void* replacement);

}  // namespace sim
