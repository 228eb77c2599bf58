// The checker's platform seam: what differs between the Windows build and the others.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/ReaderCopy.h"
#include "common/Utf8.h"

namespace check {

// The checker's name on this system: TavrinelCheck on Windows, tavrinel-check elsewhere.
extern const char* const PROGRAM_NAME;

// The bytes of the temporary copy of a settings file that the plug-in's reader reads.
using common::ReaderCopyBytes;

// Opens a file by its Unicode path on every system.
using common::OpenFile;

// Appends what is left of the open stream to bytes, stopping once bytes holds more than
// limit, and closes the stream. False on a read error, with errno as the read left it.
bool ReadAndClose(std::FILE* stream, std::string& bytes,
                  std::size_t limit = static_cast<std::size_t>(-1));

// Creates the file at path for writing in binary, only when no file of that name exists:
// nullptr when it exists (errno EEXIST) or cannot be made (errno says why). On Windows by
// the path's Unicode characters.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Puts the file at from in the place of the file at to, in one step (the plug-in's own
// file replace, by Unicode paths on Windows). Returns false, with the reason in a player's
// words, when it cannot; both files then stay as they were.
bool ReplaceInOneStep(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& reason);

// Where a write to the file a path names lands. A symbolic link is no place for the content
// of a file: the file it leads to is, and the link stays as it is. A file with more than one
// name (hard links, as mod managers put a mod's files in the game folder) is one file: a new
// file put in place of one name would split it from the others.
struct FileLinks {
    // The file a write changes: the path named, or, when that is a symbolic link, the file it
    // leads to, followed through a link to a link and a link relative to its folder.
    std::filesystem::path file;
    // Whether the path named is a symbolic link (on Windows also another link the system
    // follows to a file) to file.
    bool throughLink = false;
    // How many names file has: 0 when there is no file, 1 for a file with no other name.
    std::uintmax_t names = 0;
};

// How many links are followed from one path before giving up: a loop has no end.
inline constexpr int MAX_LINKS = 40;

// Finds where a write to the file at path lands. False, with the reason in a player's words,
// when its links cannot be followed (a circle of links, or on Windows a link to no file).
bool FindFileLinks(const std::filesystem::path& path, FileLinks& links, std::string& problem);

// How a write in place ended.
enum class Overwrite {
    Written,    // the file holds the bytes, on the disk
    NotOpened,  // it could not be opened for writing: it is as it was
    Failed,     // a write failed part way: it may hold a part of the bytes
};

// Writes bytes over the file at path in place: it stays the same file, under every name it
// has, and ends where bytes end. Written once the bytes are on the disk, not only in the
// system's cache; otherwise problem says why, in a player's words, and for Failed the caller
// puts the file before back.
Overwrite OverwriteInPlace(const std::filesystem::path& path, std::string_view bytes,
                           std::string& problem);

// Closes the stream once what was written to it is on the disk, not only in the system's
// cache. False, with errno saying why, when writing or flushing fails; the stream is closed.
bool CloseOnDisk(std::FILE* stream);

// Why a file cannot be created in a folder, in a player's words, from the errno value that
// the failed creation left.
std::string CreationProblem(int error);

// A new file holding bytes, "Tavrinel.ini" in a new folder of this program's own in the
// system's temporary folder: the folder is made under a name no other folder had, so no other
// program holds or takes the file's name. The folder goes at the end of the scope, with the
// file and whatever else was put in it. The file's path is one the plug-in's reader can open:
// at most INI_MAX_PATH_CHARS characters, and on Windows in the ANSI code page. Where the
// temporary folder's path is not (a user name in another script), the folder goes to the
// temporary folder's short form, or else to a folder every user may write to.
class TempFile {
  public:
    explicit TempFile(std::string_view bytes);
    // The folder alone: Path() names a file that does not exist yet, for a writer that
    // creates it (as the plug-in creates a missing settings file).
    static TempFile ForNewFile() { return TempFile(); }
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The file's path, for fopen and the plug-in's reader; empty when it could not be made,
    // and then Error() says why.
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

  private:
    TempFile();

    std::filesystem::path folder_;
    std::string path_;
    std::string error_;
};

// Whether the program runs in a console window that was opened for it alone, as when a file
// is dropped on it, rather than in a command prompt's: that window closes when it ends.
bool HasOwnConsole();

}  // namespace check
