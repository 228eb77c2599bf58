// The checker's platform seam: what differs between the Windows build and the others.
#pragma once

#include <string>
#include <string_view>

namespace check {

// The checker's name on this system: TavrinelCheck on Windows, tavrinel-check elsewhere.
extern const char* const PROGRAM_NAME;

// The bytes of a temporary copy of a settings file from which this build's C runtime, in
// text mode, reads what the Windows runtime reads from the file itself: on Windows the file's
// own bytes, elsewhere their text-mode translation (TranslateTextMode).
std::string ReaderCopyBytes(std::string_view fileBytes);

// A new file in the system's temporary folder holding bytes, removed at the end of its scope.
class TempFile {
  public:
    explicit TempFile(std::string_view bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The file's path; empty when it could not be made, and then Error() says why.
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

  private:
    std::string path_;
    std::string error_;
};

// Whether the program runs in a console window that was opened for it alone, as when a file
// is dropped on it, rather than in a command prompt's: that window closes when it ends.
bool HasOwnConsole();

}  // namespace check
