/*
 * Loads fixture bytes from the folder TAVRINEL_CHECK_FIXTURES and makes bytes printable; listed
 * names lack their extension, so callers add ".ini" before reading one.
 */
#include "check/CheckFixtures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

std::string ReadCheckFixture(const std::string& name) {
    const fs::path file = fs::path(TAVRINEL_CHECK_FIXTURES) / name;
    // Binary mode keeps CRLF and Ctrl-Z bytes as stored, on Windows too.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing fixture " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> CheckFixtureNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(TAVRINEL_CHECK_FIXTURES)) {
        if (entry.path().extension() == ".ini") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration order is unspecified; sorting makes it the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Escaped(const std::string& bytes) {
    std::string escaped;
    for (char c : bytes) {
        // Where char is signed, 0xE2 would otherwise be negative and print as \xFFFFFFE2.
        const auto byte = static_cast<unsigned char>(c);
        // A backslash becomes \x5C, so each one in the result starts an escape.
        if (byte >= ' ' && byte <= '~' && c != '\\') {
            escaped += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}
