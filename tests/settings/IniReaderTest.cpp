/*
 * Reads small settings files through ReadIniEntry and compares the text delivered with what is
 * expected. The table-driven suite writes a case's content in each line-end form, or no file at
 * all, and reads one key. The cache suite rewrites the file between two reads, so that the value
 * found shows where the second one started. The reader's remembered section outlives a test, so it
 * has to be forgotten before a test's first read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "settings/IniFile.h"
#include "settings/SettingsFiles.h"
#include "sim/WorkingFolder.h"

namespace {

using namespace std::string_literals;

const std::string HEADER = "[TavrinelSettings]\n";

// The content is a std::string because several cases hold zero bytes. The plain pointers copy
// nothing, so their text must outlive the table: literals do, and so does LONGEST_VALUE at
// namespace scope.
struct ReadCase {
    const char* name;
    std::optional<std::string> file;  // the file's content; none: no file
    const char* key;
    const char* defaultValue;
    const char* expected;
};

// The buffer goes in holding the default and comes out holding the result. Status 0 is expected
// even when the entry or the whole file is missing. A wrong status is reported without stopping,
// so the caller still compares the value.
std::string Read(const std::string& path, const char* section, const char* key,
                 const char* defaultValue) {
    char value[INI_LINE_SIZE] = {};
    std::strcpy(value, defaultValue);
    EXPECT_EQ(ReadIniEntry(path.c_str(), section, key, value), 0);
    return value;
}

class IniReader : public testing::TestWithParam<ReadCase> {
  protected:
    sim::TempFolder folder;
};

TEST_P(IniReader, FindsTheCleanedValueOrTheCleanedDefault) {
    const ReadCase& c = GetParam();
    const std::string path = folder.File("Tavrinel.ini");
    // Without a file the content is empty, which has a single form, so the loop still runs once.
    for (const std::string& content : LineEndForms(c.file.value_or(""))) {
        // Both forms are read under the same section name. A position kept from the first pass
        // could let the second skip the header, and the header's line end would go untested.
        ForgetCachedSection();
        // Writing the empty content here would turn the missing-file case into the EmptyFile case.
        if (c.file) {
            WriteBytes(path, content);
        }
        EXPECT_EQ(Read(path, "TavrinelSettings", c.key, c.defaultValue), c.expected)
            << "line ends " << (content.find('\r') == std::string::npos ? "LF" : "CRLF");
    }
}

// A comment of a whole read's worth of characters: its line end comes in a read of its own.
const std::string LONG_COMMENT = "#" + std::string(INI_MAX_READ_CHARS - 1, 'c');
// Zero bytes where a crash cut a file short: more than two reads' worth, so that a line end
// after them comes in the same read as the last of them.
const std::string NUL_RUN(400, '\0');
// The longest value a read delivers for "toggleKey": a read's worth minus "toggleKey=".
const std::string LONGEST_VALUE(INI_MAX_READ_CHARS - std::strlen("toggleKey="), 'v');

// The s suffix keeps zero bytes in a literal; without it the content would stop at the first one.
// LONG_COMMENT fills one read, so its \n arrives alone in the next and must not pass for an empty
// line, which would end the section and give dflt instead of 1. "toggleKey=" takes 10 characters,
// so LONGEST_VALUE has INI_MAX_READ_CHARS - 10, and the tail behind it no longer fits the read.
// Trimming works from the end: in 0x59\x06\a\r the codes 13 and 7 go, and 6 stops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReader,
    testing::Values(
        ReadCase{"PlainValue", HEADER + "toggleKey=0x59\nslowMoSpeed=0.40\n\n", "toggleKey", "dflt",
                 "0x59"},
        ReadCase{"EntryAfterOtherLinesOfTheSection",
                 HEADER + "# comment\n  indented=1\ntoggleKey=0x59\nslowMoSpeed=0.40\n\n",
                 "slowMoSpeed", "dflt", "0.40"},
        ReadCase{"CommentCutAndBlanksTrimmedAtTheEndOnly",
                 HEADER + "toggleKey=  0x59  # the Y key\n", "toggleKey", "dflt", "  0x59"},
        ReadCase{"ValueStartingWithAHashIsEmpty", HEADER + "toggleKey=# none\n", "toggleKey",
                 "dflt", ""},
        ReadCase{"EmptyValue", HEADER + "toggleKey=\n", "toggleKey", "dflt", ""},
        ReadCase{"SpaceAndCodes7To13TrimmedFromTheEnd", HEADER + "toggleKey=0x59 \t\v\f\r\a\b\n",
                 "toggleKey", "dflt", "0x59"},
        ReadCase{"TrimmingStopsAtCode6", HEADER + "toggleKey=0x59\x06\a\r\n", "toggleKey", "dflt",
                 "0x59\x06"},
        ReadCase{"TrimmingStopsAtCode14", HEADER + "toggleKey=0x59\x0e\a\r\n", "toggleKey", "dflt",
                 "0x59\x0e"},
        ReadCase{"BlanksInsideTheValueStay", HEADER + "toggleKey=a \tb\n", "toggleKey", "dflt",
                 "a \tb"},
        ReadCase{"LongerKeyIsAnotherKey", HEADER + "toggleKeyX=1\n", "toggleKey", "dflt", "dflt"},
        ReadCase{"LongerKeyIsSkipped", HEADER + "toggleKeyX=1\ntoggleKey=2\n", "toggleKey", "dflt",
                 "2"},
        ReadCase{"BlankBeforeTheEqualsSignIsNoEntry", HEADER + "toggleKey =1\n", "toggleKey",
                 "dflt", "dflt"},
        ReadCase{"IndentedKeyIsNoEntry", HEADER + " toggleKey=1\n", "toggleKey", "dflt", "dflt"},
        ReadCase{"KeyIsCaseSensitive", HEADER + "togglekey=1\n", "toggleKey", "dflt", "dflt"},
        ReadCase{"EmptyLineEndsTheSection", HEADER + "\ntoggleKey=1\n", "toggleKey", "dflt",
                 "dflt"},
        ReadCase{"HeaderEndsTheSection", HEADER + "[Other]\ntoggleKey=1\n", "toggleKey", "dflt",
                 "dflt"},
        ReadCase{"HeaderWithATrailingBlankIsNoHeader", "[TavrinelSettings] \ntoggleKey=1\n",
                 "toggleKey", "dflt", "dflt"},
        ReadCase{"HeaderIsCaseSensitive", "[tavrinelsettings]\ntoggleKey=1\n", "toggleKey", "dflt",
                 "dflt"},
        ReadCase{"EntryOfAnotherSectionIsNotFound",
                 "toggleKey=1\n[Other]\ntoggleKey=2\n\n" + HEADER + "slowMoSpeed=1\n", "toggleKey",
                 "dflt", "dflt"},
        ReadCase{"EntryOnALastLineWithoutLineEnd", HEADER + "toggleKey=0x42", "toggleKey", "dflt",
                 "0x42"},
        ReadCase{"FirstMatchingEntryWins", HEADER + "toggleKey=1\ntoggleKey=2\n", "toggleKey",
                 "dflt", "1"},
        ReadCase{"FirstMatchingHeaderWins", HEADER + "slowMoSpeed=1\n\n" + HEADER + "toggleKey=2\n",
                 "toggleKey", "dflt", "dflt"},
        ReadCase{"LongestValueIsDeliveredWhole", HEADER + "toggleKey=" + LONGEST_VALUE + "\n",
                 "toggleKey", "dflt", LONGEST_VALUE.c_str()},
        ReadCase{"LongerValueIsCutAfterOneRead", HEADER + "toggleKey=" + LONGEST_VALUE + "tail\n",
                 "toggleKey", "dflt", LONGEST_VALUE.c_str()},
        ReadCase{"EndOfALongLineDoesNotEndTheSection", HEADER + LONG_COMMENT + "\ntoggleKey=1\n",
                 "toggleKey", "dflt", "1"},
        ReadCase{"LaterPartOfALongLineIsNoEntry",
                 HEADER + LONG_COMMENT + "toggleKey=9\ntoggleKey=1\n", "toggleKey", "dflt", "1"},
        ReadCase{"LaterPartOfALongLineIsNoHeader", LONG_COMMENT + HEADER + "toggleKey=9\n",
                 "toggleKey", "dflt", "dflt"},
        ReadCase{"NulInALineBeforeTheHeader", "# note\0x\n"s + HEADER + "toggleKey=0x54\n",
                 "toggleKey", "dflt", "0x54"},
        ReadCase{"HeaderWithANulBeforeItsLineEndIsNoHeader", "[TavrinelSettings]\0\ntoggleKey=1\n"s,
                 "toggleKey", "dflt", "dflt"},
        ReadCase{"LineStartingWithANulIsNeitherEntryNorEnd",
                 HEADER + "\0toggleKey=9\ntoggleKey=1\n"s, "toggleKey", "dflt", "1"},
        ReadCase{"ValueEndsAtItsFirstNul", HEADER + "toggleKey=0x54\0# tail\n"s, "toggleKey",
                 "dflt", "0x54"},
        ReadCase{"EntryBeforeATruncatedTailOfNuls", HEADER + "toggleKey=0x54\n" + NUL_RUN,
                 "toggleKey", "dflt", "0x54"},
        ReadCase{"EntryAfterALineOfNuls",
                 HEADER + "toggleKey=0x54\n" + NUL_RUN + "\nslowMoSpeed=0.40\n\n", "slowMoSpeed",
                 "dflt", "0.40"},
        ReadCase{"MissingFileGivesTheCleanedDefault", std::nullopt, "toggleKey", "0x59  # Y",
                 "0x59"},
        ReadCase{"MissingSectionGivesTheCleanedDefault", "[Other]\ntoggleKey=1\n", "slowMoSpeed",
                 "  0.40\t", "  0.40"},
        ReadCase{"EmptyFile", "", "toggleKey", "0x59", "0x59"}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

class IniReaderCache : public testing::Test {
  protected:
    void SetUp() override { ForgetCachedSection(); }
    sim::TempFolder folder;
    const std::string path = folder.File("Tavrinel.ini");
};

// slowMoSpeed stands before toggleKey, so the second read has to go back to the line after the
// header. Going on from where the first one stopped, it would meet the empty line and return 0.40.
TEST_F(IniReaderCache, SecondReadOfASectionFindsEntriesBeforeTheOneReadFirst) {
    WriteBytes(path, HEADER + "slowMoSpeed=0.25\ntoggleKey=0x41\n\n");
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "0x59"), "0x41");
    EXPECT_EQ(Read(path, "TavrinelSettings", "slowMoSpeed", "0.40"), "0.25");
}

// The cache holds a position, so a file changed behind its back shows where a read starts.
TEST_F(IniReaderCache, SecondReadOfASectionStartsRightAfterItsHeader) {
    WriteBytes(path, "# one line\n" + HEADER + "toggleKey=1\n");
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "dflt"), "1");
    // Two lines in, where the header was, a read that did not scan starts its section.
    WriteBytes(path, HEADER + "toggleKey=2\ntoggleKey=3\n\n");
    // The position has to count lines, not bytes. Two lines in stands toggleKey=3, while a scan
    // would find 2. The old byte offset, 11 + 19 = 30, would now fall on the line end of
    // toggleKey=2 and read as an empty line, giving dflt.
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "dflt"), "3");
}

TEST_F(IniReaderCache, ReadOfAnotherSectionScansFromTheTop) {
    WriteBytes(path, "# one line\n" + HEADER + "toggleKey=1\n");
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "dflt"), "1");
    WriteBytes(path, "[Other]\ntoggleKey=2\ntoggleKey=3\n\n");
    // Starting two lines in, at the place remembered for TavrinelSettings, would give 3. The 2
    // shows that a remembered position serves only its own section.
    EXPECT_EQ(Read(path, "Other", "toggleKey", "dflt"), "2");
}

TEST_F(IniReaderCache, ReadAfterAWriteScansFromTheTop) {
    WriteBytes(path, "# one line\n" + HEADER + "toggleKey=1\n");
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "dflt"), "1");
    // The write goes to another file and another section, yet it must drop the position kept for
    // this one: a read starting two lines in would return 3, a scan returns 2.
    EXPECT_EQ(WriteIniEntry(folder.File("other.ini").c_str(), "Other", "key", "value"), 0);
    WriteBytes(path, HEADER + "toggleKey=2\ntoggleKey=3\n\n");
    EXPECT_EQ(Read(path, "TavrinelSettings", "toggleKey", "dflt"), "2");
}

}  // namespace
