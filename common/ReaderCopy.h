// Where this build's C runtime differs from the Windows one in what a text-mode reader gets
// from a file, and what a tool does about it before the plug-in's reader reads a copy.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The bytes a copy of a settings file must hold on disk so that the plug-in's reader, in this
// build's text mode, gets what it gets on Windows from a file of fileBytes: on Windows the
// file's own bytes (its C runtime translates them as it reads), elsewhere their text-mode
// translation (TranslateTextMode), since there text mode hands over every byte as it is.
std::string ReaderCopyBytes(std::string_view fileBytes);

// The other way: the bytes that a file holds on Windows once a writer in text mode has written
// it, from the bytes this build's writer put in it. On Windows those bytes themselves (its C
// runtime wrote each line feed as a carriage return and line feed), elsewhere the same
// translation applied to them.
std::string WindowsWrittenBytes(std::string_view writtenBytes);

}  // namespace common
