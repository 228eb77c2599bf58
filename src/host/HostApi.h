// The eight operations of the script host that the plug-in imports.
//
// This header is a link seam: the Windows build binds these declarations to the
// exports of ScriptHookRDR2.dll through an import library, native builds link the
// simulated host, which implements the same declarations. The operations have C
// linkage so that each build can map them to the host's own export names.
#pragma once

#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;  // module handle, opaque outside Windows
#endif

// A script entry: the host runs it as a script, in a context where scriptWait may be called.
using ScriptEntry = void (*)();

// A keyboard handler, called once per keyboard event of the game. upFlag is nonzero for a
// release.
using KeyboardHandler = void (*)(std::uint32_t keyCode, std::uint16_t repeatCount,
                                 std::uint8_t hwScanCode, int extendedFlag, int altFlag,
                                 int priorDownFlag, int upFlag);

extern "C" {

// Registers the module's script; on load, before keyboardHandlerRegister.
void scriptRegister(HINSTANCE module, ScriptEntry entry);
// Stops and forgets the module's script; on unload, before keyboardHandlerUnregister.
void scriptUnregister(HINSTANCE module);
void keyboardHandlerRegister(KeyboardHandler handler);
// After this the host makes no further calls of handler.
void keyboardHandlerUnregister(KeyboardHandler handler);

// Pauses the calling script for at least waitMs while the game runs on; 0 yields once.
void scriptWait(std::uint32_t waitMs);

// One native call: nativeInit with the hash, one nativePush64 per argument in order, then
// nativeCall, which performs it in the game and returns a pointer to its result words.
void nativeInit(std::uint64_t hash);
void nativePush64(std::uint64_t argument);
std::uint64_t* nativeCall();

}  // extern "C"
