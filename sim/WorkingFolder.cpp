#include "sim/WorkingFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace sim {

WorkingFolder::WorkingFolder() : previous_(std::filesystem::current_path()) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("tavrinel-" + std::to_string(random() % 1000000000));
    } while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

bool WorkingFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

std::string WorkingFolder::Read(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WorkingFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

}  // namespace sim
