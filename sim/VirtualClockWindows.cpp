// The stand-in host's clock, as the loaded plug-in reads it through its redirected import
// of GetTickCount.
#include <atomic>

#include "sim/VirtualClock.h"

namespace sim {
namespace {

// The tick count the host published last; an atomic word, as a plug-in may read it from
// any thread.
std::atomic<std::uint32_t> publishedTickMs{0};

}  // namespace

void PublishTickCount(std::uint32_t nowMs) {
    publishedTickMs.store(nowMs, std::memory_order_relaxed);
}

DWORD WINAPI VirtualGetTickCount() {
    return publishedTickMs.load(std::memory_order_relaxed);
}

}  // namespace sim
