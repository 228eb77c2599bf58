/*
 * Puts a key's common name before its hex code, or gives the code alone without one.
 */
#include "sim/tool/KeyNames.h"

#include "common/KeyNames.h"

namespace sim {

std::string DescribeKey(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    const std::string hex = common::HexCode(code);
    return name.empty() ? hex : std::string(name) + " (" + hex + ")";
}

}  // namespace sim
