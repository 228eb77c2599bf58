// Text that names files as UTF-8 on every system. On Windows a program's arguments, its
// paths and its console output would otherwise pass through the ANSI code page, which on an
// English Windows has no Cyrillic or Japanese letters: a game folder named "Игры" or "ゲーム"
// would arrive as question marks. These helpers take the Unicode ways instead.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The program's arguments, argv[0] first, as UTF-8: on Windows read from the Unicode command
// line (GetCommandLineW), whatever the code page; elsewhere argv's bytes as they are.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// The path that UTF-8 text names, and back: on Windows through the path's Unicode
// characters, elsewhere the same bytes.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// Opens the file at path as std::fopen does with mode; on Windows by the path's Unicode
// characters, which the ANSI code page that fopen takes may lack.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Whether path names a regular file (through links); false where it cannot be told.
bool IsFile(const std::filesystem::path& path);

// Writes UTF-8 text to stream (stdout or stderr) so that the user reads it as written: to a
// Windows console as Unicode characters (WriteConsoleW), after what the stream holds
// buffered; to anything else (a file, a pipe, a terminal elsewhere) as the bytes.
void WriteUtf8(std::FILE* stream, std::string_view text);

}  // namespace common
