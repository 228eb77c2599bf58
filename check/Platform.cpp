#include "check/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "check/Words.h"
#include "common/Utf8.h"
#include "platform/FileReplace.h"
#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"

#include <fcntl.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <sys/stat.h>
#include <wchar.h>
#include <windows.h>

#include <random>
#include <vector>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

namespace check {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32

// The longest folder path the calls below take, with room for the final separator.
constexpr DWORD FOLDER_CHARS = MAX_PATH + 2;

// The characters a folder of the checker's own and its file add to the path of the folder
// that holds it (which ends with a separator): "tvc" and eight hexadecimal digits, a
// separator, the file's name.
constexpr std::size_t ADDED_CHARS = 11 + 1 + std::string_view(SETTINGS_FILE).size();

constexpr char HEX_DIGITS[] = "0123456789abcdef";

// The path as the ANSI code page writes it, when that writes every character of it: the
// form in which fopen, and so the plug-in's reader, opens it.
bool AnsiForm(const std::wstring& wide, std::string& ansi) {
    if (wide.empty()) {
        return false;
    }
    // A system whose ANSI code page is UTF-8 writes every path, and takes no such flags.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr,
                                         utf8 ? nullptr : &lossy);
    if (size <= 0 || lossy) {
        return false;
    }
    ansi.assign(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), length, ansi.data(), size, nullptr, nullptr);
    // Read back, as fopen reads it, it must name the same file.
    const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring again(static_cast<std::size_t>(back > 0 ? back : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, again.data(), back);
    return again == wide;
}

// The folders for the temporary copy, best first, each with a separator at its end: the
// temporary folder, its short form (8.3 names are ASCII), then folders every user may create
// files in and whose paths are ASCII on every Windows.
std::vector<std::wstring> TemporaryFolders() {
    std::vector<std::wstring> folders;
    const auto add = [&folders](const std::wstring& path) {
        const bool ended = !path.empty() && (path.back() == L'\\' || path.back() == L'/');
        folders.push_back(ended ? path : path + L"\\");
    };
    wchar_t folder[FOLDER_CHARS];
    DWORD length = GetTempPathW(FOLDER_CHARS, folder);
    if (length > 0 && length < FOLDER_CHARS) {
        add(std::wstring(folder, length));
        wchar_t shortForm[FOLDER_CHARS];
        const DWORD shortLength = GetShortPathNameW(folder, shortForm, FOLDER_CHARS);
        if (shortLength > 0 && shortLength < FOLDER_CHARS) {
            add(std::wstring(shortForm, shortLength));
        }
    }
    length = GetEnvironmentVariableW(L"ProgramData", folder, FOLDER_CHARS);
    if (length > 0 && length < FOLDER_CHARS) {
        add(std::wstring(folder, length));
    }
    length = GetWindowsDirectoryW(folder, FOLDER_CHARS);
    if (length > 0 && length < FOLDER_CHARS) {
        add(std::wstring(folder, length) + L"\\Temp");
    }
    return folders;
}

// Makes a new folder in parent (which ends with a separator) under a name that no file or
// folder there had: CreateDirectoryW fails on a name that exists, and then another is tried.
bool CreateOwnFolder(const std::wstring& parent, std::wstring& folder) {
    // The names need only be rarely taken: a clock, the process and the call pick them.
    static std::uint32_t calls = 0;
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const auto ticks = static_cast<std::uint64_t>(now.QuadPart);
    std::seed_seq seeds{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                        static_cast<std::uint32_t>(GetCurrentProcessId()), ++calls};
    std::mt19937 random(seeds);
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[] = L"tvc00000000";
        std::uint32_t value = random();
        for (std::size_t digit = 3; name[digit] != L'\0'; ++digit, value >>= 4) {
            name[digit] = static_cast<wchar_t>(HEX_DIGITS[value & 15]);
        }
        folder = parent + name;
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    return false;
}

// Makes a new, empty folder of the checker's own in the first of the temporary folders where
// the path of its file is one the plug-in's reader can open.
bool CreateOwnTemporaryFolder(fs::path& folder, std::string& path, std::string& error) {
    for (const std::wstring& parent : TemporaryFolders()) {
        std::string ansi;
        std::wstring made;
        if (!AnsiForm(parent, ansi) || ansi.size() + ADDED_CHARS > INI_MAX_PATH_CHARS ||
            !CreateOwnFolder(parent, made)) {
            continue;
        }
        const fs::path file = fs::path(made) / SETTINGS_FILE;
        if (!AnsiForm(file.wstring(), ansi) || ansi.size() > INI_MAX_PATH_CHARS) {
            RemoveDirectoryW(made.c_str());
            continue;
        }
        folder = made;
        path = ansi;
        return true;
    }
    error = Say(Words::NoReadableTemporaryFolder);
    return false;
}

#else

bool CreateOwnTemporaryFolder(fs::path& folder, std::string& path, std::string& error) {
    std::error_code failure;
    const fs::path parent = fs::temp_directory_path(failure);
    if (failure) {
        error = Say(Words::NoTemporaryFolder, {{"system", failure.message()}});
        return false;
    }
    std::string pattern = (parent / "tavrinel-check-XXXXXX").string();
    const std::string file = (fs::path(pattern) / SETTINGS_FILE).string();
    if (file.size() > INI_MAX_PATH_CHARS) {
        error = Say(Words::TemporaryFolderPathTooLong, {{"folder", parent.string()}});
        return false;
    }
    // mkdtemp makes the folder under a name that nothing had, for this user alone.
    if (mkdtemp(pattern.data()) == nullptr) {
        const std::string system = std::strerror(errno);
        error =
            Say(Words::TemporaryFolderNotMade, {{"folder", parent.string()}, {"system", system}});
        return false;
    }
    folder = pattern;
    path = (folder / SETTINGS_FILE).string();
    return true;
}

#endif

#ifdef _WIN32

// Why a file cannot be written in place, from the error Windows gives.
std::string WriteProblem(DWORD error) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return Say(Words::OpenInAnotherProgram);
        case ERROR_ACCESS_DENIED:
            return Say(Words::MayNotWrite);
        case ERROR_WRITE_PROTECT:
            return Say(Words::DriveReadOnly);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return Say(Words::DriveFull);
        default:
            return Say(Words::WriteFailed, {{"error", std::to_string(error)}});
    }
}

// The path of the file open as handle, as Windows has it after every link on the way, without
// the "\\?\" that it puts before it.
bool FinalPath(HANDLE handle, std::wstring& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        length = GetFinalPathNameByHandleW(handle, buffer.data(), size,
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return false;
        }
        if (length < size) {
            break;
        }
        buffer.resize(length);
    }
    buffer.resize(length);
    constexpr std::wstring_view NETWORK = L"\\\\?\\UNC\\";
    constexpr std::wstring_view LOCAL = L"\\\\?\\";
    if (buffer.compare(0, NETWORK.size(), NETWORK) == 0) {
        path = L"\\\\" + buffer.substr(NETWORK.size());
    } else if (buffer.compare(0, LOCAL.size(), LOCAL) == 0) {
        path = buffer.substr(LOCAL.size());
    } else {
        path = buffer;
    }
    return true;
}

#endif

// Why a file cannot be written or created, in a player's words, from the errno value the
// failed write or creation left; denied, where it is not allowed.
std::string ErrnoProblem(int error, Words denied) {
    switch (error) {
        case EACCES:
        case EPERM:
            return Say(denied);
        case EROFS:
            return Say(Words::DriveReadOnly);
        case ENOSPC:
            return Say(Words::DriveFull);
        default:
            return std::strerror(error);
    }
}

}  // namespace

#ifdef _WIN32
const char* const PROGRAM_NAME = "TavrinelCheck";
#else
const char* const PROGRAM_NAME = "tavrinel-check";
#endif

std::FILE* CreateNewFile(const fs::path& path) {
#ifdef _WIN32
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (descriptor >= 0 && file == nullptr) {
        _close(descriptor);
    }
#else
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (descriptor >= 0 && file == nullptr) {
        close(descriptor);
    }
#endif
    return file;
}

#ifdef _WIN32
bool FindFileLinks(const fs::path& path, FileLinks& links, std::string& problem) {
    links = FileLinks{};
    links.file = path;
    // Without access to its content, only to its information, and with every sharing, the
    // file opens whatever other programs do with it; the system follows links to it.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_CANT_RESOLVE_FILENAME) {
            problem = Say(Words::TooManyLinks, {{"count", std::to_string(MAX_LINKS)}});
            return false;
        }
        if (link && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
            problem = Say(Words::LinkLeadsNowhere);
            return false;
        }
        // What cannot be opened here cannot be read either: the read says why.
        return true;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information)) {
        links.names = information.nNumberOfLinks;
    }
    // Other reparse points than links (a file kept in the cloud) lead to the file itself.
    std::wstring target;
    std::error_code ignored;
    fs::path own = fs::absolute(path, ignored).lexically_normal();
    own.make_preferred();
    if (link && FinalPath(handle, target) && _wcsicmp(target.c_str(), own.c_str()) != 0) {
        links.file = target;
        links.throughLink = true;
    }
    CloseHandle(handle);
    return true;
}
#else
bool FindFileLinks(const fs::path& path, FileLinks& links, std::string& problem) {
    links = FileLinks{};
    links.file = path;
    std::error_code failure;
    for (int followed = 0; fs::is_symlink(fs::symlink_status(links.file, failure)); ++followed) {
        if (followed == MAX_LINKS) {
            problem = Say(Words::TooManyLinks, {{"count", std::to_string(MAX_LINKS)}});
            return false;
        }
        const fs::path target = fs::read_symlink(links.file, failure);
        if (failure) {
            problem = failure.message();
            return false;
        }
        // A relative link leads from its own folder; an absolute one replaces the path.
        links.file = links.file.parent_path() / target;
        links.throughLink = true;
    }
    if (links.throughLink) {
        // The link's target as the player finds it: a full path, with no "..", and through
        // no link to a folder.
        const fs::path resolved = fs::weakly_canonical(links.file, failure);
        if (!failure) {
            links.file = resolved;
        }
    }
    const std::uintmax_t names = fs::hard_link_count(links.file, failure);
    links.names = failure ? 0 : names;
    return true;
}
#endif

Overwrite OverwriteInPlace(const fs::path& path, std::string_view bytes, std::string& problem) {
#ifdef _WIN32
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        problem = WriteProblem(GetLastError());
        return Overwrite::NotOpened;
    }
    std::size_t done = 0;
    bool written = true;
    while (written && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD wrote = 0;
        written = WriteFile(handle, bytes.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    written = written && SetEndOfFile(handle) && FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!written) {
        problem = WriteProblem(error);
    }
    return written ? Overwrite::Written : Overwrite::Failed;
#else
    const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = ErrnoProblem(errno, Words::MayNotWrite);
        return Overwrite::NotOpened;
    }
    std::size_t done = 0;
    int error = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote == 0 || errno != EINTR) {
            error = wrote == 0 ? EIO : errno;
        }
    }
    if (error == 0 &&
        (ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0 || fsync(descriptor) != 0)) {
        error = errno;
    }
    if (close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        problem = ErrnoProblem(error, Words::MayNotWrite);
    }
    return error == 0 ? Overwrite::Written : Overwrite::Failed;
#endif
}

bool CloseOnDisk(std::FILE* stream) {
    bool flushed = std::fflush(stream) == 0;
#ifdef _WIN32
    flushed = flushed && _commit(_fileno(stream)) == 0;
#else
    flushed = flushed && fsync(fileno(stream)) == 0;
#endif
    const int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!flushed) {
        errno = error;
    }
    return flushed && closed;
}

std::string CreationProblem(int error) {
    return ErrnoProblem(error, Words::MayNotCreateFiles);
}

bool ReplaceInOneStep(const fs::path& from, const fs::path& to, std::string& reason) {
    if (MoveFileOver(from.c_str(), to.c_str()) == 0) {
        return true;
    }
#ifdef _WIN32
    const DWORD error = GetLastError();
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            reason = Say(Words::OpenInAnotherProgram);
            break;
        case ERROR_ACCESS_DENIED:
            reason = Say(Words::ReplaceDenied);
            break;
        default:
            reason = Say(Words::ReplaceFailed, {{"error", std::to_string(error)}});
    }
#else
    reason = errno == EACCES || errno == EPERM ? Say(Words::MayNotReplace) : std::strerror(errno);
#endif
    return false;
}

TempFile::TempFile() {
    CreateOwnTemporaryFolder(folder_, path_, error_);  // sets the folder and path once made
}

TempFile::TempFile(std::string_view bytes) : TempFile() {
    if (path_.empty()) {
        return;
    }
    const fs::path file = folder_ / SETTINGS_FILE;
    std::FILE* stream = CreateNewFile(file);
    bool written =
        stream != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    if (stream != nullptr && std::fclose(stream) != 0) {
        written = false;
    }
    if (!written) {
        error_ = Say(Words::TemporaryFileNotWritten, {{"file", common::Utf8FromPath(file)}});
        path_.clear();
    }
}

TempFile::~TempFile() {
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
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

bool ReadAndClose(std::FILE* stream, std::string& bytes, std::size_t limit) {
    char chunk[65536];
    std::size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        bytes.append(chunk, got);
    }
    const bool read = std::ferror(stream) == 0;
    const int error = errno;
    std::fclose(stream);
    errno = error;
    return read;
}

}  // namespace check
