// The checker's fixtures: small settings files in tests/check/fixtures, NAME.ini, each with
// the report tavrinel-check gives on it, NAME.report.
#pragma once

#include <string>
#include <vector>

// The bytes of the fixture file tests/check/fixtures/<name>.
std::string ReadCheckFixture(const std::string& name);

// The names of all settings fixtures, without ".ini", in order.
std::vector<std::string> CheckFixtureNames();

// A file's bytes for a test's message: printable ASCII as it is, every other byte as \xNN.
std::string Escaped(const std::string& bytes);
