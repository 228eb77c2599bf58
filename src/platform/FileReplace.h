// Replacing one file by another in a single step, the one file operation that differs
// between Windows and the native builds.
#pragma once

// Puts the file at `from` in the place of the file at `to`, replacing `to` when it exists,
// in one step: at every moment `to` names either its old content or the new one, never
// neither. Returns 0 on success; on failure nonzero, and both files stay as they were.
// Both files must be closed and lie in the same directory.
int MoveFileOver(const char* from, const char* to);
