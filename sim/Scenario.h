// Scenarios: a small text format describing a timeline of keyboard events to replay
// against the plug-in on the simulated host.
//
//   # a comment; blank lines are ignored, and so is anything after "#"
//   length 4000 ms                  how long the host runs (required)
//   frame 16 ms                     virtual time between frames (default 16)
//   start tick 4294967000           tick count when the host starts (default 0)
//   at 500 ms press key 0x59        a key event: press, repeat or release of a key code
//
// Numbers are decimal or hexadecimal with "0x". Times count from the host's start and may
// come in any order; events of the same time keep their order in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimHost.h"

namespace sim {

// Limits that keep a replay small and quick.
inline constexpr std::uint64_t MAX_SCENARIO_LENGTH_MS = 24ULL * 60 * 60 * 1000;  // one day
inline constexpr std::uint32_t MAX_FRAME_MS = 1000;

struct Scenario {
    std::string name;  // file name, for messages
    HostOptions host;
    std::uint64_t lengthMs = 0;
    std::vector<KeyEvent> events;  // in time order
};

// Parses scenario text. On a fault returns false and sets error to "NAME:LINE: what".
bool ParseScenario(std::string_view text, const std::string& name, Scenario& scenario,
                   std::string& error);

// Reads and parses the scenario file that path names in UTF-8 (also on Windows, whatever
// the code page); an unreadable file is a fault too.
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);

}  // namespace sim
