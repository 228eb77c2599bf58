// Shared by the fuzz targets: a private folder for the settings file and its writing; for
// the reader's and the writer's targets also how an input is cut into the call's arguments
// and a settings file, and a plain model of the file format.
//
// The model is the reader's and the writer's oracle, and it is written apart from the
// settings code on purpose: it does not use the line rules of settings/IniLines.h, which the
// reader, the writer and the settings checker share, so that a fault in those rules shows
// up as a disagreement here instead of being copied into the expected value. The checker's
// target has an oracle of its own (SettingsCheckFuzz.cpp): the promises of its report.
//
// A reader's or writer's input is "section\nkey\nvalue\n" followed by the file's bytes;
// with fewer than three line ends there is no file, and what follows the second line end is
// the value. The committed seeds are written that way, so they read like the test fixtures.
// The checker's input is the file's bytes alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FuzzInput {
    std::string section;
    std::string key;
    std::string value;                // the value to write, or the default of a read
    std::optional<std::string> file;  // none: no settings file
};

FuzzInput ParseFuzzInput(const std::uint8_t* data, std::size_t size);

// A path for the settings file inside a folder of this process's own under the system's
// temporary folder (TMPDIR), removed at exit.
const std::string& FuzzSettingsPath();

// Writes the settings file, or removes it when file is none.
void PutSettingsFile(const std::optional<std::string>& file);
std::optional<std::string> GetFile(const std::string& path);

// Whether the path, section and key are within the settings code's limits.
bool WithinLimits(const std::string& path, const std::string& section, const std::string& key);

// A section or key the format can hold: printable, without blanks, "=", "#", "[" or "]".
bool IsWellFormedName(const std::string& name);
// A value that reads back as written: printable, without "#", not ending in a blank.
bool IsWellFormedValue(const std::string& value);

// The file's lines, each with its line end; the last one may have none. Lines end at their
// line ends only: zero bytes are part of a line.
std::vector<std::string> SplitLines(const std::string& bytes);

// text up to its first zero byte: what string comparisons of the settings code see of it.
std::string UpToFirstZero(const std::string& text);

// A value cut at its first "#" and trimmed of spaces and codes 7 to 13 at its end.
std::string CleanedValue(std::string value);

// Stops the run with a message when a check fails.
void Require(bool condition, const char* what);
