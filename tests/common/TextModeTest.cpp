// The text-mode translation, byte by byte as the Windows C runtime reads a file: the native
// checker reads a Windows file as the plug-in on Windows does. (The Windows build compares
// its reports with the native ones on the same files.)
#include "common/TextMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextModeCase {
    std::string bytes;
    std::string text;
};

TEST(TextMode, TranslatesAsTheWindowsRuntimeReads) {
    const TextModeCase cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\nb", "a\nb"},
        {"a\rb", "a\rb"},        // a lone carriage return is kept
        {"a\r\r\nb", "a\r\nb"},  // only the one before the line feed belongs to it
        {"a\n\r", "a\n\r"},      // a final lone one too
        {"a\r", "a\r"},
        {"a\x1A\r\nb", "a"},    // Ctrl-Z ends the text
        {"a\r\x1A\nb", "a\r"},  // also between a carriage return and its line feed
        {"\x1A", ""},
        {std::string("a\0\r\n", 4), std::string("a\0\n", 3)},
    };
    for (const TextModeCase& c : cases) {
        EXPECT_EQ(common::TranslateTextMode(c.bytes), c.text);
    }
}

}  // namespace
