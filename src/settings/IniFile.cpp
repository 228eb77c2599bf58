#include "settings/IniFile.h"

#include <cerrno>
#include <cstring>

#include "platform/FileReplace.h"

// Zero at load: no file open, no section cached.
IniScratch iniScratch;

int (*replaceSettingsFile)(const char* from, const char* to) = MoveFileOver;

namespace {

// The one diagnostic of the plug-in: the settings could not be written.
constexpr char WRITE_FAILED_LINE[] = "could not open temp ini file to write settings\n";

// What lineBuffer is filled with before each read. fgets stores the characters it reads and
// one zero byte after them, and nothing beyond; so, with the buffer filled with a non-zero
// byte beforehand, the last zero byte in it is the one fgets wrote, however many zero bytes
// the line itself holds. Any byte but zero does.
constexpr unsigned char UNREAD_FILL = 0xFF;

// Copies the call's path and builds its header text and key prefix. Returns false, having
// built nothing, when the path, section or key is beyond its limit.
bool BuildCallNames(const char* path, const char* section, const char* key) {
    IniScratch& s = iniScratch;
    const std::size_t pathLength = std::strlen(path);
    const std::size_t sectionLength = std::strlen(section);
    const std::size_t keyLength = std::strlen(key);
    if (pathLength > INI_MAX_PATH_CHARS || sectionLength > INI_MAX_SECTION_CHARS ||
        keyLength > INI_MAX_KEY_CHARS) {
        return false;
    }
    std::memcpy(s.pathCopy, path, pathLength + 1);

    s.headerText[0] = '[';
    std::memcpy(s.headerText + 1, section, sectionLength);
    std::memcpy(s.headerText + 1 + sectionLength, "]\n", 3);

    std::memcpy(s.keyPrefix, key, keyLength);
    std::memcpy(s.keyPrefix + keyLength, "=", 2);
    s.prefixLength = keyLength + 1;
    return true;
}

// Prepares reading inputFile from its start.
void StartReading() {
    iniScratch.readCount = 0;
    iniScratch.lineEnded = 1;
}

// Reads the next line of inputFile into lineBuffer, or, of a line longer than
// INI_MAX_READ_CHARS, its next INI_MAX_READ_CHARS characters, and sets lineLength to the
// characters read, zero bytes among them included; sets lineStart when the read begins a
// line. Returns false at the end of the file or on a read error.
bool ReadNext() {
    IniScratch& s = iniScratch;
    constexpr int readSize = INI_MAX_READ_CHARS + 1;  // the characters and the terminator
    std::memset(s.lineBuffer, UNREAD_FILL, readSize);
    if (std::fgets(s.lineBuffer, readSize, s.inputFile) == nullptr) {
        return false;
    }
    // Where the read ends: at the first zero byte when a line end or a full read comes
    // right before it (fgets stops there), else at the last zero byte.
    std::size_t length = std::strlen(s.lineBuffer);
    if (length < INI_MAX_READ_CHARS && (length == 0 || s.lineBuffer[length - 1] != '\n')) {
        length = INI_MAX_READ_CHARS;
        while (length > 0 && s.lineBuffer[length] != '\0') {
            --length;
        }
    }
    s.lineLength = length;
    s.lineStart = s.lineEnded;
    s.lineEnded = length > 0 && s.lineBuffer[length - 1] == '\n' ? 1 : 0;
    if (s.readCount < INT32_MAX) {
        ++s.readCount;
    }
    return true;
}

// An empty line or a header ends a section's body.
bool IsSectionEnd(const char* line) {
    return line[0] == '\n' || line[0] == '[';
}

bool IsEntryOfKey(const char* line) {
    return std::strncmp(line, iniScratch.keyPrefix, iniScratch.prefixLength) == 0;
}

// Cuts a value at its first "#" and trims spaces and codes 7 to 13 from its end.
void CleanValue(char* value) {
    char* comment = std::strchr(value, '#');
    if (comment != nullptr) {
        *comment = '\0';
    }
    std::size_t length = std::strlen(value);
    while (length > 0) {
        const unsigned char last = static_cast<unsigned char>(value[length - 1]);
        if (last != ' ' && (last < 7 || last > 13)) {
            break;
        }
        value[--length] = '\0';
    }
}

// Writes length bytes, zero bytes included, to the temporary file and notes whether the
// output now ends inside a line.
void EmitBytes(const char* bytes, std::size_t length) {
    if (length == 0) {
        return;
    }
    std::fwrite(bytes, 1, length, iniScratch.outputFile);
    iniScratch.lineOpen = bytes[length - 1] != '\n' ? 1 : 0;
}

void Emit(const char* text) {
    EmitBytes(text, std::strlen(text));
}

// Copies the current read to the temporary file as it stands in the settings file.
void EmitRead() {
    EmitBytes(iniScratch.lineBuffer, iniScratch.lineLength);
}

// Writes the entry's line, unless the value is empty (a delete).
void EmitEntry(const char* value) {
    if (value[0] == '\0') {
        return;
    }
    Emit(iniScratch.keyPrefix);
    Emit(value);
    Emit("\n");
}

// Whether the read in lineBuffer is the wanted header. A final line without a line end
// counts as one with it: the writer completes that line, so it must be judged complete.
// A zero byte anywhere in the line makes it no header.
bool IsWantedHeader() {
    IniScratch& s = iniScratch;
    if (std::strcmp(s.lineBuffer, s.headerText) == 0) {
        return true;
    }
    return s.lineEnded == 0 && std::feof(s.inputFile) != 0 &&
           s.lineLength + 1 == std::strlen(s.headerText) &&
           std::memcmp(s.lineBuffer, s.headerText, s.lineLength) == 0;
}

// Copies the settings file (when open) to the temporary file, setting, adding or deleting
// the entry on the way.
void CopyWithChange(const char* value) {
    IniScratch& s = iniScratch;
    s.lineOpen = 0;
    s.dropLine = 0;
    if (s.inputFile != nullptr) {
        StartReading();
        while (ReadNext()) {
            if (s.lineStart == 0) {
                // The rest of a long line goes where its start went.
                if (s.dropLine == 0) {
                    EmitRead();
                }
                continue;
            }
            s.dropLine = 0;
            if (s.keyDone != 0) {
                EmitRead();
            } else if (s.inSection == 0) {
                s.inSection = IsWantedHeader() ? 1 : 0;
                EmitRead();
            } else if (IsEntryOfKey(s.lineBuffer)) {
                // The old entry's line is replaced, or dropped when deleting.
                s.keyDone = 1;
                EmitEntry(value);
                s.dropLine = 1;
            } else if (IsSectionEnd(s.lineBuffer)) {
                // The entry goes last in the section, which then ends with an empty line: the
                // one written here stands in for an empty line that ended the section, and
                // comes before a header that did.
                s.keyDone = 1;
                EmitEntry(value);
                Emit("\n");
                if (s.lineBuffer[0] == '[') {
                    EmitRead();
                }
            } else {
                EmitRead();
            }
        }
    }
    if (s.keyDone == 0 && value[0] != '\0') {
        if (s.lineOpen != 0) {
            Emit("\n");  // what is appended starts on a line of its own
        }
        if (s.inSection == 0) {
            Emit(s.headerText);
        }
        EmitEntry(value);
        Emit("\n");
    }
}

}  // namespace

int ReadIniEntry(const char* path, const char* section, const char* key, char* value) {
    IniScratch& s = iniScratch;
    SectionCache& cache = s.sectionCache;
    s.result = 0;
    s.inSection = 0;
    s.keyDone = 0;
    s.inputFile = BuildCallNames(path, section, key) ? std::fopen(s.pathCopy, "r") : nullptr;
    if (s.inputFile != nullptr) {
        StartReading();
        if (std::strcmp(cache.cachedHeader, s.headerText) == 0) {
            // An earlier read found this section: skip to just after its header instead of
            // matching every line before it again.
            s.inSection = 1;
            while (s.readCount < cache.cachedOffset && ReadNext()) {
            }
        }
        while (s.keyDone == 0 && ReadNext()) {
            if (s.lineStart == 0) {
                continue;
            }
            if (s.inSection == 0) {
                if (std::strcmp(s.lineBuffer, s.headerText) == 0) {
                    s.inSection = 1;
                    if (s.readCount < INT32_MAX) {  // else the count is no longer exact
                        cache.cachedOffset = s.readCount;
                        std::strcpy(cache.cachedHeader, s.headerText);
                    }
                }
            } else if (IsSectionEnd(s.lineBuffer)) {
                s.keyDone = 1;
            } else if (IsEntryOfKey(s.lineBuffer)) {
                s.keyDone = 1;
                // At most INI_MAX_READ_CHARS characters minus the prefix: fits the caller's
                // INI_LINE_SIZE bytes.
                std::strcpy(value, s.lineBuffer + s.prefixLength);
            }
        }
        std::fclose(s.inputFile);
        s.inputFile = nullptr;
    }
    CleanValue(value);
    return s.result;
}

int WriteIniEntry(const char* path, const char* section, const char* key, const char* value) {
    IniScratch& s = iniScratch;
    s.result = 0;
    s.sectionCache.cachedHeader[0] = '\0';  // the next read scans from the top
    s.inSection = 0;
    s.keyDone = 0;
    s.inputFile = nullptr;
    s.outputFile = nullptr;

    bool canWrite = BuildCallNames(path, section, key);
    if (canWrite) {
        std::strcpy(s.tempPath, s.pathCopy);
        std::strcat(s.tempPath, INI_TEMP_SUFFIX);
        // Only a file that is not there may count as empty. One that exists but cannot be
        // opened must not be replaced by a file holding nothing but the new entry.
        s.inputFile = std::fopen(s.pathCopy, "r");
        canWrite = s.inputFile != nullptr || errno == ENOENT;
    }
    if (canWrite) {
        s.outputFile = std::fopen(s.tempPath, "w");
        canWrite = s.outputFile != nullptr;
    }
    const bool tempCreated = s.outputFile != nullptr;
    if (canWrite) {
        CopyWithChange(value);
        // A settings file that could not be read to its end, or a temporary file that could
        // not be written in full, would lose settings if it were put in place.
        canWrite = (s.inputFile == nullptr || std::ferror(s.inputFile) == 0) &&
                   std::ferror(s.outputFile) == 0;
    }

    if (s.inputFile != nullptr) {
        std::fclose(s.inputFile);
        s.inputFile = nullptr;
    }
    if (s.outputFile != nullptr) {
        if (std::fclose(s.outputFile) != 0) {
            canWrite = false;
        }
        s.outputFile = nullptr;
    }
    if (canWrite) {
        // Failure is not reported: the settings file keeps its old content and the
        // temporary file stays beside it with the new one.
        replaceSettingsFile(s.tempPath, s.pathCopy);
    } else {
        if (tempCreated) {
            std::remove(s.tempPath);
        }
        std::fputs(WRITE_FAILED_LINE, stdout);
        s.result = 1;
    }
    return s.result;
}
