// Native fiber: the script runs on a thread of its own, but strictly in turns with the
// host, so that the two never run at the same time, exactly as with a real fiber. To
// abandon a script the host wakes it with a stop request, and its pending wait unwinds the
// script's stack, which releases whatever the script holds and lets the thread end.
#include "sim/ScriptFiber.h"

namespace sim {
namespace {

// Thrown out of a pending wait when the host ends the script; caught in Body.
struct ScriptStopped {};

}  // namespace

ScriptFiber::ScriptFiber(ScriptEntry entry) : entry_(entry) {}

ScriptFiber::~ScriptFiber() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::unique_lock lock(mutex_);
        stopRequested_ = true;
        if (!finished_) {
            turn_ = Turn::Script;
            turnChanged_.notify_all();
            turnChanged_.wait(lock, [this] { return turn_ == Turn::Host; });
        }
    }
    thread_.join();
}

bool ScriptFiber::Resume() {
    std::unique_lock lock(mutex_);
    if (finished_) {
        return false;
    }
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Body(); });
    }
    turn_ = Turn::Script;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return turn_ == Turn::Host; });
    return !finished_;
}

void ScriptFiber::Yield() {
    std::unique_lock lock(mutex_);
    turn_ = Turn::Host;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return turn_ == Turn::Script; });
    if (stopRequested_) {
        throw ScriptStopped{};
    }
}

bool ScriptFiber::IsCurrent() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void ScriptFiber::Body() {
    bool stopped = false;
    {
        std::unique_lock lock(mutex_);
        turnChanged_.wait(lock, [this] { return turn_ == Turn::Script; });
        stopped = stopRequested_;
    }
    if (!stopped) {
        try {
            entry_();
        } catch (const ScriptStopped&) {
            // The host ended the script at one of its waits.
        }
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    turn_ = Turn::Host;
    turnChanged_.notify_all();
}

}  // namespace sim
