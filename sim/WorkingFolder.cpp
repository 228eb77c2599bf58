#include "sim/WorkingFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <chrono>
#include <cstdint>
#include <random>
#else
#include <stdlib.h>
#endif

namespace sim {

TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
#ifdef _WIN32
    // A name that exists already, as a folder or a file, is skipped: creating the folder
    // fails on it, so the folder made is this program's alone. Clock and random device
    // together, since some runtimes' random device is a fixed sequence.
    std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("tavrinel-" + std::to_string(random() % 1000000000));
        std::error_code taken;
        if (std::filesystem::create_directory(path_, taken)) {
            return;
        }
    }
#else
    // mkdtemp makes the folder under a name that nothing had, for this user alone.
    std::string pattern = (base / "tavrinel-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
        return;
    }
#endif
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return (path_ / name).string();
}

bool TempFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return File(name);
}

WorkingFolder::WorkingFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Path());
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace sim
