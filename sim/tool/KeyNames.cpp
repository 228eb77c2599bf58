#include "sim/tool/KeyNames.h"

#include "common/KeyNames.h"

namespace sim {

bool IsTypeable(std::uint32_t code) {
    const bool digit = code >= '0' && code <= '9';
    const bool letter = code >= 'A' && code <= 'Z';
    const bool functionKey = code >= VK_F1 && code < VK_F1 + 12;
    const bool arrow = code >= VK_LEFT && code <= VK_DOWN;
    return digit || letter || functionKey || arrow || code == VK_ENTER || code == VK_ESCAPE ||
           code == VK_SPACE;
}

std::string DescribeKey(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    const std::string hex = common::HexCode(code);
    return name.empty() ? hex : std::string(name) + " (" + hex + ")";
}

}  // namespace sim
