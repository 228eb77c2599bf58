// The simulated script host: a stand-in for the game and its script host that runs the
// plug-in on a virtual clock, so that behaviour over time can be replayed exactly.
//
// The host runs frames every frameMs of virtual time. Keyboard events are delivered to
// every registered handler at exactly their own time (before a frame of the same time).
// On each frame the registered script runs until it waits: it starts on the first frame
// after registration, and a script that called scriptWait(ms) resumes on the first later
// frame at least ms after the call. The tick count (GetTickCount) follows the clock,
// starting at startTickMs and wrapping at 2^32.
//
// Every call between host and plug-in is logged in order with its virtual time. One host
// is active at a time; the eight host operations act on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostApi.h"
#include "sim/ScriptFiber.h"

namespace sim {

// The library entry's body, as the loader would call it.
using EntryPoint = int (*)(HINSTANCE module, std::uint32_t reason, void* reserved);

enum class KeyAction { Press, Repeat, Release };

struct KeyEvent {
    std::uint64_t atMs = 0;  // virtual time since the host started
    std::uint32_t keyCode = 0;
    KeyAction action = KeyAction::Press;
};

struct HostCall {
    enum class Kind {
        ScriptRegister,
        ScriptUnregister,
        KeyboardHandlerRegister,
        KeyboardHandlerUnregister,
        ScriptWait,
        NativeCall,
        KeyboardEvent,  // the host calling the registered handlers
    };
    Kind kind;
    std::uint64_t atMs = 0;  // virtual time since the host started
    HINSTANCE module = nullptr;
    ScriptEntry script = nullptr;
    KeyboardHandler handler = nullptr;
    std::uint32_t waitMs = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> arguments;
    KeyEvent key;  // for KeyboardEvent
};

struct HostOptions {
    std::uint32_t startTickMs = 0;  // tick count when the host starts
    std::uint32_t frameMs = 16;     // virtual time between frames; at least 1
};

class SimHost {
  public:
    explicit SimHost(HostOptions options = {});
    // Ends a script that is still running.
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // The host the eight operations act on; null when none exists.
    static SimHost* Active();

    // Calls entry as the loader would, with this host's module handle, and returns its result.
    int Notify(EntryPoint entry, std::uint32_t reason);
    HINSTANCE Module() const;

    // Queues a keyboard event; it is delivered when the clock reaches its time.
    void QueueKeyEvent(const KeyEvent& event);
    // Delivers events and runs frames up to and including virtual time untilMs.
    void RunUntil(std::uint64_t untilMs);

    std::uint64_t NowMs() const { return nowMs_; }
    std::uint32_t TickCount() const;
    const std::vector<HostCall>& Calls() const { return calls_; }
    ScriptEntry RegisteredScript() const { return script_; }
    const std::vector<KeyboardHandler>& KeyboardHandlers() const { return handlers_; }

    // The host operations.
    void ScriptRegister(HINSTANCE module, ScriptEntry entry);
    void ScriptUnregister(HINSTANCE module);
    void KeyboardHandlerRegister(KeyboardHandler handler);
    void KeyboardHandlerUnregister(KeyboardHandler handler);
    void ScriptWait(std::uint32_t waitMs);
    void NativeInit(std::uint64_t hash);
    void NativePush64(std::uint64_t argument);
    std::uint64_t* NativeCall();

  private:
    void SetClock(std::uint64_t atMs);
    void Deliver(const KeyEvent& event);
    void RunFrame();
    HostCall& Log(HostCall::Kind kind);

    HostOptions options_;
    std::uint64_t nowMs_ = 0;
    std::uint64_t nextFrameMs_ = 0;
    std::vector<KeyEvent> pending_;  // queued key events, in time order
    std::vector<HostCall> calls_;

    ScriptEntry script_ = nullptr;        // the registered script, if any
    std::unique_ptr<ScriptFiber> fiber_;  // the running script; null until its first frame
    std::uint64_t wakeAtMs_ = 0;          // earliest frame on which the script may resume
    std::vector<KeyboardHandler> handlers_;

    std::uint64_t pendingHash_ = 0;  // the native call being built
    std::vector<std::uint64_t> pendingArgs_;
    std::uint64_t nativeResult_[4] = {};  // what nativeCall hands back: zero words
};

}  // namespace sim
