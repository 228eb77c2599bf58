/*
 * Feeds key events to the keyboard handler under a tick count the tests set themselves, then
 * checks the answers of WasKeyJustReleased and the raw records in keyTable. The table outlives a
 * single test, so each one resets the plug-in's state first. The tick must be set before an event,
 * which is stamped with it, and again before a query, which measures the release's age against it.
 */
#include "input/KeyTable.h"

#include <gtest/gtest.h>

#include "platform/TickCount.h"
#include "support/PluginState.h"

namespace {

constexpr std::uint32_t KEY = 0x59;

struct Event {
    std::uint32_t atTick;
    int upFlag;
};

struct QueryCase {
    const char* name;
    std::vector<Event> events;  // delivered to the handler in this order
    std::uint32_t nowTick;      // when the queries run
    bool consume;
    bool first;   // result of the first query
    bool second;  // result of an immediate second query
};

// The up flag also serves as the prior-down flag: a release comes from a key that was down, a
// press from one that was up.
void Deliver(std::uint32_t keyCode, const Event& event) {
    SetTickCount(event.atTick);
    HandleKeyboardEvent(keyCode, 1, 0x15, 0, 0, event.upFlag, event.upFlag);
}

class KeyTableQuery : public testing::TestWithParam<QueryCase> {
  protected:
    void SetUp() override { ResetPluginState(); }
};

TEST_P(KeyTableQuery, AnswersWhetherTheKeyWasJustReleased) {
    const QueryCase& c = GetParam();
    for (const Event& event : c.events) {
        Deliver(KEY, event);
    }
    SetTickCount(c.nowTick);
    EXPECT_EQ(WasKeyJustReleased(KEY, c.consume), c.first);
    // The tick has not moved since the first query, so a different answer can only come from
    // consuming the record.
    EXPECT_EQ(WasKeyJustReleased(KEY, c.consume), c.second);
}

constexpr std::uint32_t WRAP_STAMP = 0xFFFFFFC0;  // 64 ms before the tick count wraps

// A release counts while now is below its stamp plus 100: for 5000 the end is 5100, so 5099 counts
// and 5100 does not. The untouched key is asked at tick 10, within 100 of a zero stamp, so its
// clear up flag must decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTableQuery,
    testing::Values(
        QueryCase{"ReleaseJustNow", {{5000, 1}}, 5000, false, true, true},
        QueryCase{"Release99MsAgoCounts", {{5000, 1}}, 5099, false, true, true},
        QueryCase{"Release100MsAgoDoesNot", {{5000, 1}}, 5100, false, false, false},
        QueryCase{"ConsumingQueryClearsTheRecord", {{5000, 1}}, 5050, true, true, false},
        QueryCase{"PressDoesNotCount", {{5000, 0}}, 5010, false, false, false},
        QueryCase{"PressAfterReleaseReplacesIt", {{5000, 1}, {5020, 0}}, 5030, false, false, false},
        QueryCase{"ReleaseAfterPressCounts", {{5000, 0}, {5020, 1}}, 5030, true, true, false},
        QueryCase{"NeverTouchedKeyNeverCounts", {}, 10, false, false, false},
        // Stamped just before the wrap, the window's end wraps to 36: before the wrap now is
        // not below it, after the wrap the release counts until 100 ms have passed.
        QueryCase{"BeforeTheWrapAReleaseNearItDoesNotCount",
                  {{WRAP_STAMP, 1}},
                  WRAP_STAMP + 16,
                  false,
                  false,
                  false},
        QueryCase{"AfterTheWrapItCounts", {{WRAP_STAMP, 1}}, 0x10, false, true, true},
        QueryCase{"AfterTheWrapItAgesOutAfter100Ms", {{WRAP_STAMP, 1}}, 0x24, false, false, false}),
    [](const testing::TestParamInfo<QueryCase>& param) { return param.param.name; });

TEST(KeyTable, RecordsTheStampAndFlagsOfTheLastEvent) {
    ResetPluginState();
    SetTickCount(1234);
    // The prior-down and up flags differ here, so storing one in place of the other would show.
    HandleKeyboardEvent(KEY, 3, 0x15, 1, 1, 1, 0);
    EXPECT_EQ(keyTable[KEY].stampMs.load(), 1234U);
    EXPECT_EQ(keyTable[KEY].altFlag.load(), 1);
    EXPECT_EQ(keyTable[KEY].priorDownFlag.load(), 1);
    EXPECT_EQ(keyTable[KEY].upFlag.load(), 0);
}

TEST(KeyTable, CodesOf255AndAboveAreIgnored) {
    ResetPluginState();
    // 256 + KEY would land on KEY's record if the code were cut to its low byte.
    for (std::uint32_t code : {255U, 256U, 256U + KEY, 0xFFFFFFFFU}) {
        SetTickCount(7000);
        HandleKeyboardEvent(code, 1, 0, 0, 1, 1, 1);
        EXPECT_FALSE(WasKeyJustReleased(code, false)) << code;
        EXPECT_FALSE(WasKeyJustReleased(code, true)) << code;
    }
    // Sweeps the whole table, so that a refused code written to some other key's record is found
    // too.
    for (std::uint32_t code = 0; code < KEY_TABLE_SIZE; ++code) {
        EXPECT_EQ(keyTable[code].stampMs.load(), 0U) << code;
        EXPECT_EQ(keyTable[code].upFlag.load(), 0) << code;
    }
}

TEST(KeyTable, ClearZeroesEveryField) {
    ResetPluginState();
    SetTickCount(42);
    // 254 is the highest code not ignored. The tick and the three recorded flags are nonzero, so
    // each zero below must come from the clearing.
    HandleKeyboardEvent(254, 1, 0, 0, 1, 1, 1);
    ClearKeyRecord(254);
    EXPECT_EQ(keyTable[254].stampMs.load(), 0U);
    EXPECT_EQ(keyTable[254].altFlag.load(), 0);
    EXPECT_EQ(keyTable[254].priorDownFlag.load(), 0);
    EXPECT_EQ(keyTable[254].upFlag.load(), 0);
}

}  // namespace
