/*
 * Turns a host's growing call log into one line of text, with a game clock computed from the same
 * log. Follow reads only the calls added since it last ran; a call may close a stretch of constant
 * time scale, set or clear a pause, or add an event text. GameClockMs adds the stretch still open
 * to the closed ones. Format reads this state without changing it, so Follow has to run first for
 * the line to be current.
 */
#include "sim/tool/StatusLine.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "common/KeyNames.h"
#include "common/TerminalKeys.h"
#include "input/KeyTable.h"
#include "sim/Timeline.h"
#include "sim/tool/KeyNames.h"

namespace sim {
namespace {

// How fast the game clock runs at a time scale: never backwards, and not at all for a
// scale that is not a number or is infinite.
double ClockRate(float timeScale) {
    // An infinite rate would make the game clock infinite, or NaN over zero elapsed milliseconds,
    // and FormatGameClock could convert neither to an integer.
    return std::isfinite(timeScale) && timeScale > 0 ? static_cast<double>(timeScale) : 0.0;
}

std::string Seconds(std::uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 ".%" PRIu64 "s", ms / 1000, ms % 1000 / 100);
    return text;
}

std::string KeyLabel(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    if (!name.empty()) {
        return std::string(name);
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "key 0x%02X", code);
    return hex;
}

// What a logged call means on the status line; empty for calls not shown there.
std::string EventText(const HostCall& call) {
    float timeScale = 0;
    switch (call.kind) {
        case HostCall::Kind::KeyboardEvent:
            switch (call.key.action) {
                case KeyAction::Press:
                    return KeyLabel(call.key.keyCode) + " pressed";
                case KeyAction::Repeat:
                    return KeyLabel(call.key.keyCode) + " held";
                case KeyAction::Release:
                    return KeyLabel(call.key.keyCode) + " released";
            }
            return "";
        case HostCall::Kind::NativeCall:
            if (TimeScaleOf(call, timeScale)) {
                return "time scale " + FormatTimeScale(timeScale);
            }
            return "another native";
        default:
            return "";
    }
}

}  // namespace

void StatusLine::Follow(const std::vector<HostCall>& calls, std::uint64_t nowMs) {
    for (; seen_ < calls.size(); ++seen_) {
        const HostCall& call = calls[seen_];
        float timeScale = 0;
        if (TimeScaleOf(call, timeScale)) {
            // The stretch that ends here is settled at the old rate before the scale is replaced.
            // With a change to 0.5 at 2000 ms and the clock at 3000 ms, the game clock is 2000 * 1
            // + 1000 * 0.5 = 2500 ms.
            gameMsAtScale_ +=
                static_cast<double>(call.atMs - scaleSinceMs_) * ClockRate(timeScale_);
            scaleSinceMs_ = call.atMs;
            timeScale_ = timeScale;
        } else if (call.kind == HostCall::Kind::ScriptWait) {
            scriptStarted_ = true;
            // A zero wait clears the pause; a wait of 600 logged at 1000 ends at 1600.
            pauseEndMs_ = call.waitMs == 0 ? 0 : call.atMs + call.waitMs;
        }
        const std::string text = EventText(call);
        if (!text.empty()) {
            recent_.push_front(Seconds(call.atMs) + " " + text);
            if (recent_.size() > STATUS_RECENT_EVENTS) {
                recent_.pop_back();
            }
        }
    }
    // The clock must not lie before the last scale change, or the unsigned difference in
    // GameClockMs would wrap.
    nowMs_ = nowMs;
}

double StatusLine::GameClockMs() const {
    return gameMsAtScale_ + static_cast<double>(nowMs_ - scaleSinceMs_) * ClockRate(timeScale_);
}

std::string StatusLine::Format(std::uint32_t toggleKey, std::size_t width) const {
    std::string toggle = "toggle " + DescribeKey(toggleKey);
    if (toggleKey >= KEY_TABLE_SIZE) {
        toggle += ", inert";
    } else if (!common::IsTypeable(toggleKey)) {
        toggle += ", not typeable here";
    }
    std::string script = "not started";
    // Tested first because scriptStarted_ is also true during a pause.
    if (Pausing()) {
        char left[48];
        std::snprintf(left, sizeof left, "pausing %.1fs",
                      static_cast<double>(pauseEndMs_ - nowMs_) / 1000.0);
        script = left;
    } else if (scriptStarted_) {
        script = "listening";
    }
    std::string line = "game " + FormatGameClock(GameClockMs()) + " | time scale " +
                       FormatTimeScale(timeScale_) + " | " + toggle + " | " + script;
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        line += (i == 0 ? " | " : ", ") + recent_[i];
    }
    // The events come last, so the oldest are cut first.
    if (line.size() > width) {
        line.resize(width);
    }
    return line;
}

std::string FormatGameClock(double gameMs) {
    // Cutting to whole tenths before splitting keeps the parts consistent: 59960 ms gives 599
    // tenths and so 0:59.9, not 0:60.0.
    const auto tenths = static_cast<std::uint64_t>(gameMs / 100.0);
    const std::uint64_t seconds = tenths / 10;
    char text[48];
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ".%" PRIu64, seconds / 60,
                      seconds % 60, tenths % 10);
    } else {
        std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ".%" PRIu64,
                      seconds / 3600, seconds / 60 % 60, seconds % 60, tenths % 10);
    }
    return text;
}

}  // namespace sim
