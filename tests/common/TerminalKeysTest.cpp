// What the terminal sends for a typed key, decoded into virtual-key codes.
#include "common/TerminalKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KeyNames.h"

namespace {

using Kind = common::TerminalKey::Kind;

struct KeyCase {
    const char* bytes;
    bool moreMayFollow;
    Kind kind;
    std::uint32_t code;  // for Key
    std::size_t length;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.bytes)) << (c.moreMayFollow ? " (more)" : "");
}

class TerminalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, DecodeToTheirVirtualKeyCodes) {
    const KeyCase& c = GetParam();
    const common::TerminalKey key = common::DecodeTerminalKey(c.bytes, c.moreMayFollow);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.length, c.length);
    if (c.kind == Kind::Key) {
        EXPECT_EQ(key.code, c.code) << common::HexCode(key.code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalKeys,
    testing::Values(
        // Letters in either case are the upper-case code; only the first key is taken.
        KeyCase{"y", true, Kind::Key, 0x59, 1}, KeyCase{"Yy", true, Kind::Key, 0x59, 1},
        KeyCase{"a", true, Kind::Key, 0x41, 1}, KeyCase{"z", true, Kind::Key, 0x5A, 1},
        KeyCase{"0", true, Kind::Key, 0x30, 1}, KeyCase{"9", true, Kind::Key, 0x39, 1},
        KeyCase{" ", true, Kind::Key, 0x20, 1}, KeyCase{"\r", true, Kind::Key, 0x0D, 1},
        KeyCase{"\n", true, Kind::Key, 0x0D, 1},
        // Quitting keys and bytes without a key here.
        KeyCase{"\x03", true, Kind::Quit, 0, 1}, KeyCase{"\x11", true, Kind::Quit, 0, 1},
        KeyCase{"-", true, Kind::Ignored, 0, 1}, KeyCase{"\x7F", true, Kind::Ignored, 0, 1},
        KeyCase{"\xC3\xA9", true, Kind::Ignored, 0, 1},
        // Escape alone: undecided while the rest of a sequence may come.
        KeyCase{"\x1B", true, Kind::Incomplete, 0, 0}, KeyCase{"\x1B", false, Kind::Key, 0x1B, 1},
        KeyCase{"\x1By", true, Kind::Key, 0x1B, 1}, KeyCase{"\x1B\x1B[A", true, Kind::Key, 0x1B, 1},
        // Arrows: cursor and keypad-application forms, with a modifier.
        KeyCase{"\x1B[A", true, Kind::Key, 0x26, 3}, KeyCase{"\x1B[B", true, Kind::Key, 0x28, 3},
        KeyCase{"\x1B[C", true, Kind::Key, 0x27, 3}, KeyCase{"\x1B[D", true, Kind::Key, 0x25, 3},
        KeyCase{"\x1BOA", true, Kind::Key, 0x26, 3}, KeyCase{"\x1BOD", true, Kind::Key, 0x25, 3},
        KeyCase{"\x1B[1;5C", true, Kind::Key, 0x27, 6},
        // F1 to F4: the VT100 form, xterm's with a modifier, the rxvt form.
        KeyCase{"\x1BOP", true, Kind::Key, 0x70, 3}, KeyCase{"\x1BOS", true, Kind::Key, 0x73, 3},
        KeyCase{"\x1B[1;2Q", true, Kind::Key, 0x71, 6},
        KeyCase{"\x1B[11~", true, Kind::Key, 0x70, 5},
        KeyCase{"\x1B[14~", true, Kind::Key, 0x73, 5},
        // F5 to F12 with the gaps in their numbering, and the Linux console's F1 to F5.
        KeyCase{"\x1B[15~", true, Kind::Key, 0x74, 5},
        KeyCase{"\x1B[17~", true, Kind::Key, 0x75, 5},
        KeyCase{"\x1B[21~", true, Kind::Key, 0x79, 5},
        KeyCase{"\x1B[23~", true, Kind::Key, 0x7A, 5},
        KeyCase{"\x1B[24;2~", true, Kind::Key, 0x7B, 7},
        KeyCase{"\x1B[[A", true, Kind::Key, 0x70, 4}, KeyCase{"\x1B[[E", true, Kind::Key, 0x74, 4},
        // Other sequences are taken whole and dropped: the gap at 16, Insert, Home.
        KeyCase{"\x1B[16~y", true, Kind::Ignored, 0, 5},
        KeyCase{"\x1B[2~", true, Kind::Ignored, 0, 4}, KeyCase{"\x1B[H", true, Kind::Ignored, 0, 3},
        // Unfinished sequences wait for their rest, and are dropped once none comes.
        KeyCase{"\x1B[", true, Kind::Incomplete, 0, 0},
        KeyCase{"\x1B[1;", true, Kind::Incomplete, 0, 0},
        KeyCase{"\x1B[[", true, Kind::Incomplete, 0, 0},
        KeyCase{"\x1BO", true, Kind::Incomplete, 0, 0},
        KeyCase{"\x1B[1", false, Kind::Ignored, 0, 3},
        // A control byte inside a sequence ends it; the byte is decoded on its own.
        KeyCase{"\x1B[1\x03", true, Kind::Ignored, 0, 3}));

}  // namespace

namespace {

using common::ESCAPE_WAIT_MS;

// Bytes that arrive at given times and the keys they give, looked at when each piece
// arrives and once the escape wait after the last piece is over.
struct Arrival {
    std::uint64_t atMs;
    const char* bytes;
};
struct BufferCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<std::uint32_t> keys;  // codes of the Key results in order; 0 for Ignored
};

void PrintTo(const BufferCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalKeyBuffer : public testing::TestWithParam<BufferCase> {};

TEST_P(TerminalKeyBuffer, WaitsForTheRestOfAnEscapeSequence) {
    const BufferCase& c = GetParam();
    common::TerminalKeyBuffer buffer;
    std::vector<std::uint32_t> keys;
    const auto take = [&](std::uint64_t nowMs) {
        for (common::TerminalKey key; buffer.Next(nowMs, key);) {
            keys.push_back(key.kind == Kind::Key ? key.code : 0);
        }
    };
    for (const Arrival& arrival : c.arrivals) {
        take(arrival.atMs);
        buffer.Add(arrival.bytes, arrival.atMs);
        take(arrival.atMs);
    }
    const std::uint64_t decidedByMs = buffer.DecidedByMs();
    if (decidedByMs != UINT64_MAX) {
        take(decidedByMs - 1);  // still within the wait: nothing more is decided
        EXPECT_EQ(buffer.DecidedByMs(), decidedByMs);
        take(decidedByMs);
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(buffer.DecidedByMs(), UINT64_MAX);
}

constexpr std::uint32_t ESCAPE = 0x1B;
constexpr std::uint32_t F5 = 0x74;

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalKeyBuffer,
    testing::Values(
        BufferCase{"LettersAtOnce", {{0, "ab"}}, {'A', 'B'}},
        BufferCase{"LoneEscapeOnceTheWaitIsOver", {{0, "\x1B"}}, {ESCAPE}},
        BufferCase{"F5InPiecesWithinTheWait", {{0, "\x1B"}, {20, "[1"}, {40, "5~"}}, {F5}},
        // The wait runs from the ESC byte: a rest that comes later is keys of its own.
        BufferCase{"RestAfterTheWait", {{0, "\x1B"}, {ESCAPE_WAIT_MS, "[A"}}, {ESCAPE, 0, 'A'}},
        BufferCase{"UnfinishedSequenceDropped", {{0, "\x1B[1"}}, {0}},
        BufferCase{"KeyThenEscape", {{0, "y\x1B"}}, {'Y', ESCAPE}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
