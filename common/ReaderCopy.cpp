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

}  // namespace common
