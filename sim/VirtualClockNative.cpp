// Native builds: the simulated host's clock drives the plug-in's virtual tick counter.
#include "platform/TickCount.h"
#include "sim/VirtualClock.h"

namespace sim {

void PublishTickCount(std::uint32_t nowMs) {
    SetTickCount(nowMs);
}

}  // namespace sim
