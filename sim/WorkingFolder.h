// Fresh, empty folders under the system's temporary directory, removed with their content
// at the end of their scope: TempFolder for files of a test or a run, and WorkingFolder,
// which is also the current directory while it exists, so that the plug-in creates and
// reads "Tavrinel.ini" there and nowhere else.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of the file name inside the folder.
    std::string File(const std::string& name) const;

    // Whole-file helpers for the folder's files, in binary so bytes stay as they are on disk.
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const;
    // Returns the written file's path.
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

class WorkingFolder : public TempFolder {
  public:
    // Creates the folder and enters it.
    WorkingFolder();
    // Returns to the previous current directory; the folder then goes.
    ~WorkingFolder();

  private:
    std::filesystem::path previous_;
};

}  // namespace sim
