/*
 * Turns the log of host calls from a replay into text: a line for each call worth showing, then a
 * summary. FormatTimeline walks the log once, in the order given, takes the wording from Describe
 * and keeps the counts itself. TimeScaleOf is the one test for a time-scale change, and both the
 * wording and the counts rest on it, so they agree. It writes its output only on success, which
 * lets FormatTimeline carry the last value to the end of the loop.
 */
#include "sim/Timeline.h"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "toggle/ToggleScript.h"

namespace sim {
namespace {

std::string Hex(std::uint64_t value, int digits) {
    char text[24];
    // digits is a minimum width: 0x59 with 2 digits gives "0x59", and a wider value is still
    // printed whole. Sixteen digits, the prefix and the terminator take 19 of the 24 characters.
    std::snprintf(text, sizeof text, "0x%0*" PRIX64, digits, value);
    return text;
}

const char* ActionName(KeyAction action) {
    switch (action) {
        case KeyAction::Press:
            return "pressed";
        case KeyAction::Repeat:
            return "repeated (held down)";
        case KeyAction::Release:
            return "released";
    }
    return "?";
}

// What one logged call means to a reader; empty for calls not worth a line (yields).
std::string Describe(const HostCall& call) {
    float timeScale = 0;
    switch (call.kind) {
        case HostCall::Kind::ScriptRegister:
            return "host: script registered";
        case HostCall::Kind::ScriptUnregister:
            return "host: script unregistered";
        case HostCall::Kind::KeyboardHandlerRegister:
            return "host: keyboard handler registered";
        case HostCall::Kind::KeyboardHandlerUnregister:
            return "host: keyboard handler unregistered";
        case HostCall::Kind::ScriptWait:
            // A wait of 0 ms gives an empty text, which FormatTimeline takes as no line.
            return call.waitMs == 0 ? "" : "script pauses " + std::to_string(call.waitMs) + " ms";
        case HostCall::Kind::KeyboardEvent:
            return "key " + Hex(call.key.keyCode, 2) + " " + ActionName(call.key.action);
        case HostCall::Kind::NativeCall:
            if (TimeScaleOf(call, timeScale)) {
                return "TIME SCALE " + FormatTimeScale(timeScale) +
                       (timeScale == NORMAL_TIME_SCALE ? " (normal speed)" : " (slow motion)") +
                       ", argument word " + Hex(call.arguments[0], 16);
            }
            return "native " + Hex(call.hash, 16) + " with " +
                   std::to_string(call.arguments.size()) + " argument words";
    }
    return "";
}

}  // namespace

bool TimeScaleOf(const HostCall& call, float& timeScale) {
    // The size is tested before arguments[0] is read. The float fills the low 32 bits of its word,
    // so a word with any high bit set is refused.
    if (call.kind != HostCall::Kind::NativeCall || call.hash != TIME_SCALE_NATIVE ||
        call.arguments.size() != 1 || (call.arguments[0] >> 32) != 0) {
        return false;
    }
    // Reinterprets the bits instead of converting the number: the word 0x3F000000 gives 0.5, not
    // 1056964608.
    timeScale = std::bit_cast<float>(static_cast<std::uint32_t>(call.arguments[0]));
    return true;
}

std::string FormatTimeScale(float timeScale) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, timeScale);
    // to_chars writes no terminating zero, so the text ends at result.ptr.
    return std::string(text, result.ptr);
}

std::string FormatTimeline(const Scenario& scenario, const std::vector<HostCall>& calls) {
    std::string out = "Scenario " + scenario.name + ": " + std::to_string(scenario.lengthMs) +
                      " ms, a frame every " + std::to_string(scenario.host.frameMs) +
                      " ms, tick count at start " + std::to_string(scenario.host.startTickMs) +
                      "\n\n";
    int keyEvents = 0;
    int timeScaleChanges = 0;
    int otherNatives = 0;
    float timeScale = NORMAL_TIME_SCALE;
    for (const HostCall& call : calls) {
        const std::string what = Describe(call);
        if (!what.empty()) {
            char time[24];
            // Padded to eight columns, so the texts line up for times up to 99999999 ms.
            std::snprintf(time, sizeof time, "%8" PRIu64 " ms  ", call.atMs);
            out += time + what + "\n";
        }
        if (call.kind == HostCall::Kind::KeyboardEvent) {
            ++keyEvents;
        } else if (call.kind == HostCall::Kind::NativeCall) {
            // Any other native leaves timeScale as it was, so after the loop it holds the last
            // change, or normal speed if there was none.
            TimeScaleOf(call, timeScale) ? ++timeScaleChanges : ++otherNatives;
        }
    }
    out += "\nSummary: " + std::to_string(keyEvents) + " key events, " +
           std::to_string(timeScaleChanges) + " time-scale changes, " +
           std::to_string(otherNatives) + " other native calls; time scale at the end " +
           FormatTimeScale(timeScale) + "\n";
    return out;
}

}  // namespace sim
