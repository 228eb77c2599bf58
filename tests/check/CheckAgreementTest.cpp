// The checker's values are what the plug-in loads: for every fixture, for a missing file and
// for many generated files, the toggle key and slow speed the checker reports equal what
// LoadSettings puts in memory, reading the same file as the plug-in on Windows reads it.
//
// Runs natively and as a Windows program. On Windows the plug-in reads each file itself,
// through the C runtime's text mode; elsewhere it reads the file's text-mode translation.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/Platform.h"
#include "check/Report.h"
#include "check/ReportFacts.h"
#include "check/SettingsCheck.h"
#include "settings/IniFile.h"
#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "toggle/SettingsLoading.h"

namespace {

struct Loaded {
    std::uint32_t toggleKey;
    float slowMoSpeed;
};

// What a freshly loaded plug-in puts in memory when it starts beside a settings file holding
// bytes, or beside none.
Loaded LoadedByThePlugIn(const std::optional<std::string>& bytes) {
    sim::WorkingFolder folder;
    if (bytes) {
        folder.Write(SETTINGS_FILE, check::ReaderCopyBytes(*bytes));
    }
    ResetPluginState();
    LoadSettings();
    return {toggleKey, slowMoSpeed};
}

check::CheckResult CheckedByTheChecker(const std::optional<std::string>& bytes) {
    sim::TempFolder folder;
    if (bytes) {
        folder.Write(SETTINGS_FILE, *bytes);
    }
    check::CheckResult result;
    std::string reason;
    EXPECT_TRUE(check::CheckSettingsFile(folder.File(SETTINGS_FILE), result, reason)) << reason;
    return result;
}

// Checks the file and loads it; returns the check's result after comparing the values.
check::CheckResult ExpectTheSameValues(const std::optional<std::string>& bytes) {
    const check::CheckResult checked = CheckedByTheChecker(bytes);
    const Loaded loaded = LoadedByThePlugIn(bytes);
    const std::string file = bytes ? "\"" + Escaped(*bytes) + "\"" : "no file";
    EXPECT_EQ(checked.toggleKey, loaded.toggleKey) << file;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(checked.slowMoSpeed),
              std::bit_cast<std::uint32_t>(loaded.slowMoSpeed))
        << file << ": " << checked.slowMoSpeed << " and " << loaded.slowMoSpeed;
    return checked;
}

// Line number (from 1) of the file's bytes, without its line end.
std::string_view LineOf(std::string_view bytes, std::size_t number) {
    for (std::size_t i = 1; i < number && !bytes.empty(); ++i) {
        const std::size_t end = bytes.find('\n');
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    bytes = bytes.substr(0, bytes.find('\n'));
    return bytes.ends_with('\r') ? bytes.substr(0, bytes.size() - 1) : bytes;
}

// Every line the checker tells a player to type is proven: the file with each mistake's fix
// in place, loaded by the plug-in itself, gives what the report says the player means, and
// each line to type that a mistake prints is a line of that file.
void ExpectProvenFix(const std::string& bytes, const check::CheckResult& checked) {
    const std::string file = "\"" + Escaped(bytes) + "\"";
    for (const check::Finding& finding : checked.findings) {
        if (finding.applies == check::Applies::Unproven) {
            ADD_FAILURE() << file << ": line " << finding.line << " has no proven line to type";
            continue;
        }
        for (const check::LineEdit& edit : finding.edits) {
            // A line kept in part as the player wrote it (a setting taken off a line that is
            // only asked about) is no line to type.
            const std::string_view written = LineOf(bytes, edit.line);
            const bool keptInPart =
                edit.text.size() < written.size() && written.starts_with(edit.text);
            if (edit.kind == check::EditKind::Replace && !edit.text.starts_with('[') &&
                !keptInPart) {
                EXPECT_NE(finding.Text().find(edit.text), std::string::npos)
                    << file << ": line " << finding.line << " prints no \"" << edit.text
                    << "\": " << finding.Text();
            }
        }
    }
    for (const check::CountedFinding& finding : checked.counted) {
        EXPECT_NE(finding.applies, check::Applies::Unproven)
            << file << ": line " << finding.line << " has no proven line to type";
    }
    if (checked.fix.changes.empty()) {
        // Nothing to change: what the plug-in reads is what the player means, or no fix can
        // say it.
        if (checked.fix.withoutFix.empty()) {
            EXPECT_EQ(checked.findings.size(), 0U) << file;
            if (checked.meantToggleKey) {
                EXPECT_EQ(checked.toggleKey, *checked.meantToggleKey) << file;
            }
            if (checked.meantSlowMoSpeed) {
                EXPECT_EQ(checked.slowMoSpeed, *checked.meantSlowMoSpeed) << file;
            }
        }
        return;
    }
    const Loaded loaded = LoadedByThePlugIn(checked.fix.bytes);
    const std::string fixed = file + " fixed as \"" + Escaped(checked.fix.bytes) + "\"";
    if (checked.meantToggleKey) {
        EXPECT_EQ(loaded.toggleKey, *checked.meantToggleKey) << fixed;
    }
    if (checked.meantSlowMoSpeed) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.slowMoSpeed),
                  std::bit_cast<std::uint32_t>(*checked.meantSlowMoSpeed))
            << fixed;
    }
    // A second fix changes nothing.
    const check::CheckResult again = CheckedByTheChecker(checked.fix.bytes);
    EXPECT_TRUE(again.fix.changes.empty()) << fixed << ": " << again.fix.changes.front().after;
    EXPECT_EQ(check::AllCounted(again).size(), checked.fix.withoutFix.size()) << fixed;
}

TEST(CheckAgreement, OnEveryFixture) {
    const std::vector<std::string> names = CheckFixtureNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadCheckFixture(name + ".ini");
        const check::CheckResult checked = ExpectTheSameValues(bytes);
        ExpectProvenFix(bytes, checked);
        EXPECT_EQ(BrokenFact(bytes, checked), "") << Escaped(bytes);
    }
}

TEST(CheckAgreement, OnAMissingFile) {
    const check::CheckResult checked = ExpectTheSameValues(std::nullopt);
    EXPECT_FALSE(checked.fileExists);
}

// An empty toggleKey extracts nothing, so the plug-in keeps the key it had before loading,
// and the checker says so.
TEST(CheckAgreement, AnEmptyKeyKeepsTheKeyOfBeforeLoading) {
    const check::CheckResult checked =
        ExpectTheSameValues("[TavrinelSettings]\ntoggleKey=  # none\nslowMoSpeed=0.25\n");
    EXPECT_EQ(checked.key.origin, check::Origin::EmptyEntry);
    EXPECT_EQ(checked.key.line, 2U);
}

// Random files made of the pieces that matter to the reader and to the player: section lines
// right and wrong, entries with blanks, other cases, misspelt names and other separators,
// values of every kind, as typed, pasted from web pages or typed on other keyboards, the lengths
// around the reader's limit, every line end text mode treats specially, Ctrl-Z and NUL bytes.
class FileMaker {
  public:
    explicit FileMaker(std::uint32_t seed) : random_(seed) {}

    std::string Make() {
        std::string file;
        const std::size_t lines = Pick(9);
        // At times every line pasted with the same mark before it or around it, as chat apps
        // and web pages paste lines.
        const std::size_t decoration = Pick(DECORATIONS.size() * 3);
        for (std::size_t i = 0; i < lines; ++i) {
            std::string line = Line();
            if (decoration < DECORATIONS.size() && !line.empty()) {
                const std::string& mark = DECORATIONS[decoration];
                line = mark == "`"   ? "`" + line + "`"
                       : mark == "1" ? std::to_string(i + 1) + "  " + line
                                     : mark + line;
            }
            file += line;
            file += i + 1 < lines ? Any(LINE_ENDS) : Any(LAST_LINE_ENDS);
        }
        return file;
    }

  private:
    std::string Line() {
        switch (Pick(6)) {
            case 0:
                return Any(SECTION_LINES);
            case 1:
                return "";
            case 2:
                return Any(OTHER_LINES);
            default:
                return Any(INDENTS) + Any(KEYS) + Any(EQUALS) + Value();
        }
    }

    std::string Value() {
        if (Pick(8) == 0) {
            // Lines that end around the reader's limit.
            return "0x" +
                   std::string(static_cast<std::size_t>(INI_MAX_READ_CHARS) - 14 + Pick(5), '1');
        }
        return Any(VALUES);
    }

    std::size_t Pick(std::size_t count) { return random_() % count; }
    const std::string& Any(const std::vector<std::string>& texts) {
        return texts[Pick(texts.size())];
    }

    std::mt19937 random_;

    const std::vector<std::string> SECTION_LINES = {"[TavrinelSettings]",
                                                    "[TavrinelSettings]",
                                                    "\xEF\xBB\xBF[TavrinelSettings]",
                                                    " [TavrinelSettings]",
                                                    "[TavrinelSettings] ",
                                                    "[tavrinelsettings]",
                                                    "[Other]",
                                                    "[TavrinelSettings",
                                                    "[TavrinelSettings]#x",
                                                    "[TavrinelSettings]\x1A",
                                                    "[Tavrinel]",
                                                    "[Tavrinel Settings] ; mine"};
    const std::vector<std::string> OTHER_LINES = {"# a comment",
                                                  "   ",
                                                  "\r",
                                                  std::string("\0x", 2),
                                                  "x=1",
                                                  std::string(170, 'c'),
                                                  "Toggle key: press it in game",
                                                  "Slow motion speed: default 0.40",
                                                  "slowMoSpeed - 0.1 to 1.0, lower is slower",
                                                  "Set toggleKey=0x54 for T",
                                                  "[Tavrinel Settings]",
                                                  "; toggleKey=0x41",
                                                  "slowMoSpeed range: 0.05-1.0",
                                                  "`toggleKey=0x54`",
                                                  "<toggleKey>0x54</toggleKey>",
                                                  "my togle key is F5",
                                                  "[TavrinelSettings Profile2]"};
    const std::vector<std::string> DECORATIONS = {"* ", "- ", "> ", "1", "`"};
    const std::vector<std::string> INDENTS = {"", "", "", " ", "\t"};
    const std::vector<std::string> KEYS = {
        "toggleKey",   "toggleKey",  "slowMoSpeed", "slowMoSpeed", "ToggleKey",
        "slowmospeed", "toggleKeyX", "togleKey",    "toggle_key",  "slowMotionSpeed"};
    const std::vector<std::string> EQUALS = {"=",   "=", "=",  " =",   " = ",
                                             "\t=", ":", "==", " => ", " "};
    const std::vector<std::string> VALUES = {"0x59",
                                             "59",
                                             "0X7a",
                                             "Y",
                                             "F5",
                                             "",
                                             "   ",
                                             "0x",
                                             "0,5",
                                             "0.25",
                                             "1.5",
                                             "-1",
                                             "fast",
                                             "1e99",
                                             "nan",
                                             "0.4 # note",
                                             "#",
                                             "A",
                                             "0x100",
                                             "Space",
                                             "0.5\x1Ajunk",
                                             "-0x5",
                                             "1e-50",
                                             "0x59\r",
                                             "0.25\t",
                                             std::string("0.5\0junk", 8),
                                             std::string("\0", 1),
                                             "+.5",
                                             "inf",
                                             "\xC2\xA0"
                                             "0x54",
                                             "\xE2\x80\x9C"
                                             "0.5\xE2\x80\x9D",
                                             "\xEF\xBC\x90x\xEF\xBC\x95\xEF\xBC\x94",
                                             "25%",
                                             "0x05",
                                             "0xA0",
                                             "Ctrl+T",
                                             "Left Shift",
                                             "0.1-1.0",
                                             "0.5 slower",
                                             "see below",
                                             "DIK_F5",
                                             "x0.5",
                                             "O.25",
                                             "Entf",
                                             "\xD9\xA0\xD9\xAB\xD9\xA2\xD9\xA5",
                                             "0\xF5"
                                             "54",
                                             "\xC3\x89"
                                             "chap"};
    const std::vector<std::string> LINE_ENDS = {"\n",     "\n", "\r\n",        "\r\n",
                                                "\r\r\n", "\r", "\xE2\x80\xA8"};
    const std::vector<std::string> LAST_LINE_ENDS = {"\n", "\r\n", "", "\x1A", "\r"};
};

// How many generated files a run checks: a few for the everyday run (a build may set more),
// any number with the environment variable TAVRINEL_GENERATED_FILES (e.g. 5000 for a long
// run).
#ifndef TAVRINEL_GENERATED_FILES_DEFAULT
#define TAVRINEL_GENERATED_FILES_DEFAULT 150
#endif
int GeneratedFileCount() {
    const char* count = std::getenv("TAVRINEL_GENERATED_FILES");
    return count != nullptr && *count != '\0' ? std::atoi(count) : TAVRINEL_GENERATED_FILES_DEFAULT;
}

// The check with every question answered yes, as --fix at a terminal makes it: its fix is
// proven as every fix is, loses none of the player's lines, and gives each setting answered
// the value of the question's line to type.
void ExpectProvenAnswers(const std::string& bytes, const check::CheckResult& checked) {
    if (checked.questions.empty()) {
        return;
    }
    check::Choices answers;
    for (const check::Question& question : checked.questions) {
        answers.meantLines[question.setting] = question.text;
    }
    check::CheckResult answered;
    std::string reason;
    ASSERT_TRUE(check::CheckWithAnswers(bytes, answers, answered, reason)) << reason;
    ExpectProvenFix(bytes, answered);
    if (answered.fix.changes.empty()) {
        return;
    }
    const check::CheckResult fixed = CheckedByTheChecker(answered.fix.bytes);
    EXPECT_EQ(
        check::ReadsWorse(answered, fixed, answered.meantToggleKey, answered.meantSlowMoSpeed), "")
        << Escaped(bytes);
    for (const check::Question& question : checked.questions) {
        EXPECT_TRUE(question.setting == check::KEY_SETTING ? answered.meantToggleKey.has_value()
                                                           : answered.meantSlowMoSpeed.has_value())
            << Escaped(bytes) << ": line " << question.line << " answered yes means no value";
    }
}

TEST(CheckAgreement, OnGeneratedFiles) {
    FileMaker maker(20261213);
    const int count = GeneratedFileCount();
    ASSERT_GT(count, 0) << "TAVRINEL_GENERATED_FILES is no positive number";
    for (int round = 0; round < count; ++round) {
        const std::string file = maker.Make();
        const check::CheckResult checked = ExpectTheSameValues(file);
        ExpectProvenFix(file, checked);
        ExpectProvenAnswers(file, checked);
        EXPECT_EQ(BrokenFact(file, checked), "") << Escaped(file);
        const std::string report = check::FormatReport(SETTINGS_FILE, checked);
        EXPECT_EQ(LineToTypeReadOtherwise(report), "") << Escaped(file);
        EXPECT_EQ(UnearnedAllClear(checked, report), "") << Escaped(file);
        // The checker also names the line each value comes from, NUL bytes or not.
        EXPECT_NE(checked.key.origin, check::Origin::Untraced) << Escaped(file);
        EXPECT_NE(checked.speed.origin, check::Origin::Untraced) << Escaped(file);
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
