#include "check/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/TextMode.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#endif

namespace check {
namespace {

#ifdef _WIN32

// Makes a new, empty file with a name of its own in the temporary folder.
bool CreateUniqueFile(std::string& path, std::string& error) {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    char name[MAX_PATH];
    if (length == 0 || length >= sizeof folder || GetTempFileNameA(folder, "tvc", 0, name) == 0) {
        error = "no temporary file can be made in the temporary folder";
        return false;
    }
    path = name;
    return true;
}

#else

bool CreateUniqueFile(std::string& path, std::string& error) {
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failure);
    if (failure) {
        error = "no temporary folder: " + failure.message();
        return false;
    }
    std::string pattern = (folder / "tavrinel-check-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        error = "no temporary file can be made in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    close(descriptor);
    path = pattern;
    return true;
}

#endif

}  // namespace

#ifdef _WIN32
const char* const PROGRAM_NAME = "TavrinelCheck";
#else
const char* const PROGRAM_NAME = "tavrinel-check";
#endif

std::string ReaderCopyBytes(std::string_view fileBytes) {
#ifdef _WIN32
    return std::string(fileBytes);
#else
    return common::TranslateTextMode(fileBytes);
#endif
}

TempFile::TempFile(std::string_view bytes) {
    std::string path;
    if (!CreateUniqueFile(path, error_)) {
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        error_ = "the temporary file " + path + " cannot be written";
        std::remove(path.c_str());
        return;
    }
    path_ = path;
}

TempFile::~TempFile() {
    if (!path_.empty()) {
        std::remove(path_.c_str());
    }
}

bool HasOwnConsole() {
#ifdef _WIN32
    // A command prompt shares its console with the programs it starts; a window opened for
    // this program alone lists only this process.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}

}  // namespace check
