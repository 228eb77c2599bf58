#include "platform/FileReplace.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The C runtime's rename refuses an existing target on Windows; MoveFileEx replaces it.
int MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : 1;
}
#else
#include <cstdio>

// POSIX rename replaces an existing target atomically.
int MoveFileOver(const char* from, const char* to) {
    return std::rename(from, to) == 0 ? 0 : 1;
}
#endif
