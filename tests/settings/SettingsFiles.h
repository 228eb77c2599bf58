// Test support for the settings code: a fresh temporary folder per test, whole-file reads
// and writes, the fixtures, and the platform's line end.
//
// Portable on purpose: the same tests run natively and as a Windows program on the Windows
// C runtime, where text mode stores every line end as a carriage return and line feed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
inline constexpr char DISK_LINE_END[] = "\r\n";  // what text mode stores for "\n"
#else
inline constexpr char DISK_LINE_END[] = "\n";
#endif

// The diagnostic line the writer prints when the settings cannot be written.
inline constexpr char WRITE_FAILED_LINE[] = "could not open temp ini file to write settings\n";

// text with every "\n" replaced by DISK_LINE_END: what a file written in text mode holds.
std::string OnDisk(const std::string& text);

// The forms of text that a reader in text mode must treat alike: with bare "\n" line ends
// and with DISK_LINE_END (one form only where the two are the same).
std::vector<std::string> LineEndForms(const std::string& text);

// The bytes of a regular file; a note saying so for anything else.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// The fixture tests/settings/fixtures/<name>, and whether it exists.
std::string ReadFixture(const std::string& name);
bool FixtureExists(const std::string& name);

// Runs call and returns what it printed on standard output.
std::string CaptureStdout(const std::function<void()>& call);

// Makes link a symbolic link to target, on POSIX systems only: elsewhere, or when the
// system refuses, it makes nothing and returns false.
bool MakePosixSymlink(const std::filesystem::path& target, const std::filesystem::path& link);
