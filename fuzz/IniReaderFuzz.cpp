// Fuzzes ReadIniEntry over arbitrary file bytes, zero bytes included, sections, keys and
// defaults. On every input: no crash and no sanitizer report, a value that fits the
// caller's buffer, and a value that matches a plain model of the format, both for a read
// that scans and for a second read that starts from the section cache.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "settings/IniFile.h"

namespace {

// The value a read should deliver: the first matching header, its first matching entry
// before an empty line or a header, judged on the start of each line (lines split where
// their line ends stand, zero bytes or not), up to one read's worth of characters and up
// to its first zero byte.
std::string ModelRead(const FuzzInput& input, const std::string& defaultValue) {
    if (!input.file || !WithinLimits(FuzzSettingsPath(), input.section, input.key)) {
        return CleanedValue(defaultValue);
    }
    const std::string header = "[" + input.section + "]\n";
    const std::string prefix = input.key + "=";
    bool inSection = false;
    for (const std::string& line : SplitLines(*input.file)) {
        const std::string firstRead = line.substr(0, INI_MAX_READ_CHARS);
        if (!inSection) {
            inSection = firstRead == header;
        } else if (firstRead[0] == '\n' || firstRead[0] == '[') {
            break;
        } else if (firstRead.compare(0, prefix.size(), prefix) == 0) {
            return CleanedValue(UpToFirstZero(firstRead.substr(prefix.size())));
        }
    }
    return CleanedValue(defaultValue);
}

std::string Read(const FuzzInput& input, const std::string& defaultValue) {
    char value[INI_LINE_SIZE] = {};
    std::memcpy(value, defaultValue.data(), defaultValue.size());
    Require(ReadIniEntry(FuzzSettingsPath().c_str(), input.section.c_str(), input.key.c_str(),
                         value) == 0,
            "a read returns 0");
    Require(std::memchr(value, '\0', sizeof value) != nullptr, "the value fits its buffer");
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = ParseFuzzInput(data, size);
    // The caller's buffer holds the default with its terminator.
    const std::string defaultValue = input.value.substr(0, INI_LINE_SIZE - 1);
    PutSettingsFile(input.file);
    ForgetCachedSection();

    const std::string scanned = Read(input, defaultValue);
    const std::string cached = Read(input, defaultValue);
    Require(cached == scanned, "a read from the section cache finds what a scan found");
    Require(scanned == ModelRead(input, defaultValue), "the value follows the format");
    return 0;
}
