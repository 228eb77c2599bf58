// A stand-in machine for the game finder's tests: a home folder, a ProgramData folder and
// game folders in a temporary folder, and a table of registry values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "game/Places.h"
#include "sim/WorkingFolder.h"

namespace gametest {

// What a command prints, with its sentences unwrapped: every run of blanks and line ends as
// one blank.
inline std::string Flat(const std::string& text) {
    std::string flat;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || flat.empty() || flat.back() != ' ') {
            flat += blank ? ' ' : c;
        }
    }
    return flat;
}

// A stand-in Tavrinel.asi: the headers of a 64-bit Windows DLL with one section, whose data
// holds what the version resource of the real one holds, its original file name in UTF-16;
// with named false, another DLL. tag makes one build differ from another.
inline std::string PluginBytes(const std::string& tag = "1.1.0", bool named = true) {
    std::string bytes(1024, '\0');
    const auto put = [&](std::size_t offset, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[offset + static_cast<std::size_t>(i)] =
                static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    bytes.replace(0, 2, "MZ");
    put(0x3C, 0x40, 4);  // e_lfanew
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    put(0x44, 0x8664, 2);  // x64
    put(0x46, 1, 2);       // one section
    put(0x54, 240, 2);     // the size of the optional header
    put(0x56, 0x2022, 2);  // a DLL
    put(0x58, 0x20B, 2);   // the optional header of a 64-bit program
    bytes.replace(0x148, 5, ".rsrc");
    put(0x148 + 16, 512, 4);  // its raw data: 512 bytes
    put(0x148 + 20, 512, 4);  // at 512
    std::string name;
    for (const char c : std::string(named ? "Tavrinel.asi" : "Another.dll")) {
        name += c;
        name += '\0';
    }
    bytes.replace(600, name.size(), name);
    bytes.replace(700, tag.size(), tag);
    return bytes;
}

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
