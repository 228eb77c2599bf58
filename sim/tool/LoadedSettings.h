// The line tavrinel-sim prints before a replay's timeline: the toggle key and slow speed that
// the plug-in loaded from its settings file, as the script holds them after its first frame.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// Starts the line, so that a comparison with the stand-in host's output, which cannot read
// the DLL's values, can leave it out.
inline constexpr const char* LOADED_PREFIX = "Loaded: ";

// "Loaded: toggle key Y (0x59), slow speed 0.4": the key by name and code (DescribeKey), or
// "toggle off" with the code for codes the key table does not track (255 and above), and the
// speed in the fewest digits that read back as the same float, written out in full, never
// in scientific notation ("0.0000001", not "1e-07"). Ends with a line end.
std::string FormatLoadedSettings(std::uint32_t toggleKey, float slowMoSpeed);

}  // namespace sim
