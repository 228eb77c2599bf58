// Native builds only: the virtual tick counter behind GetTickCount.
#include "platform/TickCount.h"

#include <atomic>

namespace {

// Milliseconds the simulated host's clock last set; read by the keyboard handler and the
// script from their own threads, so it is an atomic word.
std::atomic<std::uint32_t> virtualTickMs{0};

}  // namespace

std::uint32_t GetTickCount() {
    return virtualTickMs.load(std::memory_order_relaxed);
}

void SetTickCount(std::uint32_t nowMs) {
    virtualTickMs.store(nowMs, std::memory_order_relaxed);
}
