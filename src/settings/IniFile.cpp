#include "settings/IniFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/FileReplace.h"

int (*replaceSettingsFile)(const char* from, const char* to) = MoveFileOver;

namespace {

// Where the last read that found its section by scanning found it.
struct SectionCache {
    // Header text of that section, line end included; empty means no cache.
    char cachedHeader[INI_NAME_SIZE];
    // Reads from the start of the file that end just after that header. Counted in reads
    // rather than as a byte offset from ftell, which the Windows C runtime miscounts in text
    // mode for files whose lines end in a bare line feed.
    std::int32_t cachedOffset;
};

// The working state of the reader and the writer, shared by both. All zero at load.
struct IniScratch {
    char pathCopy[INI_LINE_SIZE];    // the file path of the current call
    char tempPath[INI_LINE_SIZE];    // writer only: pathCopy followed by INI_TEMP_SUFFIX
    char lineBuffer[INI_LINE_SIZE];  // the current read: a line, or a part of a long one
    std::size_t lineLength;          // characters in lineBuffer, zero bytes included
    char headerText[INI_NAME_SIZE];  // "[" + section + "]" + line end, built per call
    char keyPrefix[INI_NAME_SIZE];   // key + "=", built per call
    SectionCache sectionCache;       // emptied by every write
    int inSection;                   // 1 once the current call is inside the wanted section
    int keyDone;                     // 1 once the call dealt with the key or met the end
    int result;                      // result of the current call
    std::FILE* inputFile;            // the settings file while a call reads it, else null
    std::FILE* outputFile;           // the temporary file while a write fills it, else null
    std::size_t prefixLength;        // length of keyPrefix
    std::int32_t readCount;          // reads taken from inputFile since it was opened
    int lineStart;                   // 1 when lineBuffer holds the start of a line
    int lineEnded;                   // 1 when the last read ended its line (or none yet)
    int dropLine;                    // writer: 1 while the rest of a replaced line is skipped
    int lineOpen;                    // writer: 1 when the output so far ends inside a line
};

// The one instance, used by every call. Zero at load: no file open, no section cached.
IniScratch iniScratch;

// The one diagnostic of the plug-in: the settings could not be written.
constexpr char WRITE_FAILED_LINE[] = "could not open temp ini file to write settings\n";

// What lineBuffer is filled with before each read. fgets stores the characters it reads and
// one zero byte after them, and nothing beyond; so, with the buffer filled with a non-zero
// byte beforehand, the last zero byte in it is the one fgets wrote, however many zero bytes
// the line itself holds. Any byte but zero does.
constexpr unsigned char UNREAD_FILL = 0xFF;

// Copies the call's path and builds its header text and key prefix. Returns false when the
// path, section or key is beyond its limit.
bool BuildCallNames(const char* path, const char* section, const char* key) {
    IniScratch& s = iniScratch;
    const std::size_t pathLength = std::strlen(path);
    if (pathLength > INI_MAX_PATH_CHARS) {
        return false;
    }
    std::memcpy(s.pathCopy, path, pathLength + 1);
    s.prefixLength = MakeKeyPrefix(key, s.keyPrefix);
    return MakeHeaderText(section, s.headerText) && s.prefixLength > 0;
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

// The writer takes a header on a final line without its line end: it completes that line.
bool IsWantedHeader() {
    IniScratch& s = iniScratch;
    return IsHeaderForWriting(s.lineBuffer, s.lineLength, std::feof(s.inputFile) != 0,
                              s.headerText);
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
            } else if (IsEntryOfKey(s.lineBuffer, s.keyPrefix, s.prefixLength)) {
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

void ForgetCachedSection() {
    iniScratch.sectionCache.cachedHeader[0] = '\0';
}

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
                if (IsHeaderForReading(s.lineBuffer, s.headerText)) {
                    s.inSection = 1;
                    if (s.readCount < INT32_MAX) {  // else the count is no longer exact
                        cache.cachedOffset = s.readCount;
                        std::strcpy(cache.cachedHeader, s.headerText);
                    }
                }
            } else if (IsSectionEnd(s.lineBuffer)) {
                s.keyDone = 1;
            } else if (IsEntryOfKey(s.lineBuffer, s.keyPrefix, s.prefixLength)) {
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
    ForgetCachedSection();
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
