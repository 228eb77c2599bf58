// The line on the settings the plug-in loaded: keys by name and code, the toggle off for codes
// the key table does not track, speeds in everyday decimals whatever their size.
#include "sim/tool/LoadedSettings.h"

#include <gtest/gtest.h>

namespace {

struct LoadedCase {
    std::uint32_t toggleKey;
    float slowMoSpeed;
    const char* line;
};

const LoadedCase LOADED_CASES[] = {
    {0x59, 0.4F, "Loaded: toggle key Y (0x59), slow speed 0.4\n"},
    {0x74, 0.25F, "Loaded: toggle key F5 (0x74), slow speed 0.25\n"},
    {0xE8, 1.0F, "Loaded: toggle key 0xE8, slow speed 1\n"},
    {0x00, 0.0F, "Loaded: toggle key 0x00, slow speed 0\n"},
    {0xFE, -0.5F, "Loaded: toggle key 0xFE, slow speed -0.5\n"},
    {0xFF, 0.4F, "Loaded: toggle off (key code 0xFF), slow speed 0.4\n"},
    {0xFFFFFFFF, 0.4F, "Loaded: toggle off (key code 0xFFFFFFFF), slow speed 0.4\n"},
    {0x59, 1e-7F, "Loaded: toggle key Y (0x59), slow speed 0.0000001\n"},
    {0x59, 1e20F, "Loaded: toggle key Y (0x59), slow speed 100000000000000000000\n"},
    {0x59, 123.456F, "Loaded: toggle key Y (0x59), slow speed 123.456\n"},
    {0x59, -1e-45F,
     "Loaded: toggle key Y (0x59), slow speed "
     "-0.000000000000000000000000000000000000000000001\n"},
};

TEST(LoadedSettings, NamesTheKeyAndWritesTheSpeedWithoutScientificNotation) {
    for (const LoadedCase& c : LOADED_CASES) {
        EXPECT_EQ(sim::FormatLoadedSettings(c.toggleKey, c.slowMoSpeed), c.line);
    }
}

}  // namespace
