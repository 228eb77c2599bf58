// The tools' words for numbers and for the text of a file: everyday numbers, never scientific
// notation, and invisible characters by name.
#include "common/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(Number, WritesEverydayNumbers) {
    const NumberCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.25, "0.25"},
        {static_cast<double>(0.4F), "0.4"},  // the float's rounding error stays hidden
        {static_cast<double>(0.4F) * 100.0, "40"},
        {-3.0, "-3"},
        {99999.0 * 100.0, "9999900"},  // "%g" would write 9.9999e+06
        {1e-7, "0.0000001"},
        {0.1234567, "0.123457"},  // six significant digits
        {1234567.0, "1234570"},
        {0.9999996, "1"},
        {3e38, "300000000000000000000000000000000000000"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(common::Number(c.value), c.text) << c.value;
    }
}

TEST(Visible, NamesWhatAPlayerCannotSee) {
    EXPECT_EQ(common::Visible("toggleKey=0x54"), "toggleKey=0x54");
    EXPECT_EQ(common::Visible("toggleKey\t="), "toggleKey<Tab>=");
    EXPECT_EQ(common::Visible(std::string("a\0b\r\x1A\x01\x7F", 7)),
              "a<NUL>b<carriage return><Ctrl-Z><Ctrl-A><Delete>");
    // One name for each run of other characters beyond ASCII, in UTF-8 or Windows-1252 (a
    // byte that is no UTF-8); the characters that look like others or like nothing by name.
    EXPECT_EQ(common::Visible("F\xC3\xBCnf \xEF\xBB\xBF!"),
              "F<special character>nf <byte-order mark>!");
    EXPECT_EQ(common::Visible("\xD0\x98\xD0\xB3\xFC\xC2\xA0x"),
              "<special character><no-break space>x");
    EXPECT_EQ(common::Visible("\xA0"
                              "0x54\xE2\x80\x8B\xE2\x80\xAF\xE3\x80\x80\xC2\xAD"),
              "<no-break space>0x54<zero-width space><narrow no-break space>"
              "<ideographic space><soft hyphen>");
    EXPECT_EQ(common::Visible("\xE2\x80\x9C"
                              "0.5\xE2\x80\x9D \x93x\x94 \xC2\xAB"),
              "<curly quote>0.5<curly quote> <curly quote>x<curly quote> <angle quote>");
    EXPECT_EQ(common::Visible("\xEF\xBC\x90x\xEF\xBC\x95\xEF\xBC\x94\xEF\xBC\x85"),
              "<full-width 0>x<full-width 54%>");
    // A cut keeps names whole.
    EXPECT_EQ(common::Visible("0.5555555", 5), "0.555...");
    EXPECT_EQ(common::Visible("0.55", 4), "0.55");
    EXPECT_EQ(common::Visible("ab\t\t", 8), "ab<Tab>...");
    EXPECT_EQ(common::Visible("ab\t", 6), "ab...");
}

struct ReadingCase {
    const char* text;
    const char* read;   // AsPlayerReads
    const char* words;  // LookAlikeCharacters
};

TEST(AsPlayerReads, ReadsLookAlikesAsWhatTheyLookLike) {
    const ReadingCase cases[] = {
        {"0x54", "0x54", ""},
        {"F\xC3\xBCnf", "F\xC3\xBCnf", ""},  // letters of other alphabets stay
        {"\xC2\xA0"
         "0x54",
         " 0x54", "a no-break space, which web pages use and editors show as a blank"},
        {"\xA0"
         "0x54",
         " 0x54",  // the same, saved as Windows-1252
         "a no-break space, which web pages use and editors show as a blank"},
        {"0x\xE2\x80\x8B"
         "54",
         "0x54", "a zero-width space, an invisible character that web pages use"},
        {"\xE2\x80\x89"
         "0.5\xE2\x80\x8D",
         " 0.5",
         "a thin space, which editors show as a blank, and a zero-width joiner, an invisible "
         "character that web pages use"},
        {"\xE2\x80\x9C"
         "0.5\xE2\x80\x9D",
         "\"0.5\"",
         "curly quotes, which word processors and web pages put in place of straight quotes"},
        {"\x93"
         "0.5\x94 \x91x\x92",
         "\"0.5\" 'x'",
         "curly quotes, which word processors and web pages put in place of straight quotes"},
        {"\xEF\xBC\x90x\xEF\xBC\x95\xEF\xBC\x94\xE3\x80\x80", "0x54 ",
         "full-width characters, the wide digits and letters typed by an East Asian input "
         "method, and an ideographic space, the wide blank typed by an East Asian input method"},
        // Broken UTF-8 is taken a byte at a time: the lead byte of a cut sequence, then the
        // no-break space that follows it.
        {"\xE2\xA0"
         "5",
         "\xE2 5", "a no-break space, which web pages use and editors show as a blank"},
    };
    for (const ReadingCase& c : cases) {
        EXPECT_EQ(common::AsPlayerReads(c.text), c.read) << c.text;
        EXPECT_EQ(common::LookAlikeCharacters(c.text), c.words) << c.text;
    }
}

TEST(TrimBlanks, TakesBlanksAroundTheText) {
    EXPECT_EQ(common::TrimBlanks(" \t0x54 \r"), "0x54");
    EXPECT_EQ(common::TrimBlanks("  "), "");
    EXPECT_EQ(common::TrimBlanks("a b"), "a b");
}

}  // namespace
