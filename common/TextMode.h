// What the Windows C runtime hands a program that reads a file in text mode, which is how
// the plug-in reads its settings there.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Ends the text at its first Ctrl-Z (code 26), as the file's end.
inline constexpr char TEXT_MODE_END = '\x1A';

// The bytes of a file as a reader in Windows text mode gets them: each carriage return that
// directly precedes a line feed is dropped (it belongs to the line end), every other byte
// is kept, and the text ends before its first Ctrl-Z.
std::string TranslateTextMode(std::string_view bytes);

}  // namespace common
