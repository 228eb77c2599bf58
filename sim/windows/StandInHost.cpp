/*
 * Wraps one simulated host, held in a file-level pointer, in functions with C linkage.
 * StandInHostStart has to come before queueing events, running or reading the log, since these
 * dereference the pointer.
 */
#include "sim/windows/StandInHost.h"

#include <memory>

#include "sim/VirtualClock.h"
#include "sim/windows/ImportRedirect.h"

namespace {

// The running host; null before StandInHostStart and after StandInHostStop.
std::unique_ptr<sim::SimHost> standInHost;

}  // namespace

extern "C" {

void StandInHostStart(const sim::HostOptions* options) {
    standInHost = std::make_unique<sim::SimHost>(*options);
}

bool StandInHostBindClock(HMODULE module) {
    // Only this module's import table changes, so other modules in the process keep the system's
    // tick count.
    return sim::RedirectImport(module, "KERNEL32.dll", "GetTickCount",
                               reinterpret_cast<const void*>(&sim::VirtualGetTickCount));
}

void StandInHostQueueKeyEvent(const sim::KeyEvent* event) {
    standInHost->QueueKeyEvent(*event);
}

void StandInHostRunUntil(std::uint64_t untilMs) {
    standInHost->RunUntil(untilMs);
}

const std::vector<sim::HostCall>* StandInHostCalls() {
    return &standInHost->Calls();
}

void StandInHostStop() {
    standInHost.reset();
}

}  // extern "C"
