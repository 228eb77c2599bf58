// The tools' words for numbers and for the text of a file: everyday numbers, never scientific
// notation, and invisible characters by name.
#include "common/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/UnicodeTable.h"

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

// A byte that is no UTF-8 is read in the legacy code page set: the same byte is a letter of
// another alphabet in each.
TEST(Visible, ReadsBytesThatAreNoUtf8InTheLegacyCodePage) {
    struct PageCase {
        common::CodePage page;
        const char* shown;
    };
    // The bytes F5 and E8: õ and è, ő and č, a Cyrillic х (which looks like x) and и.
    const PageCase cases[] = {
        {common::CodePage::Windows1252, "0\xC3\xB5-\xC3\xA8"},
        {common::CodePage::Windows1250, "0\xC5\x91-\xC4\x8D"},
        {common::CodePage::Windows1251, "0<cyrillic small letter ha>-\xD0\xB8"},
    };
    for (const PageCase& c : cases) {
        common::ReadLegacyBytesAs(c.page);
        EXPECT_EQ(common::Visible("0\xF5-\xE8"), c.shown);
    }
    // In the pages of two bytes a character, a pair is one character: an ideograph (一, in
    // GBK 啊) and a full-width 0, each by its page's bytes, shown as themselves.
    const struct {
        common::CodePage page;
        const char* bytes;
        const char* ideograph;
    } pairs[] = {
        {common::CodePage::Windows932, "\x88\xEA=\x82\x4F", "\xE4\xB8\x80"},
        {common::CodePage::Windows936, "\xB0\xA1=\xA3\xB0", "\xE5\x95\x8A"},
        {common::CodePage::Windows949, "\xEC\xE9=\xA3\xB0", "\xE4\xB8\x80"},
        {common::CodePage::Windows950, "\xA4\x40=\xA2\xAF", "\xE4\xB8\x80"},
    };
    for (const auto& c : pairs) {
        common::ReadLegacyBytesAs(c.page);
        EXPECT_EQ(common::InUtf8(c.bytes), std::string(c.ideograph) + "=\xEF\xBC\x90");
        EXPECT_EQ(common::Visible(std::string(c.bytes) + "x"),
                  std::string(c.ideograph) + "=<full-width 0>x");
        EXPECT_FALSE(common::IsUtf8(c.bytes));
    }
    common::ReadLegacyBytesAs(common::CodePage::Windows932);
    EXPECT_EQ(common::InUtf8("\xB1\x82"), "\xEF\xBD\xB1\xC2\x82");  // half-width ｱ; a lead alone
    common::ReadLegacyBytesAs(common::CodePage::Windows1252);
    EXPECT_FALSE(
        common::IsUtf8("0\xF5"
                       "54"));
    EXPECT_TRUE(
        common::IsUtf8("0\xD1\x85"
                       "54"));
}

TEST(Visible, NamesWhatAPlayerCannotSee) {
    EXPECT_EQ(common::Visible("toggleKey=0x54"), "toggleKey=0x54");
    EXPECT_EQ(common::Visible("toggleKey\t="), "toggleKey<Tab>=");
    EXPECT_EQ(common::Visible(std::string("a\0b\r\x1A\x01\x7F", 7)),
              "a<NUL>b<carriage return><Ctrl-Z><Ctrl-A><Delete>");
    // Letters of any alphabet as the player wrote them, in UTF-8 or Windows-1252 (a byte that
    // is no UTF-8, shown as the character it is there); control codes and private-use
    // characters as one word each; the characters that look like others or like nothing by name.
    EXPECT_EQ(common::Visible("F\xC3\xBCnf \xEF\xBB\xBF!"), "F\xC3\xBCnf <byte-order mark>!");
    EXPECT_EQ(common::Visible("\xD0\x98\xD0\xB3\xFC\xC2\xA0x"),
              "\xD0\x98\xD0\xB3\xC3\xBC<no-break space>x");
    EXPECT_EQ(common::Visible("a\xC2\x85"
                              "b\xEE\x80\x80"
                              "c\x81"),
              "a<special character>b<special character>c<special character>");
    EXPECT_EQ(common::Visible("\xA0"
                              "0x54\xE2\x80\x8B\xE2\x80\xAF\xE3\x80\x80\xC2\xAD"),
              "<no-break space>0x54<zero-width space><narrow no-break space>"
              "<ideographic space><soft hyphen>");
    EXPECT_EQ(common::Visible("\xE2\x80\x9C"
                              "0.5\xE2\x80\x9D \x93x\x94 \xC2\xAB"),
              "<curly quote>0.5<curly quote> <curly quote>x<curly quote> <angle quote>");
    EXPECT_EQ(common::Visible("\xEF\xBC\x90x\xEF\xBC\x95\xEF\xBC\x94\xEF\xBC\x85"),
              "<full-width 0>x<full-width 54%>");
    // Other characters that read as ASCII or as nothing by their Unicode names: a direction
    // mark, a Cyrillic letter among Latin ones, a fraction.
    EXPECT_EQ(common::Visible("\xE2\x80\x8E"
                              "0x74 t\xD0\xBEggleKey \xC2\xBD"),
              "<left-to-right mark>0x74 t<cyrillic small letter o>ggleKey "
              "<vulgar fraction one half>");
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
        // From Unicode's data: a direction mark is nothing, a Cyrillic letter among Latin ones
        // the letter it looks like, a fraction and a mathematical digit (beyond U+FFFF) their
        // compatibility forms, an en dash a hyphen; the same fraction saved as Windows-1252.
        {"\xE2\x80\x8E"
         "0x74",
         "0x74", "a left-to-right mark, an invisible character that web pages use"},
        {"t\xD0\xBEggleKey", "toggleKey",
         "a cyrillic small letter o, which looks like the letter o"},
        {"0x5\xD0\x9E", "0x5O",
         "a cyrillic capital letter o, which looks like the letter O or the digit 0"},
        {"\xC2\xBD", "1/2", "a vulgar fraction one half, another form of \"1/2\""},
        {"\xBD", "1/2", "a vulgar fraction one half, another form of \"1/2\""},
        {"\xF0\x9D\x9F\x8E", "0", "a mathematical bold digit zero, another form of the digit 0"},
        {"\xE2\x80\x93"
         "0.5",
         "-0.5", "an en dash, which looks like \"-\""},
        {"\xE3\x80\x8C"
         "0.5\xE3\x80\x8D",
         "'0.5'",
         "a left corner bracket, a quotation mark that some languages use in place of straight "
         "quotes, and a right corner bracket, a quotation mark that some languages use in place "
         "of straight quotes"},
        // A word of another alphabet stays as written, though "К" and "а" look like Latin
        // letters.
        {"\xD0\x9A\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB8\xD1\x88\xD0\xB0",
         "\xD0\x9A\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB8\xD1\x88\xD0\xB0", ""},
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

// A digit in a number, a letter in a name: where a character looks like a letter and a digit
// alike, or is a digit of another script that looks like a letter, the number's reading takes
// the digit.
TEST(AsPlayerReads, ReadsADigitWhereANumberCallsForOne) {
    const struct {
        const char* text;
        const char* asLetters;
        const char* asDigits;
    } cases[] = {
        {"0x5\xD0\x9E", "0x5O", "0x50"},                 // Cyrillic capital O
        {"6\xCE\x99", "6l", "61"},                       // Greek capital iota
        {"0.\xD9\xA5", "0.o", "0.5"},                    // Arabic-Indic five
        {"t\xD0\xBEggleKey", "toggleKey", "toggleKey"},  // no digit alike
        {"\xEF\xBC\x90x\xEF\xBC\xAF", "0xO", "0xO"},     // full-width forms are as typed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::AsPlayerReads(c.text), c.asLetters) << c.text;
        EXPECT_EQ(common::AsPlayerReads(c.text, common::LookAlikeAs::Letter), c.asLetters);
        EXPECT_EQ(common::AsPlayerReads(c.text, common::LookAlikeAs::Digit), c.asDigits) << c.text;
    }
}

// Letters of other alphabets and with accents count as letters of a word; ASCII, a zero-width
// space and a full-width digit do not.
TEST(LetterBeyondAsciiAt, ReadsLettersOfEveryAlphabet) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"\xD0\xBA", 2},      // Cyrillic small ka
        {"\xC3\xA9", 2},      // e with an acute accent
        {"\xE9\x80\x9F", 3},  // the ideograph for speed
        {"\xE2\x80\x8B", 0},  // zero-width space
        {"\xEF\xBC\x90", 0},  // full-width digit zero
        {"k", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::LetterBeyondAsciiAt(c.text, 0), c.length) << c.text;
    }
}

// The table made from Unicode's data: each source of a reading, a character beyond U+FFFF,
// and characters read as themselves, at both ends of the code points.
TEST(UnicodeTable, ReadsCharactersFromUnicodesData) {
    EXPECT_FALSE(common::UNICODE_VERSION.empty());
    const struct {
        char32_t code;
        common::ReadingSource source;
        const char* read;
        char digit;
        const char* name;
    } cases[] = {
        {0x00A0, common::ReadingSource::Compatibility, " ", '\0', "no-break space"},
        {0xFF15, common::ReadingSource::Compatibility, "5", '\0', "fullwidth digit five"},
        {0x1D7CE, common::ReadingSource::Compatibility, "0", '\0', "mathematical bold digit zero"},
        {0x200F, common::ReadingSource::Ignorable, "", '\0', "right-to-left mark"},
        {0x00AB, common::ReadingSource::QuotationMark, "\"", '\0',
         "left-pointing double angle quotation mark"},
        {0x2039, common::ReadingSource::QuotationMark, "'", '\0',
         "single left-pointing angle quotation mark"},
        {0x0399, common::ReadingSource::Confusable, "l", '1', "greek capital letter iota"},
    };
    for (const auto& c : cases) {
        const auto reading = common::ReadingOf(c.code);
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(reading->source, c.source) << c.name;
        EXPECT_EQ(reading->read, c.read) << c.name;
        EXPECT_EQ(reading->digit, c.digit) << c.name;
        EXPECT_EQ(reading->name, c.name);
    }
    for (const char32_t itself :
         {U'a', char32_t{0x80}, char32_t{0xE9}, char32_t{0x0418}, char32_t{0x10FFFF}}) {
        EXPECT_FALSE(common::ReadingOf(itself)) << static_cast<unsigned>(itself);
    }
}

// The ASCII letters that stand in for a digit, from the confusables' skeletons and the small
// o; no other letter, nor a mark that shares a digit's skeleton ("|").
TEST(UnicodeTable, GivesTheLettersThatStandInForDigits) {
    const std::pair<char, char> cases[] = {{'O', '0'},  {'o', '0'},  {'l', '1'},  {'I', '1'},
                                           {'i', '\0'}, {'L', '\0'}, {'S', '\0'}, {'B', '\0'},
                                           {'|', '\0'}, {'0', '\0'}};
    for (const auto& [letter, digit] : cases) {
        EXPECT_EQ(common::DigitLookAlike(letter), digit) << letter;
    }
}

TEST(TrimBlanks, TakesBlanksAroundTheText) {
    EXPECT_EQ(common::TrimBlanks(" \t0x54 \r"), "0x54");
    EXPECT_EQ(common::TrimBlanks("  "), "");
    EXPECT_EQ(common::TrimBlanks("a b"), "a b");
}

}  // namespace
