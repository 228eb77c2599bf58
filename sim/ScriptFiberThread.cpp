// Native fiber: the script runs on a thread of its own, but strictly in turns with the
// host, so that the two never run at the same time, exactly as with a real fiber. To
// abandon a script the host wakes it with a stop request, and its pending wait unwinds the
// script's stack, which releases whatever the script holds and lets the thread end.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sim/ScriptFiber.h"

namespace sim {
namespace {

// Thrown out of a pending wait when the host ends the script; caught in Body.
struct ScriptStopped {};

}  // namespace

// Whose turn it is: exactly one of the host and the script runs at any moment.
enum class Turn { Host, Script };

struct ScriptFiber::State {
    explicit State(ScriptEntry scriptEntry) : entry(scriptEntry) {}

    // The script thread's whole life: waits for its first turn, runs the entry, and hands
    // the turn back for good when the entry returns or is unwound.
    void Body();

    ScriptEntry entry;
    std::mutex mutex;
    std::condition_variable turnChanged;
    Turn turn = Turn::Host;
    bool stopRequested = false;  // set by the destructor; the pending Yield unwinds
    bool finished = false;       // the entry has returned or was unwound
    std::thread thread;          // started by the first Resume
};

ScriptFiber::ScriptFiber(ScriptEntry entry) : state_(std::make_unique<State>(entry)) {}

ScriptFiber::~ScriptFiber() {
    State& s = *state_;
    if (!s.thread.joinable()) {
        return;
    }
    {
        std::unique_lock lock(s.mutex);
        s.stopRequested = true;
        if (!s.finished) {
            s.turn = Turn::Script;
            s.turnChanged.notify_all();
            s.turnChanged.wait(lock, [&s] { return s.turn == Turn::Host; });
        }
    }
    s.thread.join();
}

bool ScriptFiber::Resume() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    if (s.finished) {
        return false;
    }
    if (!s.thread.joinable()) {
        s.thread = std::thread([&s] { s.Body(); });
    }
    s.turn = Turn::Script;
    s.turnChanged.notify_all();
    s.turnChanged.wait(lock, [&s] { return s.turn == Turn::Host; });
    return !s.finished;
}

void ScriptFiber::Yield() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.turn = Turn::Host;
    s.turnChanged.notify_all();
    s.turnChanged.wait(lock, [&s] { return s.turn == Turn::Script; });
    if (s.stopRequested) {
        throw ScriptStopped{};
    }
}

bool ScriptFiber::IsCurrent() const {
    return std::this_thread::get_id() == state_->thread.get_id();
}

void ScriptFiber::State::Body() {
    bool stopped = false;
    {
        std::unique_lock lock(mutex);
        turnChanged.wait(lock, [this] { return turn == Turn::Script; });
        stopped = stopRequested;
    }
    if (!stopped) {
        try {
            entry();
        } catch (const ScriptStopped&) {
            // The host ended the script at one of its waits.
        }
    }
    std::lock_guard lock(mutex);
    finished = true;
    turn = Turn::Host;
    turnChanged.notify_all();
}

}  // namespace sim
