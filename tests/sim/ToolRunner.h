// Running tavrinel-sim as a user does, in a scratch folder of its own.
#pragma once

#include <filesystem>
#include <string>

struct ToolRun {
    int status;       // exit status; -1 when it did not exit normally
    std::string out;  // standard output and standard error together
};

// Runs "tavrinel-sim arguments" through the shell, in folder when one is given.
ToolRun RunTool(const std::string& arguments, const std::string& folder = "");

// A fresh empty folder under the test temporary folder, removed at the end of its scope.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes text to the file name in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // The whole content of the file name in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};
