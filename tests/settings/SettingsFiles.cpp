/*
 * Works on whole files in binary mode, so that the bytes compared are those on disk and text mode
 * changes no line end; the platform's line-end form comes from OnDisk alone.
 */
#include "settings/SettingsFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

// Each \n is replaced without a look at what precedes it, so text must come with bare line feeds:
// on Windows \r\n would become \r\r\n.
std::string OnDisk(const std::string& text) {
    std::string disk;
    for (char c : text) {
        if (c == '\n') {
            disk += DISK_LINE_END;
        } else {
            disk += c;
        }
    }
    return disk;
}

std::vector<std::string> LineEndForms(const std::string& text) {
    std::vector<std::string> forms{text};
    if (OnDisk(text) != text) {
        forms.push_back(OnDisk(text));
    }
    return forms;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return "(not a regular file)";  // never read a device: it may never end
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string ReadFixture(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(TAVRINEL_SETTINGS_FIXTURES) / name;
    // Otherwise ReadBytes would return its note, and a test would take it for the fixture's
    // content.
    if (!std::filesystem::exists(file)) {
        throw std::runtime_error("missing fixture " + file.string());
    }
    return ReadBytes(file);
}

bool FixtureExists(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(TAVRINEL_SETTINGS_FIXTURES) / name);
}

// Googletest allows one capture of standard output at a time, so call must not start another.
std::string CaptureStdout(const std::function<void()>& call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

bool MakePosixSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
#ifdef _WIN32
    (void)target;
    (void)link;
    return false;  // links need privileges there, and they do not act like POSIX ones
#else
    // With an error code the call reports a refusal here instead of throwing.
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
#endif
}
