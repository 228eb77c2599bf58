/*
 * Feeds scenario text to the parser and checks either the scenario it fills in or the exact error
 * message. One text covers the accepted line kinds, with events given out of time order. The
 * rejected texts run as a parameterised test, one case per text, each comparing the whole message
 * including file name and line number. The last tests cover loading from disk and the built-in
 * text.
 */
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/DefaultScenario.h"

namespace {

TEST(Scenario, ReadsEveryKindOfLine) {
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        sim::ParseScenario("# a comment\n"
                           "length 3000 ms\n"
                           "\n"
                           "frame 0x10 ms   # sixteen\n"
                           "start tick 4294967000\r\n"
                           "at 900 ms release key 0x59\n"
                           "  at 100 ms press key 89\n"
                           "at 100 ms repeat key 0x100\n",
                           "s", scenario, error))
        << error;
    EXPECT_EQ(scenario.lengthMs, 3000U);
    // Numbers may be hexadecimal: 0x10 is read as 16, and the comment after it is ignored.
    EXPECT_EQ(scenario.host.frameMs, 16U);
    // This line ends in a carriage return and line feed, which must not spoil the number. The
    // value lies 296 below 2^32, so it needs all 32 unsigned bits.
    EXPECT_EQ(scenario.host.startTickMs, 4294967000U);
    ASSERT_EQ(scenario.events.size(), 3U);
    // Sorted by time; events of the same time keep their order.
    EXPECT_EQ(scenario.events[0].atMs, 100U);
    EXPECT_EQ(scenario.events[0].action, sim::KeyAction::Press);
    EXPECT_EQ(scenario.events[1].action, sim::KeyAction::Repeat);
    // The key code is kept whole, not cut to one byte, which would turn 0x100 into 0.
    EXPECT_EQ(scenario.events[1].keyCode, 0x100U);
    EXPECT_EQ(scenario.events[2].keyCode, 0x59U);
    EXPECT_EQ(scenario.events[2].action, sim::KeyAction::Release);
}

struct BadCase {
    const char* text;
    const char* error;  // the whole message, file and line included
};

class BadScenario : public testing::TestWithParam<BadCase> {};

TEST_P(BadScenario, IsRejectedWithItsFileAndLine) {
    sim::Scenario scenario;
    std::string error;
    EXPECT_FALSE(sim::ParseScenario(GetParam().text, "bad.scenario", scenario, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenario,
    testing::Values(
        BadCase{"", "bad.scenario:0: no length given (e.g. \"length 4000 ms\")"},
        BadCase{"at 5 ms release key 1\n",
                "bad.scenario:1: no length given (e.g. \"length 4000 ms\")"},
        BadCase{"length 100 ms\nat 5 ms jump key 1\n",
                "bad.scenario:2: unknown key action \"jump\" (expected press, repeat or release)"},
        BadCase{"length 100 ms\n\nat 5 ms release 1\n",
                "bad.scenario:3: cannot read \"at 5 ms release 1\" (expected length, frame, "
                "start tick or at ... key)"},
        BadCase{"length 0 ms\n", "bad.scenario:1: length must be 1 to 86400000 ms"},
        BadCase{"length 86400001 ms\n", "bad.scenario:1: length must be 1 to 86400000 ms"},
        BadCase{"length 99999999999999999999999 ms\n",
                "bad.scenario:1: length must be 1 to 86400000 ms"},
        BadCase{"length -5 ms\n", "bad.scenario:1: length must be 1 to 86400000 ms"},
        BadCase{"length 100 ms\nframe 0 ms\n", "bad.scenario:2: frame must be 1 to 1000 ms"},
        BadCase{"length 100 ms\nstart tick 4294967296\n",
                "bad.scenario:2: start tick must be 0 to 4294967295"},
        BadCase{"length 100 ms\nat 5 ms release key 0x100000000\n",
                "bad.scenario:2: key code must be 0 to 0xFFFFFFFF"},
        BadCase{"length 100 ms\nat 5x ms release key 1\n",
                "bad.scenario:2: event time must be 0 to 86400000 ms"},
        BadCase{"at 50 ms release key 1\nat 500 ms release key 1\nat 60 ms release key 1\n"
                "length 100 ms\n",
                "bad.scenario:2: event at 500 ms lies after the scenario's length of 100 ms"}));

TEST(Scenario, AnUnreadableFileIsAFault) {
    sim::Scenario scenario;
    std::string error;
    EXPECT_FALSE(sim::LoadScenarioFile("/nonexistent/x.scenario", scenario, error));
    EXPECT_EQ(error, "/nonexistent/x.scenario: cannot read the scenario file");
    // A directory may open like a file and fail only when read, so just the failure is checked,
    // not its wording.
    EXPECT_FALSE(sim::LoadScenarioFile(testing::TempDir(), scenario, error));
}

TEST(Scenario, TheBuiltInScenarioParses) {
    sim::Scenario scenario;
    std::string error;
    EXPECT_TRUE(sim::ParseScenario(sim::DEFAULT_SCENARIO_TEXT, "default", scenario, error))
        << error;
}

}  // namespace
