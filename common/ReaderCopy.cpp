/*
 * Maps bytes between Windows text-mode files and this build's, copying them unchanged under
 * _WIN32.
 */
#include "common/ReaderCopy.h"

#include "common/TextMode.h"

namespace common {

std::string ReaderCopyBytes(std::string_view fileBytes) {
#ifdef _WIN32
    return std::string(fileBytes);
#else
    return TranslateTextMode(fileBytes);
#endif
}

std::string WindowsWrittenBytes(std::string_view writtenBytes) {
#ifdef _WIN32
    return std::string(writtenBytes);
#else
    std::string bytes;
    for (char c : writtenBytes) {
        // No look at the preceding byte, as in Windows text mode: "a\r\n" becomes "a\r\r\n".
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    return bytes;
#endif
}

}  // namespace common
