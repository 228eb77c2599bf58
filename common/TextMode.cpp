/*
 * Cuts the bytes at the end mark first, then copies what remains, leaving out the carriage returns
 * of line ends.
 */
#include "common/TextMode.h"

namespace common {

std::string TranslateTextMode(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(TEXT_MODE_END));
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A return whose line feed lies beyond the cut stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        text += bytes[i];
    }
    return text;
}

}  // namespace common
