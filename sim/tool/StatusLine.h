// The one-line view of a running host that the interactive mode redraws: a game clock that
// advances at the current time scale, the time scale, the toggle key, whether the script
// is in a pause, and the last few events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "sim/SimHost.h"

namespace sim {

// How many events the status line keeps, newest first.
inline constexpr std::size_t STATUS_RECENT_EVENTS = 3;

class StatusLine {
  public:
    // Takes in the calls a host has logged since the last Follow (calls is the host's whole
    // log, which only grows) and sets the clock to nowMs, which never goes back.
    void Follow(const std::vector<HostCall>& calls, std::uint64_t nowMs);

    // Game time at the clock: virtual time weighted by the time scale in force. The game
    // runs at normal speed until the first time-scale change; a scale below zero or not a
    // number stops the game clock rather than running it backwards.
    double GameClockMs() const;
    float TimeScale() const { return timeScale_; }
    bool Pausing() const { return nowMs_ < pauseEndMs_; }

    // "game 0:12.3 | time scale 0.4 | toggle Y (0x59) | listening | 12.2s Y released, ...",
    // the script's state being "not started", "listening" for keys or "pausing 0.6s", and
    // the events newest first; cut to at most width characters.
    std::string Format(std::uint32_t toggleKey, std::size_t width) const;

  private:
    std::size_t seen_ = 0;            // calls of the log already taken in
    std::uint64_t nowMs_ = 0;         // the clock
    float timeScale_ = 1.0F;          // the time scale in force; normal speed until changed
    std::uint64_t scaleSinceMs_ = 0;  // when timeScale_ took effect
    double gameMsAtScale_ = 0;        // game clock when timeScale_ took effect
    std::uint64_t pauseEndMs_ = 0;    // end of the script's last non-zero wait; 0 if none
    bool scriptStarted_ = false;      // the script has run at least once
    std::deque<std::string> recent_;  // texts of the last events, newest first
};

// Game time as "m:ss.t", or "h:mm:ss.t" from an hour on.
std::string FormatGameClock(double gameMs);

}  // namespace sim
