// The checker's platform seam: what differs between the Windows build and the others.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/ReaderCopy.h"

namespace check {

// The checker's name on this system: TavrinelCheck on Windows, tavrinel-check elsewhere.
extern const char* const PROGRAM_NAME;

// The bytes of the temporary copy of a settings file that the plug-in's reader reads.
using common::ReaderCopyBytes;

// Opens the file at path as std::fopen does with mode; on Windows by the path's Unicode
// characters, which the ANSI code page that fopen takes may lack.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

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
