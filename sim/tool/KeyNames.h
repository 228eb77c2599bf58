// How the try-out tool names a key: by the tools' common key names. The keys a player can
// type into it are those a terminal can type (common/TerminalKeys.h).
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The key by name and code, "Y (0x59)"; a code without a name reads "0xE8".
std::string DescribeKey(std::uint32_t code);

}  // namespace sim
