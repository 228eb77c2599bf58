// The checker does no harm to files that work: generated settings files as players write
// them, with notes, headings and prose around the two settings in several styles and
// languages, check without findings, and --fix leaves them byte for byte. The same files
// with one mistake on one setting's line, a mistake whose meaning is sure, are fixed on that
// line alone: the plug-in then loads the value meant, the other setting keeps its value, every
// other line stays byte for byte, and a second --fix changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckFixtures.h"
#include "check/Commands.h"
#include "check/Platform.h"
#include "check/ReaderModel.h"
#include "check/Report.h"
#include "common/KeyNames.h"
#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "toggle/SettingsLoading.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
    std::uint32_t toggleKey;
    float slowMoSpeed;
};

// What a freshly loaded plug-in puts in memory when it starts beside a settings file holding
// bytes, read as the plug-in reads them on Windows.
Loaded LoadedByThePlugIn(const std::string& bytes) {
    const sim::WorkingFolder folder;
    folder.Write(SETTINGS_FILE, check::ReaderCopyBytes(bytes));
    ResetPluginState();
    LoadSettings();
    return {toggleKey, slowMoSpeed};
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A generated settings file that works: its lines, how they end, and the two settings the
// plug-in reads from it.
struct WorkingFile {
    std::vector<std::string> lines;  // without their line ends
    std::string lineEnd;             // of every line ("\r\n" or "\n")
    bool lastLineEnds = true;        // whether the last line has its line end too
    std::size_t keyLine = 0;         // the toggleKey entry's index in lines
    std::size_t speedLine = 0;       // the slowMoSpeed entry's index in lines
    std::uint32_t key = 0;
    std::string keyText;
    std::string speedText;

    std::string LineEndOf(std::size_t index) const {
        return index + 1 < lines.size() || lastLineEnds ? lineEnd : "";
    }
    // The file's bytes before the line at index.
    std::string Before(std::size_t index) const {
        std::string bytes;
        for (std::size_t i = 0; i < index; ++i) {
            bytes += lines[i] + LineEndOf(i);
        }
        return bytes;
    }
    // The file's bytes from the line end of the line at index on.
    std::string After(std::size_t index) const {
        std::string bytes = LineEndOf(index);
        for (std::size_t i = index + 1; i < lines.size(); ++i) {
            bytes += lines[i] + LineEndOf(i);
        }
        return bytes;
    }
    std::string Bytes() const { return Before(lines.size()); }
};

// Settings files as players keep them: the section line and the two settings written right,
// any key that has a name and any slow speed, with comments, headings and notes in plain words
// before the section line, between the settings and after them, another program's section
// after Tavrinel's, Windows or Unix line ends. Every file works: no empty line and no line
// starting with "[" between the section line and the settings, and no note starts with a
// setting's name and "=".
class WorkingFileMaker {
  public:
    explicit WorkingFileMaker(std::uint32_t seed) : random_(seed) {
        for (std::uint32_t code = 0x08; code <= common::LAST_KEY_CODE; ++code) {
            // Keys a player can pick, whose key events arrive as their own code.
            if (!common::KeyName(code).empty() && !common::IsUnassignedKeyCode(code) &&
                common::MouseButtonName(code).empty() && common::KeyMessageCode(code) == code) {
                keys_.push_back(code);
            }
        }
    }

    WorkingFile Make() {
        WorkingFile file;
        file.lineEnd = Pick(2) == 0 ? "\r\n" : "\n";
        file.lastLineEnds = Pick(4) != 0;
        file.key = keys_[Pick(keys_.size())];
        file.keyText = common::HexCode(file.key);
        if (Pick(4) == 0) {
            std::transform(file.keyText.begin(), file.keyText.end(), file.keyText.begin(),
                           [](char c) { return c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c; });
        }
        file.speedText = Speed();

        std::vector<std::string>& lines = file.lines;
        // Before the section line: headings, notes of any kind and empty lines.
        for (std::size_t count = Pick(5); count > 0; --count) {
            lines.push_back(Pick(5) == 0 ? "" : Pick(2) == 0 ? Any(HEADINGS) : Any(NOTES));
        }
        if (!lines.empty() && Pick(6) == 0) {
            lines.front().insert(0, "\xEF\xBB\xBF");  // saved with a byte-order mark
        }
        lines.push_back("[TavrinelSettings]");
        // In the section, before, between and after the settings: notes, never an empty line.
        AddNotes(lines, Pick(3));
        const bool keyFirst = Pick(2) == 0;
        for (int setting = 0; setting < 2; ++setting) {
            if ((setting == 0) == keyFirst) {
                file.keyLine = lines.size();
                lines.push_back(std::string(TOGGLE_KEY_ENTRY) + "=" + file.keyText);
            } else {
                file.speedLine = lines.size();
                lines.push_back(std::string(SLOW_MO_SPEED_ENTRY) + "=" + file.speedText);
            }
            AddNotes(lines, Pick(3));
        }
        // After the section: an empty line, more notes, another program's section.
        switch (Pick(4)) {
            case 0:
                lines.push_back("");
                break;
            case 1:
                lines.push_back("");
                AddNotes(lines, 1 + Pick(2));
                break;
            case 2:
                if (Pick(2) == 0) {
                    lines.push_back("");
                }
                for (const std::string& line : Any(OTHER_SECTIONS)) {
                    lines.push_back(line);
                }
                break;
            default:
                break;
        }
        return file;
    }

  private:
    // A slow speed between 0 and 1 as players write it: "0.3", "0.25", "0.05", "0.40".
    std::string Speed() {
        const std::size_t hundredths = 1 + Pick(99);
        std::string text = "0." + std::to_string(hundredths / 10);
        if (hundredths % 10 != 0 || Pick(2) == 0) {
            text += std::to_string(hundredths % 10);
        }
        return text;
    }

    void AddNotes(std::vector<std::string>& lines, std::size_t count) {
        for (; count > 0; --count) {
            lines.push_back(Any(NOTES));
        }
    }

    std::size_t Pick(std::size_t count) { return random_() % count; }
    template <typename T>
    const T& Any(const std::vector<T>& items) {
        return items[Pick(items.size())];
    }

    std::mt19937 random_;
    std::vector<std::uint32_t> keys_;

    // Lines above the section line that name the file or the plug-in.
    const std::vector<std::string> HEADINGS = {
        "=== Tavrinel ===",        "Tavrinel settings",    "[Tavrinel Settings]",    "Tavrinel",
        "-----------------------", "; ==== Tavrinel ====", "##### Slow motion #####"};
    // Notes anywhere: comments and plain words, in several languages, some naming a setting
    // or a value (none starts with "[" or with a setting's name and "=").
    const std::vector<std::string> NOTES = {
        "; comment",
        "# comment",
        "; toggleKey is the key's virtual-key code, in hexadecimal",
        "# 0x74 is F5, 0x59 is Y",
        "; default: toggleKey=0x59",
        "# slowMoSpeed=0.40 is the default",
        ";slowMoSpeed=0.5",
        "; 1.0 is normal speed, 0.5 half of it",
        "# Geschwindigkeit der Zeitlupe",
        "; Vitesse du ralenti",
        "; Velocidad de c\xC3\xA1mara lenta: 0.5 es la mitad",
        "# \xD0\xA1\xD0\xBA\xD0\xBE\xD1\x80\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C "
        "\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xB4\xD0\xBB\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x8F",
        "; \xE3\x82\xB9\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\xA2\xE3\x83\xBC\xE3\x82\xB7\xE3\x83\xA7"
        "\xE3\x83\xB3",
        "Toggle key: press it in game",
        "Slow motion speed: default 0.40",
        "slowMoSpeed - 0.1 to 1.0, lower is slower",
        "toggleKey - the key's hex code, e.g. 0x74 for F5",
        "Touche: F5 pour ralentir",
        "Vitesse : 0,5 = moiti\xC3\xA9 moins vite",
        "Zeitlupe: 0.3 ist langsam",
        "Tecla: usa F5",
        "Press the key once for slow motion, again for normal speed",
        "Hotkey for slow motion is below",
        "speed 0.25 = a quarter"};
    // Another program's section with its settings, after Tavrinel's.
    const std::vector<std::vector<std::string>> OTHER_SECTIONS = {
        {"[OtherMod]", "key=5"},
        {"[Display]", "width=1920", "height=1080"},
        {"[OtherMod]", "; its own settings", "enabled=1", "speed=2"},
        {"[OtherMod]", "toggleKey=0x75"}};
};

// A mistake players make on a setting's line whose meaning is sure, written from the
// setting's name and its value.
struct Mistake {
    const char* name;
    bool forKey;
    bool forSpeed;
    std::string (*write)(const std::string& name, const std::string& value);
};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return text;
}

// "toggle_key", "slow_mo_speed".
std::string WithUnderscores(const std::string& name) {
    std::string words;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            words += '_';
        }
        words += c;
    }
    return LowerCase(words);
}

const std::vector<Mistake> MISTAKES = {
    {"a blank before =", true, true,
     [](const std::string& name, const std::string& value) { return name + " =" + value; }},
    {"blanks around =", true, true,
     [](const std::string& name, const std::string& value) { return name + " = " + value; }},
    {"a tab before =", true, true,
     [](const std::string& name, const std::string& value) { return name + "\t=" + value; }},
    {"the name in lower case", true, true,
     [](const std::string& name, const std::string& value) {
         return LowerCase(name) + "=" + value;
     }},
    {"the name with a capital", true, true,
     [](const std::string& name, const std::string& value) {
         return static_cast<char>(name[0] - 'a' + 'A') + name.substr(1) + "=" + value;
     }},
    {"a colon for =", true, true,
     [](const std::string& name, const std::string& value) { return name + ": " + value; }},
    {"a colon for = without a blank", true, true,
     [](const std::string& name, const std::string& value) { return name + ":" + value; }},
    {"the value in quotes", true, true,
     [](const std::string& name, const std::string& value) { return name + "=\"" + value + "\""; }},
    {"the line indented by blanks", true, true,
     [](const std::string& name, const std::string& value) { return "  " + name + "=" + value; }},
    {"the line indented by a tab", true, true,
     [](const std::string& name, const std::string& value) { return "\t" + name + "=" + value; }},
    {"a decimal comma", false, true,
     [](const std::string& name, const std::string& value) {
         std::string comma = value;
         std::replace(comma.begin(), comma.end(), '.', ',');
         return name + "=" + comma;
     }},
    {"_ between the name's words", true, true,
     [](const std::string& name, const std::string& value) {
         return WithUnderscores(name) + "=" + value;
     }},
    {"a no-break space before the value", true, true,
     [](const std::string& name, const std::string& value) { return name + "=\xC2\xA0" + value; }},
};

// How many generated files a run checks: a few for the everyday run (a build may set more),
// any number with the environment variable TAVRINEL_GENERATED_FILES.
#ifndef TAVRINEL_GENERATED_FILES_DEFAULT
#define TAVRINEL_GENERATED_FILES_DEFAULT 100
#endif
int GeneratedFileCount() {
    const char* count = std::getenv("TAVRINEL_GENERATED_FILES");
    return count != nullptr && *count != '\0' ? std::atoi(count) : TAVRINEL_GENERATED_FILES_DEFAULT;
}

constexpr std::uint32_t SEED = 20270114;

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The values a working file gives the plug-in are the ones written in it.
void ExpectWorking(const WorkingFile& file, const std::string& context) {
    const Loaded loaded = LoadedByThePlugIn(file.Bytes());
    EXPECT_EQ(loaded.toggleKey, file.key) << context;
    EXPECT_EQ(Bits(loaded.slowMoSpeed), Bits(std::strtof(file.speedText.c_str(), nullptr)))
        << context;
}

// A working file checks without findings, and --fix leaves it as it is, without a copy.
TEST(NoHarm, AWorkingFileChecksCleanAndFixLeavesItAlone) {
    WorkingFileMaker maker(SEED);
    const int count = GeneratedFileCount();
    ASSERT_GT(count, 0) << "TAVRINEL_GENERATED_FILES is no positive number";
    for (int round = 0; round < count; ++round) {
        const WorkingFile file = maker.Make();
        const std::string bytes = file.Bytes();
        const std::string context = "\"" + Escaped(bytes) + "\"";
        ExpectWorking(file, context);
        ASSERT_FALSE(HasFailure()) << "the generated file does not work";

        const sim::TempFolder folder;
        const std::string path = folder.Write(SETTINGS_FILE, bytes);
        const check::CheckRun checked = check::RunCheck(path);
        EXPECT_EQ(checked.status, check::STATUS_NO_FINDINGS) << context << "\n" << checked.out;

        const check::CheckRun fixed = check::FixSettingsFile(path);
        EXPECT_EQ(fixed.status, check::STATUS_NO_FINDINGS) << context << "\n" << fixed.out;
        EXPECT_EQ(fixed.error, "") << context;
        EXPECT_EQ(folder.Read(SETTINGS_FILE), bytes)
            << context << " fixed as \"" << Escaped(folder.Read(SETTINGS_FILE)) << "\"\n"
            << fixed.out;
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{SETTINGS_FILE}) << context;
        if (HasFailure()) {
            break;
        }
    }
}

// A working file with one mistake on one setting's line: --fix mends that line alone.
TEST(NoHarm, OneMistakeIsFixedOnItsLineAlone) {
    WorkingFileMaker maker(SEED);
    const int count = GeneratedFileCount();
    ASSERT_GT(count, 0) << "TAVRINEL_GENERATED_FILES is no positive number";
    for (int round = 0; round < count; ++round) {
        const WorkingFile file = maker.Make();
        ExpectWorking(file, "\"" + Escaped(file.Bytes()) + "\"");
        ASSERT_FALSE(HasFailure()) << "the generated file does not work";

        // Each mistake in turn, on the toggle key's line one round through the table and on
        // the speed's the next, where it fits both.
        const std::size_t index = static_cast<std::size_t>(round) % MISTAKES.size();
        const Mistake& mistake = MISTAKES[index];
        const bool onKey =
            mistake.forKey &&
            (!mistake.forSpeed || (static_cast<std::size_t>(round) / MISTAKES.size()) % 2 == 0);
        const std::size_t line = onKey ? file.keyLine : file.speedLine;
        WorkingFile broken = file;
        broken.lines[line] = onKey ? mistake.write(TOGGLE_KEY_ENTRY, file.keyText)
                                   : mistake.write(SLOW_MO_SPEED_ENTRY, file.speedText);
        const std::string bytes = broken.Bytes();
        const std::string context = std::string(mistake.name) + " on line " +
                                    std::to_string(line + 1) + " of \"" + Escaped(bytes) + "\"";

        const sim::TempFolder folder;
        const std::string path = folder.Write(SETTINGS_FILE, bytes);
        const check::CheckRun run = check::FixSettingsFile(path);
        const std::string fixed = folder.Read(SETTINGS_FILE);
        const std::string result = context + " fixed as \"" + Escaped(fixed) + "\"\n" + run.out;
        EXPECT_EQ(run.error, "") << result;
        EXPECT_EQ(run.status, check::STATUS_NO_FINDINGS) << result;

        // The value meant, and the other setting as it was.
        const Loaded loaded = LoadedByThePlugIn(fixed);
        EXPECT_EQ(loaded.toggleKey, file.key) << result;
        EXPECT_EQ(Bits(loaded.slowMoSpeed), Bits(std::strtof(file.speedText.c_str(), nullptr)))
            << result;

        // Every other line and every line end byte for byte: the broken line is replaced by
        // one line.
        const std::string before = broken.Before(line);
        const std::string after = broken.After(line);
        const bool keepsTheRest = fixed.size() >= before.size() + after.size() &&
                                  fixed.starts_with(before) && fixed.ends_with(after);
        EXPECT_TRUE(keepsTheRest) << result;
        if (keepsTheRest) {
            const std::string_view mended = std::string_view(fixed).substr(
                before.size(), fixed.size() - before.size() - after.size());
            EXPECT_EQ(mended.find_first_of("\r\n"), std::string_view::npos) << result;
        }

        // A copy of the file before, if anything changed, and nothing more.
        const std::set<std::string> names = Names(folder.Path());
        if (fixed == bytes) {
            EXPECT_EQ(names, std::set<std::string>{SETTINGS_FILE}) << result;
        } else {
            EXPECT_EQ(names, (std::set<std::string>{SETTINGS_FILE, "Tavrinel.ini.bak"})) << result;
            EXPECT_EQ(folder.Read("Tavrinel.ini.bak"), bytes) << result;
        }

        // A second fix changes nothing.
        const check::CheckRun again = check::FixSettingsFile(path);
        EXPECT_EQ(folder.Read(SETTINGS_FILE), fixed)
            << result << "\nfixed again as \"" << Escaped(folder.Read(SETTINGS_FILE)) << "\"\n"
            << again.out;
        EXPECT_EQ(Names(folder.Path()), names) << result;
        if (HasFailure()) {
            break;
        }
    }
}

// A key picked in a working file, or in one with one mistake on a setting's line, takes the
// toggle key's line and the mistake's line alone: the plug-in then loads that key and the
// speed written, and every other line stays byte for byte, with its line end.
TEST(NoHarm, AKeyPickedTakesTheKeysLineAndAMistakesLineAlone) {
    WorkingFileMaker maker(SEED);
    const int count = GeneratedFileCount();
    ASSERT_GT(count, 0) << "TAVRINEL_GENERATED_FILES is no positive number";
    for (int round = 0; round < count; ++round) {
        WorkingFile file = maker.Make();
        const std::uint32_t picked = file.key == 0x74 ? 0x54 : 0x74;
        // Each mistake in turn, and a round without one; on the key's line one round through
        // the table and on the speed's the next, where it fits both.
        const std::size_t index = static_cast<std::size_t>(round) % (MISTAKES.size() + 1);
        std::size_t line = file.keyLine;
        std::string context = "no mistake";
        if (index < MISTAKES.size()) {
            const Mistake& mistake = MISTAKES[index];
            const bool onKey =
                mistake.forKey &&
                (!mistake.forSpeed || (static_cast<std::size_t>(round) / MISTAKES.size()) % 2 == 0);
            line = onKey ? file.keyLine : file.speedLine;
            file.lines[line] = onKey ? mistake.write(TOGGLE_KEY_ENTRY, file.keyText)
                                     : mistake.write(SLOW_MO_SPEED_ENTRY, file.speedText);
            context = std::string(mistake.name) + " on line " + std::to_string(line + 1);
        }
        const std::string bytes = file.Bytes();
        const sim::TempFolder folder;
        const std::string path = folder.Write(SETTINGS_FILE, bytes);
        const check::CheckRun run = check::PickToggleKey(path, [&] {
            return check::KeyPress{check::KeyPressKind::Key, picked};
        });
        const std::string written = folder.Read(SETTINGS_FILE);
        const std::string result = context + ": \"" + Escaped(bytes) + "\" written as \"" +
                                   Escaped(written) + "\"\n" + run.out + run.error;
        EXPECT_EQ(run.status, check::STATUS_NO_FINDINGS) << result;

        const Loaded loaded = LoadedByThePlugIn(written);
        EXPECT_EQ(loaded.toggleKey, picked) << result;
        EXPECT_EQ(Bits(loaded.slowMoSpeed), Bits(std::strtof(file.speedText.c_str(), nullptr)))
            << result;

        // Split at line feeds, so that a line's carriage return counts as part of it.
        const std::vector<check::Line> before = check::SplitLines(bytes);
        const std::vector<check::Line> after = check::SplitLines(written);
        ASSERT_EQ(after.size(), before.size()) << result;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i != file.keyLine && i != line) {
                EXPECT_EQ(after[i].content, before[i].content)
                    << "line " << i + 1 << " of " << result;
            }
        }
        EXPECT_EQ(after.back().ended, before.back().ended) << result;
        EXPECT_EQ(folder.Read("Tavrinel.ini.bak"), bytes) << result;
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
