// Windows fiber: the script runs on a fiber of its own, and the host's thread becomes a
// fiber too (on the first Resume) so that the two can switch to each other. Abandoning a
// script deletes its fiber: the script's stack is freed without being unwound, so a script
// must not hold resources across a wait (the plug-in's script holds none).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "sim/ScriptFiber.h"

namespace sim {

struct ScriptFiber::State {
    ScriptEntry entry = nullptr;
    void* fiber = nullptr;      // the script's fiber; null until the first Resume
    void* hostFiber = nullptr;  // the fiber that last resumed the script; Yield returns there
    bool finished = false;      // the entry has returned
};

namespace {

// The fiber running on this thread. GCC 12 takes the read of the thread's information block
// inside GetCurrentFiber for an access through a null pointer (-Warray-bounds); the warning
// is off for this one function, which is kept out of line so that it stays here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
[[gnu::noinline]] void* CurrentFiber() {
    return GetCurrentFiber();
}
#pragma GCC diagnostic pop

// The script fiber's body. A fiber's start routine must never return (that would end the
// thread), so once the entry has returned the fiber only hands control back.
void WINAPI FiberMain(void* parameter) {
    auto& state = *static_cast<ScriptFiber::State*>(parameter);
    state.entry();
    state.finished = true;
    for (;;) {
        SwitchToFiber(state.hostFiber);
    }
}

}  // namespace

ScriptFiber::ScriptFiber(ScriptEntry entry) : state_(std::make_unique<State>()) {
    state_->entry = entry;
}

ScriptFiber::~ScriptFiber() {
    if (state_->fiber != nullptr) {
        DeleteFiber(state_->fiber);
    }
}

bool ScriptFiber::Resume() {
    State& s = *state_;
    if (s.finished) {
        return false;
    }
    if (!IsThreadAFiber() && ConvertThreadToFiber(nullptr) == nullptr) {
        std::fprintf(stderr, "script fiber: the host thread cannot become a fiber (error %lu)\n",
                     GetLastError());
        std::abort();
    }
    if (s.fiber == nullptr) {
        // Stack size 0: the default of the program's image, as for a thread.
        s.fiber = CreateFiber(0, FiberMain, &s);
        if (s.fiber == nullptr) {
            std::fprintf(stderr, "script fiber: cannot create the fiber (error %lu)\n",
                         GetLastError());
            std::abort();
        }
    }
    s.hostFiber = CurrentFiber();
    SwitchToFiber(s.fiber);
    return !s.finished;
}

void ScriptFiber::Yield() {
    SwitchToFiber(state_->hostFiber);
}

bool ScriptFiber::IsCurrent() const {
    // GetCurrentFiber means nothing on a thread that is not a fiber.
    return state_->fiber != nullptr && IsThreadAFiber() && CurrentFiber() == state_->fiber;
}

}  // namespace sim
