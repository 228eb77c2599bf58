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
    // One name for each run of bytes beyond ASCII: a letter of UTF-8, or a byte-order mark.
    EXPECT_EQ(common::Visible("F\xC3\xBCnf \xEF\xBB\xBF!"),
              "F<special character>nf <special character>!");
    // A cut keeps names whole.
    EXPECT_EQ(common::Visible("0.5555555", 5), "0.555...");
    EXPECT_EQ(common::Visible("0.55", 4), "0.55");
    EXPECT_EQ(common::Visible("ab\t\t", 8), "ab<Tab>...");
    EXPECT_EQ(common::Visible("ab\t", 6), "ab...");
}

TEST(TrimBlanks, TakesBlanksAroundTheText) {
    EXPECT_EQ(common::TrimBlanks(" \t0x54 \r"), "0x54");
    EXPECT_EQ(common::TrimBlanks("  "), "");
    EXPECT_EQ(common::TrimBlanks("a b"), "a b");
}

}  // namespace
