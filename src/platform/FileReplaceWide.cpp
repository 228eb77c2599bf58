#include "platform/FileReplace.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// In a file of its own, so that the plug-in's DLL, which never calls it, does not link it.
int MoveFileOver(const wchar_t* from, const wchar_t* to) {
    return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : 1;
}
