/*
 * Section and key names become terminated texts that the line tests compare byte for byte, so case
 * and spaces count. A failed build leaves its buffer unwritten, so its result must be checked
 * first. Value cleaning uses neither text.
 */
#include "settings/IniLines.h"

#include <cstring>

bool MakeHeaderText(const char* section, char* header) {
    const std::size_t length = std::strlen(section);
    if (length > INI_MAX_SECTION_CHARS) {
        return false;
    }
    header[0] = '[';
    std::memcpy(header + 1, section, length);
    // The third byte is the terminator: 76 name characters fill 1 + 76 + 3 = 80 bytes.
    std::memcpy(header + 1 + length, "]\n", 3);
    return true;
}

std::size_t MakeKeyPrefix(const char* key, char* prefix) {
    const std::size_t length = std::strlen(key);
    if (length > INI_MAX_KEY_CHARS) {
        return 0;
    }
    std::memcpy(prefix, key, length);
    std::memcpy(prefix + length, "=", 2);
    return length + 1;
}

bool IsHeaderForReading(const char* read, const char* header) {
    return std::strcmp(read, header) == 0;
}

bool IsHeaderForWriting(const char* read, std::size_t readLength, bool lastInFile,
                        const char* header) {
    if (IsHeaderForReading(read, header)) {
        return true;
    }
    // For the header "[A]\n", a final "[A]" passes as 3 + 1 == 4.
    return lastInFile && readLength > 0 && read[readLength - 1] != '\n' &&
           readLength + 1 == std::strlen(header) && std::memcmp(read, header, readLength) == 0;
}

bool IsSectionEnd(const char* read) {
    return read[0] == '\n' || read[0] == '[';
}

bool IsEntryOfKey(const char* read, const char* prefix, std::size_t prefixLength) {
    // The prefix's "=" keeps "toggleKeyX=1" from matching toggleKey; a prefixLength of 0 would
    // match every read.
    return std::strncmp(read, prefix, prefixLength) == 0;
}

std::size_t CleanedLength(const char* value, std::size_t length) {
    // Cutting before trimming also removes blanks ahead of the comment: "0.4 # note" goes from 10
    // to 4, then 3.
    const void* comment = std::memchr(value, '#', length);
    if (comment != nullptr) {
        length = static_cast<std::size_t>(static_cast<const char*>(comment) - value);
    }
    while (length > 0) {
        const unsigned char last = static_cast<unsigned char>(value[length - 1]);
        if (last != ' ' && (last < 7 || last > 13)) {
            break;
        }
        --length;
    }
    return length;
}

void CleanValue(char* value) {
    value[CleanedLength(value, std::strlen(value))] = '\0';
}
