// A stand-in machine for the game finder's tests: a home folder, a ProgramData folder and
// game folders in a temporary folder, and a table of registry values.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "game/Places.h"
#include "sim/WorkingFolder.h"

namespace gametest {

class GameTree {
  public:
    const std::filesystem::path& Root() const { return folder_.Path(); }
    std::filesystem::path operator/(const std::string& relative) const {
        return folder_.Path() / relative;
    }

    // Writes bytes to the file at relative, making its folders.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = folder_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // A game folder at relative: RDR2.exe in it.
    std::filesystem::path Game(const std::string& relative) const {
        return Write(relative + "/RDR2.exe", "MZ").parent_path();
    }

    void SetRegistry(game::RegistryRoot root, const std::string& key, const std::string& name,
                     const std::string& value) {
        registry_[{root, key, name}] = value;
    }

    // The places of this tree: its home and ProgramData folders, and the registry table
    // where withRegistry.
    game::Places Places(bool withRegistry = true) const {
        game::Places places;
        places.home = folder_.Path() / "home";
        places.programData = folder_.Path() / "ProgramData";
        if (withRegistry) {
            places.registry = [table = registry_](game::RegistryRoot root, const std::string& key,
                                                  const std::string& name) {
                const auto found = table.find({root, key, name});
                return found == table.end() ? std::optional<std::string>() : found->second;
            };
        }
        return places;
    }

  private:
    sim::TempFolder folder_;
    std::map<std::tuple<game::RegistryRoot, std::string, std::string>, std::string> registry_;
};

}  // namespace gametest
