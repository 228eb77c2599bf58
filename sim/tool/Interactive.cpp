#include "sim/tool/Interactive.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/Terminal.h"
#include "common/TerminalKeys.h"
#include "entry/PluginEntry.h"
#include "sim/Timeline.h"
#include "sim/tool/StatusLine.h"
#include "toggle/ToggleScript.h"

namespace sim {
namespace {

// A terminal reports that a key was typed, not when it went down and up: a typed key is
// pressed at once and released this long after (or after its last auto-repeat).
constexpr std::uint64_t KEY_HOLD_MS = 50;
// Time between two redraws of the status line: about 30 a second.
constexpr std::uint64_t REDRAW_MS = 33;
// Bytes taken from the terminal per read; a typed key is at most a few.
constexpr std::size_t READ_CHUNK_BYTES = 256;

constexpr const char* BANNER =
    "Tavrinel on a simulated host, in real time. Type keys for the plug-in; "
    "Ctrl+Q or Ctrl+C quits.\n";

// A typed key that is still down on the host, and when it goes up.
struct HeldKey {
    std::uint32_t code;
    std::uint64_t releaseAtMs;
};

// The plug-in loaded into a host whose virtual clock follows the real one.
class Session {
  public:
    explicit Session(const HostOptions& options)
        : host_(options), startedAt_(std::chrono::steady_clock::now()) {
        host_.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    }

    ~Session() { host_.Notify(PluginEntry, REASON_PROCESS_DETACH); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Real time since the start in ms; the virtual clock's target.
    std::uint64_t ElapsedMs() const {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - startedAt_)
                                              .count());
    }

    // A key typed at nowMs: pressed, or held down longer when it is still down (the
    // terminal's auto-repeat).
    void Type(std::uint32_t code, std::uint64_t nowMs) {
        const std::uint64_t atMs = std::max(nowMs, host_.NowMs());
        for (HeldKey& key : held_) {
            if (key.code == code) {
                host_.QueueKeyEvent({atMs, code, KeyAction::Repeat});
                key.releaseAtMs = atMs + KEY_HOLD_MS;
                return;
            }
        }
        host_.QueueKeyEvent({atMs, code, KeyAction::Press});
        held_.push_back({code, atMs + KEY_HOLD_MS});
    }

    // Releases the keys due by nowMs at their own times and runs the host up to nowMs.
    void Advance(std::uint64_t nowMs) {
        std::erase_if(held_, [&](const HeldKey& key) {
            if (key.releaseAtMs > nowMs) {
                return false;
            }
            host_.QueueKeyEvent(
                {std::max(key.releaseAtMs, host_.NowMs()), key.code, KeyAction::Release});
            return true;
        });
        host_.RunUntil(std::max(nowMs, host_.NowMs()));
        status_.Follow(host_.Calls(), host_.NowMs());
    }

    // The earliest time a held key goes up; none is UINT64_MAX.
    std::uint64_t NextReleaseMs() const {
        std::uint64_t next = UINT64_MAX;
        for (const HeldKey& key : held_) {
            next = std::min(next, key.releaseAtMs);
        }
        return next;
    }

    // The status line. toggleKey is read here, on the host's side of the script's turns,
    // so it is the value the script loaded.
    std::string Status(std::size_t width) const { return status_.Format(toggleKey, width); }

    std::string Summary() const {
        int keyEvents = 0;
        int timeScaleChanges = 0;
        for (const HostCall& call : host_.Calls()) {
            float timeScale = 0;
            keyEvents += call.kind == HostCall::Kind::KeyboardEvent ? 1 : 0;
            timeScaleChanges += TimeScaleOf(call, timeScale) ? 1 : 0;
        }
        char text[256];
        std::snprintf(text, sizeof text,
                      "Stopped after %.1f s, game clock %s: %d key events, %d time-scale "
                      "changes; time scale at the end %s\n",
                      static_cast<double>(host_.NowMs()) / 1000.0,
                      FormatGameClock(status_.GameClockMs()).c_str(), keyEvents, timeScaleChanges,
                      FormatTimeScale(status_.TimeScale()).c_str());
        return text;
    }

  private:
    SimHost host_;
    std::chrono::steady_clock::time_point startedAt_;
    std::vector<HeldKey> held_;  // typed keys not yet released
    StatusLine status_;
};

void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void DrawStatus(const Session& session) {
    const int columns = common::TerminalColumns(STDOUT_FILENO);
    // One column short of the width, so that the terminal never wraps the line.
    const std::size_t width = columns > 1 ? static_cast<std::size_t>(columns - 1) : 1;
    // Back to the line's start, the status, and the rest of the old line erased.
    Write("\r" + session.Status(width) + "\x1b[K");
}

// Reads and plays the typed keys until a quitting key, a stop signal or a lost terminal.
// Returns the exit status; error says why the terminal was lost.
int Play(Session& session, std::string& error) {
    common::TerminalKeyBuffer keys;  // bytes read, as keys once complete
    std::uint64_t nextRedrawMs = 0;
    for (;;) {
        if (common::PendingStopSignal() != 0) {
            return 0;
        }
        std::uint64_t nowMs = session.ElapsedMs();
        session.Advance(nowMs);
        if (nowMs >= nextRedrawMs) {
            DrawStatus(session);
            nextRedrawMs = nowMs + REDRAW_MS;
        }

        const std::uint64_t wakeMs =
            std::min({nextRedrawMs, session.NextReleaseMs(), keys.DecidedByMs()});
        const int timeoutMs = static_cast<int>(wakeMs > nowMs ? wakeMs - nowMs : 0);
        const int ready = common::WaitForTerminal(STDIN_FILENO, timeoutMs);
        if (ready < 0 && errno != EINTR) {
            error = std::string("cannot wait for the terminal: ") + std::strerror(errno);
            return 1;
        }
        nowMs = session.ElapsedMs();
        if (ready > 0) {
            char buffer[READ_CHUNK_BYTES];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN))) {
                error = got == 0 ? "the terminal was closed"
                                 : std::string("cannot read the terminal: ") + std::strerror(errno);
                return 1;
            }
            if (got > 0) {
                keys.Add(std::string_view(buffer, static_cast<std::size_t>(got)), nowMs);
            }
        }
        for (common::TerminalKey key; keys.Next(nowMs, key);) {
            if (key.kind == common::TerminalKey::Kind::Quit) {
                session.Advance(nowMs);
                DrawStatus(session);
                return 0;
            }
            if (key.kind == common::TerminalKey::Kind::Key) {
                session.Type(key.code, nowMs);
            }
        }
    }
}

}  // namespace

std::string TerminalProblem() {
    const bool inputIsTerminal = isatty(STDIN_FILENO) != 0;
    if (inputIsTerminal && isatty(STDOUT_FILENO) != 0) {
        return "";
    }
    return std::string("--interactive needs a terminal, but standard ") +
           (inputIsTerminal ? "output" : "input") +
           " is not one.\nTo replay key events without a terminal, give tavrinel-sim a "
           "scenario file instead.";
}

int RunInteractive(const InteractiveOptions& options) {
    int status = 1;
    std::string error;
    std::string summary;
    {
        common::RawTerminal terminal;
        if (!terminal.Enter(STDIN_FILENO, error)) {
            std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
            return 1;
        }
        try {
            Write(BANNER);
            Session session(options.host);
            status = Play(session, error);
            summary = session.Summary();
        } catch (const std::exception& e) {
            error = e.what();
            status = 1;
        }
        terminal.Restore();
    }
    Write("\n" + summary);
    if (!error.empty()) {
        std::fprintf(stderr, "tavrinel-sim: %s\n", error.c_str());
    }
    return status;
}

}  // namespace sim
