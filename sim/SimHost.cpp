/*
 * Replays a plug-in's behaviour step by step on a clock that moves only when told to. RunUntil
 * picks the next key event or frame, sets the clock to it, and then calls the handlers or resumes
 * the script. Both may call back into the host operations during that step, which change the
 * registrations and add to the log while the loop is under way. A native call is built up in
 * order: NativeInit, NativePush64 for each argument, then NativeCall.
 */
#include "sim/SimHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/TickCount.h"

namespace sim {
namespace {

SimHost* activeHost = nullptr;  // the host the eight operations act on; null when none

// Stands in for the plug-in's module handle.
char moduleImage;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "simulated host: %s\n", what);
    std::abort();
}

}  // namespace

SimHost::SimHost(HostOptions options) : options_(options) {
    if (activeHost != nullptr) {
        Fail("only one host may exist at a time");
    }
    // With a frame length of zero the next frame would never move on and RunUntil would not end.
    if (options_.frameMs == 0) {
        options_.frameMs = 1;
    }
    activeHost = this;
    SetClock(0);
}

SimHost::~SimHost() {
    // The script ends while this host is still active, so an operation called as its stack unwinds
    // still finds a host.
    fiber_.reset();
    activeHost = nullptr;
}

SimHost* SimHost::Active() {
    return activeHost;
}

HINSTANCE SimHost::Module() const {
    return reinterpret_cast<HINSTANCE>(&moduleImage);
}

int SimHost::Notify(EntryPoint entry, std::uint32_t reason) {
    return entry(Module(), reason, nullptr);
}

std::uint32_t SimHost::TickCount() const {
    // The cast wraps the sum at 2^32: a start of 4294967000 reads 204 after 500 ms.
    return static_cast<std::uint32_t>(options_.startTickMs + nowMs_);
}

void SimHost::SetClock(std::uint64_t atMs) {
    nowMs_ = atMs;
    SetTickCount(TickCount());
}

void SimHost::QueueKeyEvent(const KeyEvent& event) {
    if (event.atMs < nowMs_) {
        Fail("a key event was queued in the past");
    }
    // Insert after events of the same time, so that they keep their queueing order.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), event.atMs,
                               [](std::uint64_t t, const KeyEvent& e) { return t < e.atMs; });
    pending_.insert(at, event);
}

void SimHost::RunUntil(std::uint64_t untilMs) {
    for (;;) {
        const bool eventDue = !pending_.empty() && pending_.front().atMs <= untilMs;
        // The "<=" puts an event ahead of a frame of the same time.
        if (eventDue && pending_.front().atMs <= nextFrameMs_) {
            // Copied, because the erase destroys the queued element.
            const KeyEvent event = pending_.front();
            pending_.erase(pending_.begin());
            SetClock(event.atMs);
            Deliver(event);
        } else if (nextFrameMs_ <= untilMs) {
            SetClock(nextFrameMs_);
            nextFrameMs_ += options_.frameMs;
            RunFrame();
        } else {
            SetClock(untilMs);
            return;
        }
    }
}

void SimHost::Deliver(const KeyEvent& event) {
    Log(HostCall::Kind::KeyboardEvent).key = event;
    // The pair is 0, 0 for a press, 1, 0 for a repeat and 1, 1 for a release.
    const int priorDown = event.action == KeyAction::Press ? 0 : 1;
    const int up = event.action == KeyAction::Release ? 1 : 0;
    // A handler may unregister itself; deliver to the ones registered at this moment.
    const std::vector<KeyboardHandler> handlers = handlers_;
    for (KeyboardHandler handler : handlers) {
        handler(event.keyCode, 1, 0, 0, 0, priorDown, up);
    }
}

void SimHost::RunFrame() {
    if (script_ == nullptr) {
        return;
    }
    // A new script starts without regard to wakeAtMs_, which may still hold an earlier script's
    // time. Once the entry has returned, the finished fiber stays and Resume does nothing, so the
    // script is not started again.
    if (!fiber_) {
        fiber_ = std::make_unique<ScriptFiber>(script_);
    } else if (nowMs_ < wakeAtMs_) {
        return;
    }
    fiber_->Resume();
}

// The reference points into calls_ and holds only until the next Log, which may move the elements.
HostCall& SimHost::Log(HostCall::Kind kind) {
    HostCall& call = calls_.emplace_back();
    call.kind = kind;
    call.atMs = nowMs_;
    return call;
}

void SimHost::ScriptRegister(HINSTANCE module, ScriptEntry entry) {
    HostCall& call = Log(HostCall::Kind::ScriptRegister);
    call.module = module;
    call.script = entry;
    script_ = entry;
    fiber_.reset();
}

void SimHost::ScriptUnregister(HINSTANCE module) {
    Log(HostCall::Kind::ScriptUnregister).module = module;
    // Resetting the fiber from within would destroy the very script that is making this call.
    if (fiber_ && fiber_->IsCurrent()) {
        Fail("a script unregistered itself");
    }
    script_ = nullptr;
    fiber_.reset();
}

void SimHost::KeyboardHandlerRegister(KeyboardHandler handler) {
    Log(HostCall::Kind::KeyboardHandlerRegister).handler = handler;
    handlers_.push_back(handler);
}

void SimHost::KeyboardHandlerUnregister(KeyboardHandler handler) {
    Log(HostCall::Kind::KeyboardHandlerUnregister).handler = handler;
    std::erase(handlers_, handler);
}

void SimHost::ScriptWait(std::uint32_t waitMs) {
    if (!fiber_ || !fiber_->IsCurrent()) {
        Fail("scriptWait was called outside the script");
    }
    Log(HostCall::Kind::ScriptWait).waitMs = waitMs;
    // With 16 ms frames, a wait of 20 called at 16 gives 36: the frame at 32 is skipped and the
    // one at 48 resumes.
    wakeAtMs_ = nowMs_ + waitMs;
    fiber_->Yield();
}

void SimHost::NativeInit(std::uint64_t hash) {
    pendingHash_ = hash;
    pendingArgs_.clear();
}

void SimHost::NativePush64(std::uint64_t argument) {
    pendingArgs_.push_back(argument);
}

// Nothing is executed: the call is only logged, with its own copy of the arguments. The pending
// hash and arguments stay until the next NativeInit.
std::uint64_t* SimHost::NativeCall() {
    HostCall& call = Log(HostCall::Kind::NativeCall);
    call.hash = pendingHash_;
    call.arguments = pendingArgs_;
    return nativeResult_;
}

}  // namespace sim
