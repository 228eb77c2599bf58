#include "game/Places.h"

#include <cstdlib>

#include "common/Utf8.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <vector>
#else
#include <unistd.h>
#endif

namespace game {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32

std::wstring Wide(const std::string& text) {
    return common::PathFromUtf8(text).wstring();
}

// Reads a string value with RegGetValueW, which ends the text whatever the store wrote, and
// expands a REG_EXPAND_SZ value, which RRF_RT_REG_SZ then takes as REG_SZ (asking for
// RRF_RT_REG_EXPAND_SZ too would fail without RRF_NOEXPAND). The 64-bit program sees the keys
// under WOW6432Node as the stores' 32-bit installers wrote them.
std::optional<std::string> ReadRegistry(RegistryRoot root, const std::string& key,
                                        const std::string& name) {
    const HKEY hive = root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const std::wstring wideKey = Wide(key);
    const std::wstring wideName = Wide(name);
    DWORD bytes = 0;
    const DWORD flags = RRF_RT_REG_SZ;
    if (RegGetValueW(hive, wideKey.c_str(), wideName.c_str(), flags, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes < sizeof(wchar_t)) {
        return std::nullopt;
    }
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(hive, wideKey.c_str(), wideName.c_str(), flags, nullptr, text.data(),
                     &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return common::Utf8FromPath(fs::path(std::wstring(text.data())));
}

fs::path EnvironmentFolder(const wchar_t* name) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(name, folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? fs::path(std::wstring(folder, length)) : fs::path();
}

#endif

}  // namespace

Places SystemPlaces() {
    Places places;
#ifdef _WIN32
    places.programData = EnvironmentFolder(L"ProgramData");
    places.registry = ReadRegistry;
#else
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        places.home = home;
    }
    places.proton = true;
#endif
    return places;
}

fs::path ProgramFolder() {
#ifdef _WIN32
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            return fs::path(std::wstring(path.data(), length)).parent_path();
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code failure;
    const fs::path self = fs::read_symlink("/proc/self/exe", failure);
    return failure ? fs::path() : self.parent_path();
#endif
}

bool InputIsTerminal() {
#ifdef _WIN32
    // A console's input: _isatty also takes the device NUL for a terminal.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

}  // namespace game
