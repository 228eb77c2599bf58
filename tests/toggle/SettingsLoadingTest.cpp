/*
 * Checks how the text of the settings file becomes toggleKey and slowMoSpeed, and when loading
 * writes that file. A table of cases calls LoadSettings directly, and further tests cover a second
 * start, failing writes and the loaded values at work in a replay. The loading tests work in a
 * folder of their own and reset the plug-in's globals first, since these outlive a test. The last
 * two tests compare ParseToggleKey with standard stream input.
 */
#include "toggle/SettingsLoading.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <random>
#include <sstream>

#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "support/Replay.h"

namespace {

// What the plug-in writes into a folder that has no settings file.
constexpr const char* DEFAULT_FILE = "[TavrinelSettings]\ntoggleKey=0x59\nslowMoSpeed=0.40\n\n";
// toggleKey before loading: an entry that extracts nothing leaves this value.
constexpr std::uint32_t KEY_BEFORE = 0x42;

// A case without a file must give fileAfter, because the test falls back to the text in file when
// fileAfter is empty.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // the settings file before the start; none: missing
    std::uint32_t toggleKey;
    float slowMoSpeed;
    std::optional<std::string> fileAfter;  // none: unchanged
};

class LoadSettingsCase : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsCase, SetsBothSettingsAndWritesOnlyAMissingFile) {
    const LoadCase& c = GetParam();
    sim::WorkingFolder folder;
    if (c.file) {
        folder.Write("Tavrinel.ini", *c.file);
    }
    ResetPluginState();
    // This must follow the reset, which would put the key back to its load value. 0x42 differs
    // from the default 0x59, so a key left alone can be told from a key set to the default.
    toggleKey = KEY_BEFORE;

    LoadSettings();

    EXPECT_EQ(toggleKey, c.toggleKey);
    // Comparing bits demands the exact float and tells 0.0 from -0.0, which == does not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(slowMoSpeed),
              std::bit_cast<std::uint32_t>(c.slowMoSpeed))
        << slowMoSpeed;
    EXPECT_EQ(folder.Read("Tavrinel.ini"), c.fileAfter ? *c.fileAfter : *c.file);
    EXPECT_FALSE(folder.Exists("Tavrinel.initemp"));
}

// The entries bring their own line ends; the newline added here makes the blank line that closes
// the section.
std::string With(const std::string& entries) {
    return "[TavrinelSettings]\n" + entries + "\n";
}

// A bad key and a bad speed end differently. Key text without digits, such as "Y", stores 0, while
// blank text stores nothing and leaves 0x42; a missing entry gives the default 0x59. Speed text
// that is no number, not finite or outside the range of a float gives 0.4, but a number that
// parses is kept even when it is 0 or negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsCase,
    testing::Values(
        LoadCase{"MissingFileIsCreatedWithTheDefaults", std::nullopt, 0x59, 0.4F, DEFAULT_FILE},
        LoadCase{"NoSectionKeepsTheDefaultsInMemoryOnly", "[Other]\ntoggleKey=0x10\n", 0x59, 0.4F,
                 std::nullopt},
        LoadCase{"MissingKeyEntry", With("slowMoSpeed=0.25\n"), 0x59, 0.25F, std::nullopt},
        LoadCase{"MissingSpeedEntry", With("toggleKey=0x7A\n"), 0x7A, 0.4F, std::nullopt},
        LoadCase{"KeyWithoutPrefixIsHex", With("toggleKey=59\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"KeyWithPrefix", With("toggleKey=0x59\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"KeyWithUpperPrefixAndLowerDigits", With("toggleKey=0X7a\n"), 0x7A, 0.4F,
                 std::nullopt},
        LoadCase{"KeyWithComment", With("toggleKey=0x59 # the Y key\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"KeyWithoutDigitsIsZero", With("toggleKey=Y\n"), 0, 0.4F, std::nullopt},
        LoadCase{"EmptyKeyLeavesTheKeyUnchanged", With("toggleKey=   \n"), KEY_BEFORE, 0.4F,
                 std::nullopt},
        LoadCase{"LeadingBlanksAreSkipped", With("toggleKey=  0x5A\nslowMoSpeed=\t0.5\n"), 0x5A,
                 0.5F, std::nullopt},
        LoadCase{"KeyAbove32BitsSaturates", With("toggleKey=0x123456789\n"), 0xFFFFFFFF, 0.4F,
                 std::nullopt},
        LoadCase{"Speed", With("slowMoSpeed=0.25\n"), 0x59, 0.25F, std::nullopt},
        LoadCase{"SpeedWithTrailingText", With("slowMoSpeed=1.5x\n"), 0x59, 1.5F, std::nullopt},
        // A decimal comma ends the number: "0,5" is a speed of 0, which stops the game.
        LoadCase{"SpeedWithACommaEndsAtTheComma", With("slowMoSpeed=0,5\n"), 0x59, 0.0F,
                 std::nullopt},
        LoadCase{"SpeedIsNotRangeChecked", With("slowMoSpeed=-3\n"), 0x59, -3.0F, std::nullopt},
        LoadCase{"SpeedWithoutANumberFallsBack", With("slowMoSpeed=fast\n"), 0x59, 0.4F,
                 std::nullopt},
        LoadCase{"SpeedOutOfRangeFallsBack", With("slowMoSpeed=1e99\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"SpeedTooSmallFallsBack", With("slowMoSpeed=1e-99\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"SpeedNaNFallsBack", With("slowMoSpeed=nan\n"), 0x59, 0.4F, std::nullopt},
        LoadCase{"SpeedInfinityFallsBack", With("slowMoSpeed=-inf\n"), 0x59, 0.4F, std::nullopt}),
    [](const testing::TestParamInfo<LoadCase>& param) { return param.param.name; });

TEST(LoadSettings, ASecondStartWithAnUnchangedFileWritesNothing) {
    sim::WorkingFolder folder;
    ResetPluginState();
    LoadSettings();
    const auto written = std::filesystem::last_write_time(folder.Path() / "Tavrinel.ini");
    folder.Write("Tavrinel.ini", With("toggleKey=0x7A\nslowMoSpeed=0.25\n"));
    const auto edited = std::filesystem::last_write_time(folder.Path() / "Tavrinel.ini");
    // Guards the time check below against a clock that went backwards. Equal times are allowed, as
    // both writes may fall within one step of the file system's clock.
    ASSERT_GE(edited, written);

    // The reset also drops the cached section, so the second load has to read the edited file.
    ResetPluginState();
    LoadSettings();

    EXPECT_EQ(toggleKey, 0x7AU);
    EXPECT_EQ(slowMoSpeed, 0.25F);
    EXPECT_EQ(folder.Read("Tavrinel.ini"), With("toggleKey=0x7A\nslowMoSpeed=0.25\n"));
    // A rewrite with identical text would pass the content check, so the time is compared too.
    EXPECT_EQ(std::filesystem::last_write_time(folder.Path() / "Tavrinel.ini"), edited);
}

TEST(LoadSettings, AnUnwritableFolderReportsEachWriteAndTheScriptRunsOnTheDefaults) {
    sim::WorkingFolder folder;
    // A folder standing where the temporary file must go stops the writes, even for root.
    std::filesystem::create_directory(folder.Path() / "Tavrinel.initemp");
    ResetPluginState();
    sim::SimHost host({.startTickMs = 0, .frameMs = 10});

    testing::internal::CaptureStdout();
    const auto calls = Replay(host, {{500, 0x59, sim::KeyAction::Release}}, 1000);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();

    // One line for each of the two defaults, so the first failure does not stop the second write.
    EXPECT_EQ(out,
              "could not open temp ini file to write settings\n"
              "could not open temp ini file to write settings\n");
    EXPECT_FALSE(folder.Exists("Tavrinel.ini"));
    const auto changes = TimeScaleCalls(calls);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].timeScale, 0.4F);
}

TEST(LoadSettings, TheToggleUsesTheLoadedKeyAndSpeed) {
    sim::WorkingFolder folder;
    folder.Write("Tavrinel.ini", With("toggleKey=0x7A\nslowMoSpeed=0.25\n"));
    ResetPluginState();
    sim::SimHost host({.startTickMs = 0, .frameMs = 10});

    // Only 0x7A may toggle: its release at 1000 ms slows the game and the one at 3000 ms restores
    // it. Were the default key 0x59 still in force, the changes would come at 500 and 2500 ms
    // instead.
    const auto calls = Replay(host,
                              {{500, 0x59, sim::KeyAction::Release},
                               {1000, 0x7A, sim::KeyAction::Release},
                               {2500, 0x59, sim::KeyAction::Release},
                               {3000, 0x7A, sim::KeyAction::Release}},
                              4500);

    const auto changes = TimeScaleCalls(calls);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].atMs, 1000U);
    EXPECT_EQ(changes[0].timeScale, 0.25F);
    EXPECT_EQ(changes[1].atMs, 3000U);
    EXPECT_EQ(changes[1].timeScale, 1.0F);
    for (const sim::HostCall& call : calls) {
        if (call.kind == sim::HostCall::Kind::NativeCall && call.atMs == 1000) {
            // 0.25 is 1.0 times 2 to the power -2, so its exponent field is 127 - 2 = 125, or
            // 0x7D, and 0x7D shifted left by 23 is 0x3E800000. The upper half of the argument word
            // must be zero.
            EXPECT_EQ(call.arguments, std::vector<std::uint64_t>{0x3E800000});  // 0.25's bits
        }
    }
}

// The key text must parse exactly as `stream >> std::hex >> value` does.
std::uint32_t ParsedByStream(const std::string& text, std::uint32_t before) {
    std::istringstream stream(text);
    std::uint32_t value = before;
    // Blank text fails before any conversion and keeps the earlier value, while "x59" fails in the
    // conversion and stores 0. A minus sign wraps, so "-5" gives 0xFFFFFFFB.
    stream >> std::hex >> value;
    return value;
}

std::uint32_t ParsedByUs(const std::string& text, std::uint32_t before) {
    std::uint32_t value = before;
    ParseToggleKey(text.c_str(), value);
    return value;
}

TEST(ParseToggleKey, AgreesWithStreamInputOnTrickyTexts) {
    const char* texts[] = {"",           " ",          "\t\n\v\f\r ", "59",
                           "0x59",       "0X7a",       "  0x59",      "0x",
                           "0X",         "x59",        "0",           "00",
                           "0x0x5",      "00x5",       "0xx5",        "+5",
                           "-5",         "-0x5",       "+0x5",        "- 5",
                           "+",          "-",          "--5",         "ffffffff",
                           "100000000",  "-100000000", "-ffffffff",   "0x00000000000059",
                           "fffffffff0", "g",          "5g",          "1.5",
                           "#",          "0x59 #",     "\x80",        "0\xff"};
    for (const char* text : texts) {
        // Two starting values are needed: from 0, an untouched value looks like a stored 0, and
        // from 0x59, it looks like a parsed "59".
        for (std::uint32_t before : {0U, 0x59U}) {
            EXPECT_EQ(ParsedByUs(text, before), ParsedByStream(text, before))
                << "text \"" << text << "\"";
        }
    }
}

TEST(ParseToggleKey, AgreesWithStreamInputOnRandomTexts) {
    // Zero appears four times among the 22 characters, so that "0x" prefixes and leading zeros
    // come up more often.
    const std::string alphabet = " \t\n+-0000xX19aAfFgz#.\x80";
    // The fixed seed yields the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    for (int round = 0; round < 50000; ++round) {
        // Lengths run from 0 to 13, which takes in the empty text and numbers of more than the
        // eight hex digits that fit 32 bits.
        std::string text(random() % 14, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        // The starting value 7 is not zero, so a stored 0 differs from an untouched value. ASSERT
        // ends the test at the first mismatch.
        ASSERT_EQ(ParsedByUs(text, 7), ParsedByStream(text, 7)) << "text \"" << text << "\"";
    }
}

}  // namespace
