/*
 * Prepares each fuzz run and supplies the plain rules its result is checked against.
 * ParseFuzzInput cuts the raw bytes with TakeLine, and PutSettingsFile then sets the file at the
 * path FuzzSettingsPath gives. The first request for that path creates the folder, which later
 * inputs of the process reuse. The remaining functions judge names, values and lines without
 * touching the disk, and Require ends the process when a check fails.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>  // mkdtemp

#include "settings/IniFile.h"

namespace {

// Moves position past the line end, or to the end of the text when there is none, so further calls
// then return empty lines. For "a\nb" the calls give "a", "b" with found false, then "".
std::string TakeLine(const std::string& text, std::size_t& position, bool& found) {
    const std::size_t end = text.find('\n', position);
    found = end != std::string::npos;
    const std::string line = text.substr(position, found ? end - position : std::string::npos);
    position = found ? end + 1 : text.size();
    return line;
}

std::string fuzzFolder;  // this process's folder; empty until the first call

void RemoveFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzFolder, ignored);
}

}  // namespace

FuzzInput ParseFuzzInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t position = 0;
    bool found = false;
    FuzzInput input;
    // The arguments are C strings: each ends at its first zero byte.
    input.section = UpToFirstZero(TakeLine(text, position, found));
    input.key = UpToFirstZero(TakeLine(text, position, found));
    input.value = UpToFirstZero(TakeLine(text, position, found));
    // found tells of the third line end here: "s\nk\nv\n" means an empty file, "s\nk\nv" no file.
    if (found) {
        input.file = text.substr(position);
    }
    return input;
}

const std::string& FuzzSettingsPath() {
    // The static's initialiser runs once, so one folder and one exit handler serve the whole
    // process.
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrinel-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on.
        Require(mkdtemp(pattern.data()) != nullptr, "cannot create a temporary folder");
        fuzzFolder = pattern;
        // Runs at a normal exit only; the abort in Require skips it, and the folder then stays.
        std::atexit(RemoveFuzzFolder);
        return pattern + "/Tavrinel.ini";
    }();
    return path;
}

void PutSettingsFile(const std::optional<std::string>& file) {
    const std::string& path = FuzzSettingsPath();
    // Both files go first, so that nothing an earlier input left can affect this one.
    std::remove(path.c_str());
    std::remove((path + INI_TEMP_SUFFIX).c_str());
    if (file) {
        std::ofstream out(path, std::ios::binary);
        out << *file;
        Require(static_cast<bool>(out), "cannot write the settings file");
    }
}

std::optional<std::string> GetFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Keeps a file that cannot be opened apart from an empty one, which gives "".
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WithinLimits(const std::string& path, const std::string& section, const std::string& key) {
    return path.size() <= INI_MAX_PATH_CHARS && section.size() <= INI_MAX_SECTION_CHARS &&
           key.size() <= INI_MAX_KEY_CHARS;
}

bool IsWellFormedName(const std::string& name) {
    for (char c : name) {
        // Bytes from 0x80 up fail whether char is signed (below the blank) or unsigned (above
        // '~'). An empty name passes.
        if (c <= ' ' || c > '~' || std::strchr("=#[]", c) != nullptr) {
            return false;
        }
    }
    return true;
}

bool IsWellFormedValue(const std::string& value) {
    for (char c : value) {
        if (c < ' ' || c > '~' || c == '#') {
            return false;
        }
    }
    // CleanedValue would trim a blank at the end, so such a value could not read back as written.
    return value.empty() || value.back() != ' ';
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        // "a\n\nb" gives "a\n", "\n" and "b". No line is ever empty, so callers may look at its
        // first and last character.
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string UpToFirstZero(const std::string& text) {
    return std::string(text.c_str());
}

std::string CleanedValue(std::string value) {
    const std::size_t comment = value.find('#');
    if (comment != std::string::npos) {
        value.erase(comment);
    }
    // Trimming follows the cut, so blanks before the comment go too: "5 \t# note" becomes "5".
    while (!value.empty() && (value.back() == ' ' || (value.back() >= 7 && value.back() <= 13))) {
        value.pop_back();
    }
    return value;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}
