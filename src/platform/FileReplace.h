// Replacing one file by another in a single step, the one file operation that differs
// between Windows and the native builds.
#pragma once

// Puts the file at `from` in the place of the file at `to`, replacing `to` when it exists,
// in one step: at every moment `to` names either its old content or the new one, never
// neither. Returns 0 on success; on failure nonzero, and both files stay as they were.
// Both files must be closed and lie in the same directory.
int MoveFileOver(const char* from, const char* to);

#ifdef _WIN32
// The same for paths in UTF-16 (MoveFileExW), for the player tools, which name files by
// their Unicode characters; the plug-in itself takes ANSI paths. On failure, GetLastError
// says why.
int MoveFileOver(const wchar_t* from, const wchar_t* to);
#endif
