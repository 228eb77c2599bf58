#include "input/KeyTable.h"

#include "platform/TickCount.h"

KeyRecord keyTable[KEY_TABLE_SIZE];

namespace {

// Every field is shared between the keyboard-event context and the script context; a
// relaxed access keeps each word whole without costing a fence.
constexpr std::memory_order FIELD_ORDER = std::memory_order_relaxed;

}  // namespace

void HandleKeyboardEvent(std::uint32_t keyCode, std::uint16_t /*repeatCount*/,
                         std::uint8_t /*hwScanCode*/, int /*extendedFlag*/, int altFlag,
                         int priorDownFlag, int upFlag) {
    if (keyCode >= KEY_TABLE_SIZE) {
        return;
    }
    KeyRecord& record = keyTable[keyCode];
    record.stampMs.store(GetTickCount(), FIELD_ORDER);
    record.altFlag.store(altFlag, FIELD_ORDER);
    record.priorDownFlag.store(priorDownFlag, FIELD_ORDER);
    record.upFlag.store(upFlag, FIELD_ORDER);
}

bool WasKeyJustReleased(std::uint32_t keyCode, bool consume) {
    if (keyCode >= KEY_TABLE_SIZE) {
        return false;
    }
    const std::uint32_t nowMs = GetTickCount();
    const KeyRecord& record = keyTable[keyCode];
    // Unsigned arithmetic: the end of the window wraps modulo 2^32 like the tick count.
    const std::uint32_t windowEndMs = record.stampMs.load(FIELD_ORDER) + JUST_RELEASED_WINDOW_MS;
    const bool justReleased = nowMs < windowEndMs && record.upFlag.load(FIELD_ORDER) != 0;
    if (justReleased && consume) {
        ClearKeyRecord(keyCode);
    }
    return justReleased;
}

void ClearKeyRecord(std::uint32_t keyCode) {
    KeyRecord& record = keyTable[keyCode];
    record.stampMs.store(0, FIELD_ORDER);
    record.altFlag.store(0, FIELD_ORDER);
    record.priorDownFlag.store(0, FIELD_ORDER);
    record.upFlag.store(0, FIELD_ORDER);
}
