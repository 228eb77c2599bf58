// The key state table: the last keyboard event of every tracked virtual-key code,
// stamped with the tick count, and the "was this key just released?" query.
//
// The host calls HandleKeyboardEvent in its keyboard-event context while the script
// queries and clears records in its own context, possibly at the same moment. There is
// no lock: every field is a 32-bit word written and read with one relaxed atomic access,
// never torn, with no ordering between the fields of a record. A query racing an update
// may see the new stamp with the old flags or the reverse; at worst one toggle is missed
// or delayed.
#pragma once

#include <atomic>
#include <cstdint>

// Virtual-key codes 0 to 254 are tracked; codes of 255 and above are ignored.
inline constexpr std::uint32_t KEY_TABLE_SIZE = 255;
// A release counts as "just released" for this long after its stamp.
inline constexpr std::uint32_t JUST_RELEASED_WINDOW_MS = 100;

// The last event of one key. All fields zero means no event (or a cleared one).
struct KeyRecord {
    std::atomic<std::uint32_t> stampMs;  // tick count when the event was recorded
    std::atomic<int> altFlag;            // the event's Alt flag, as the host gave it
    std::atomic<int> priorDownFlag;      // the event's prior-down flag, as the host gave it
    std::atomic<int> upFlag;             // nonzero when the event was a release
};

// One record per virtual-key code, indexed by the code; all zero at load.
extern KeyRecord keyTable[KEY_TABLE_SIZE];

// The keyboard handler registered with the host. Overwrites the key's whole record with
// the current tick count and the event's flags; codes of 255 and above are ignored.
// Repeat count, scan code and extended-key flag are not kept.
void HandleKeyboardEvent(std::uint32_t keyCode, std::uint16_t repeatCount, std::uint8_t hwScanCode,
                         int extendedFlag, int altFlag, int priorDownFlag, int upFlag);

// True when the key's last event is a release stamped less than JUST_RELEASED_WINDOW_MS
// before now (sum and comparison wrap modulo 2^32). When it is true and consume is set,
// the record is cleared. Codes of 255 and above are never just released.
bool WasKeyJustReleased(std::uint32_t keyCode, bool consume);

// Zeroes the key's record. keyCode must be below KEY_TABLE_SIZE.
void ClearKeyRecord(std::uint32_t keyCode);
