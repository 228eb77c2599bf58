// The settings file: a small reader and writer for an INI-style text file.
//
// Format, as both functions see it. The file is handled in text mode, so on Windows a
// carriage return and line feed pair is one line end.
// - A section begins at a header line that is exactly "[", the section name, "]" and the
//   line end: no blanks, case-sensitive.
// - Its body runs up to, not including, the first line that is empty or begins with "[".
// - An entry is a body line that begins, in its first column, with the key followed
//   directly by "="; the rest of the line is the raw value. Other body lines are skipped.
// - The first matching header and, inside it, the first matching entry win.
// - A value is cut at its first "#", then spaces and codes 7 to 13 are trimmed from its
//   end; blanks at its start stay.
// - Lines are read INI_MAX_READ_CHARS characters at a time. Only the first read of a longer
//   line can be a header, a section's end or an entry; its later reads are plain text,
//   kept or dropped together with its start, so a value is cut after what the first read
//   holds.
// - A zero byte does not end a line: lines end at their line ends only. For matching, a
//   line's text ends at its first zero byte: a header or a key must stand before it, and a
//   value ends there. The writer copies every line it does not change whole, zero bytes and
//   what follows them included.
//
// Neither function is reentrant: all their working state is module-level, private to
// IniFile.cpp. The plug-in calls them from its script context only. The line rules they
// match lines with are in IniLines.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/IniLines.h"

// Bytes of the line buffer, of the path copies, and of a caller's value buffer: room for
// the longest read plus its terminator, with a byte to spare.
inline constexpr std::size_t INI_LINE_SIZE = 160;
// Characters one read takes from the file; a longer line takes several reads. This bounds
// the longest value a read can deliver: INI_MAX_READ_CHARS minus the key and "=".
inline constexpr int INI_MAX_READ_CHARS = 158;
// Appended to the settings file's path to name the temporary file a write goes through.
inline constexpr char INI_TEMP_SUFFIX[] = "temp";
// Longest path: the path and INI_TEMP_SUFFIX must fit a path buffer with the terminator.
inline constexpr std::size_t INI_MAX_PATH_CHARS = INI_LINE_SIZE - sizeof(INI_TEMP_SUFFIX);

// A read that finds its section by scanning remembers where, so that the next read of the
// same section starts right after its header; every write forgets it. All calls are taken
// to concern one settings file. This makes the next read scan from the top again, as at
// load: for a caller that starts over with another file.
void ForgetCachedSection();

// Reads the value of `key` in `section` of the file at `path` into `value`, which holds
// the caller's default on entry and must have room for INI_LINE_SIZE bytes. On return it
// holds the entry's cleaned value, or, when the file, the section or the entry is missing,
// the default cleaned the same way. A path, section or key beyond its limit reads as a
// missing file. Always returns 0.
int ReadIniEntry(const char* path, const char* section, const char* key, char* value);

// Sets `key` in `section` of the file at `path` to `value`, adding the section and the
// file when missing; an empty `value` deletes the entry instead. The new content goes to a
// temporary file (the path followed by INI_TEMP_SUFFIX), which then replaces the settings
// file in one step; lines outside the edited entry are copied unchanged.
// Returns 0 when the new content was written. Otherwise it prints
// "could not open temp ini file to write settings" on standard output, leaves the settings
// file and the disk as they were, and returns 1: when the temporary file cannot be created
// or fully written, when the settings file exists but cannot be read, or when the path,
// section or key is beyond its limit. A failure of the final replacement is not reported:
// the result stays 0, the settings file keeps its old content and the temporary file stays
// on disk with the new one.
int WriteIniEntry(const char* path, const char* section, const char* key, const char* value);

// The call that puts the finished temporary file in place of the settings file:
// MoveFileOver, unless a test swaps in one that fails.
extern int (*replaceSettingsFile)(const char* from, const char* to);
