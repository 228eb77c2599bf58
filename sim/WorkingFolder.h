// A fresh, empty folder made the current directory for the lifetime of the object, so the
// plug-in creates and reads "Tavrinel.ini" there and nowhere else.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

class WorkingFolder {
  public:
    // Creates a new folder under the system's temporary directory and enters it.
    WorkingFolder();
    // Returns to the previous current directory and removes the folder with its content.
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Whole-file helpers for the folder's files, in binary so bytes stay as they are on disk.
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace sim
