// The line rules of the settings file, in one place: how a section's header, the end of
// its body and an entry look, and how a value is cleaned. The reader and the writer match
// every line with these, and so does the settings checker when it names the lines that
// gave the plug-in its values.
//
// A "read" is what one read of the file delivers (see IniFile.h): a line with its line end,
// or a part of a long one; its text ends at its first zero byte.
#pragma once

#include <cstddef>

// Bytes of the header text and the key prefix, terminator included.
inline constexpr std::size_t INI_NAME_SIZE = 80;
// Longest section name: "[", the name, "]" and the line end must fit INI_NAME_SIZE with
// the terminator.
inline constexpr std::size_t INI_MAX_SECTION_CHARS = INI_NAME_SIZE - 4;
// Longest key: the key and "=" must fit INI_NAME_SIZE with the terminator.
inline constexpr std::size_t INI_MAX_KEY_CHARS = INI_NAME_SIZE - 2;

// Writes the header line of section, "[" + section + "]" + line end, into header, which has
// room for INI_NAME_SIZE bytes. False, writing nothing, for a section beyond its limit.
bool MakeHeaderText(const char* section, char* header);

// Writes key + "=" into prefix, which has room for INI_NAME_SIZE bytes, and returns its
// length; 0, writing nothing, for a key beyond its limit.
std::size_t MakeKeyPrefix(const char* key, char* prefix);

// The reader's test of a header: the read is exactly the header line, line end included,
// so a final line without its line end is no header.
bool IsHeaderForReading(const char* read, const char* header);

// The writer's test of a header: the reader's, and also a final line that lacks only its
// line end (readLength bytes, nothing after it in the file), as the writer completes that
// line. A zero byte anywhere in the line makes it no header.
bool IsHeaderForWriting(const char* read, std::size_t readLength, bool lastInFile,
                        const char* header);

// An empty line or a header ends a section's body.
bool IsSectionEnd(const char* read);

// The read is an entry of the key whose prefix (key + "=", prefixLength characters) it
// starts with, in its first column.
bool IsEntryOfKey(const char* read, const char* prefix, std::size_t prefixLength);

// The length of a value once cleaned: cut at its first "#", then spaces and codes 7 to 13
// trimmed from its end. Looks at length bytes, zero bytes included.
std::size_t CleanedLength(const char* value, std::size_t length);

// Cleans a terminated value in place: its text up to the first zero byte, as CleanedLength.
void CleanValue(char* value);
