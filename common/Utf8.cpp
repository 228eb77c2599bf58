/*
 * Carries text between UTF-8 and the forms the system takes for arguments, paths, file opening and
 * console output. On Windows the two private converters go through UTF-16, one for the arguments
 * and the other for the console; elsewhere arguments and output pass through as bytes. Paths
 * convert by way of std::u8string on every system.
 */
#include "common/Utf8.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#endif

namespace common {

std::filesystem::path PathFromUtf8(std::string_view text) {
    // The char8_t type tells std::filesystem that the bytes are UTF-8; plain char would be taken
    // in the system's narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32

namespace {

// How many UTF-16 units one console write takes at most; long texts go in several writes.
constexpr std::size_t CONSOLE_WRITE_UNITS = 4096;

// The first call measures and the second fills. With the length passed explicitly, no terminator
// is counted; a length of 0 is an error to the API, hence the early return.
std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

// Bytes that are no UTF-8 become U+FFFD, the replacement character.
std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Falls back to argv's bytes, in whatever encoding they came.
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    // The array and its strings are one allocation, so a single free releases them, after the loop
    // has copied each string.
    LocalFree(wide);
    return arguments;
}

void WriteUtf8(std::FILE* stream, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is no console, which sends files and pipes to fwrite.
    if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    // WriteConsoleW bypasses the stream's buffer, so earlier output must leave it first to keep
    // its order.
    std::fflush(stream);
    const std::wstring wide = WideFromUtf8(text);
    for (std::size_t done = 0; done < wide.size();) {
        std::size_t units = std::min(CONSOLE_WRITE_UNITS, wide.size() - done);
        // A character outside the Basic Multilingual Plane (two units) stays in one write.
        if (done + units < wide.size() && IS_HIGH_SURROGATE(wide[done + units - 1])) {
            // If unit 4096 of a full write is a high surrogate, 4095 units go out and the pair
            // opens the next write. Units cannot reach 0 here, as a shortened write has 4096 units
            // to start from.
            --units;
        }
        DWORD written = 0;
        if (WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(units), &written,
                          nullptr) == 0 ||
            written == 0) {
            return;
        }
        done += written;
    }
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void WriteUtf8(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

#endif

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // Widening char by char is enough for the ASCII letters of a mode.
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    // The error_code overload returns false on an error instead of throwing.
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace common
