// A script run the way the host runs scripts: as a resumable routine that hands control
// back to the host whenever it waits, and that the host may abandon at any wait.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/HostApi.h"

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

  private:
    void Body();

    // Whose turn it is: exactly one of the host and the script runs at any moment.
    enum class Turn { Host, Script };

    ScriptEntry entry_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    Turn turn_ = Turn::Host;
    bool stopRequested_ = false;  // set by the destructor; the pending Yield unwinds
    bool finished_ = false;       // the entry has returned or was unwound
    std::thread thread_;          // started by the first Resume
};

}  // namespace sim
