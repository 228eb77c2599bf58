// A script run the way the host runs scripts: as a resumable routine that hands control
// back to the host whenever it waits, and that the host may abandon at any wait.
//
// Exactly one of the host and the script runs at any moment. On Windows the script runs on
// a real fiber (ScriptFiberWindows.cpp); native builds have no fibers and run it on a
// thread of its own that strictly takes turns with the host (ScriptFiberThread.cpp).
#pragma once

#include <memory>

#include "host/HostApi.h"

// <windows.h> (through HostApi.h) defines Yield as an empty macro, a relic of 16-bit
// Windows, which would swallow the member of that name.
#ifdef Yield
#undef Yield
#endif

namespace sim {

class ScriptFiber {
  public:
    explicit ScriptFiber(ScriptEntry entry);
    // Ends a script that has not returned: its pending wait never returns into it.
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber&) = delete;
    ScriptFiber& operator=(const ScriptFiber&) = delete;

    // Host side: runs the script until it yields or returns. False once it has returned.
    bool Resume();
    // Script side: hands control back to the host until the next Resume.
    void Yield();
    // True while the calling code runs inside this script.
    bool IsCurrent() const;

    // What a platform needs to run the script; defined in the platform's source file.
    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace sim
