// Valve's key-value format as Steam writes it, and as damaged or cut-off files hold it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/KeyValues.h"

namespace {

using game::KeyValue;

// The entries in a short form for comparison: key=value, key{...}, in order.
std::string Shape(const std::vector<KeyValue>& entries) {
    // Brackets around each key and value keep empty strings visible: an empty key with an empty
    // value gives []=[]. Blocks recurse, so an empty one still shows as {}.
    std::string out;
    for (const KeyValue& entry : entries) {
        out += "[" + entry.key + "]";
        out += entry.block ? "{" + Shape(entry.children) + "}" : "=[" + entry.value + "]";
    }
    return out;
}

// An empty shape is not the same as nullptr: it expects parsing to succeed with no entries, as for
// empty text or a lone comment.
struct Case {
    const char* name;
    std::string text;
    const char* shape;  // nullptr: not well formed
};

// Blocks nested depth deep, closed.
std::string Nested(std::size_t depth) {
    // Opens as many braces as the return line closes, so Nested(2) is "a" { "a" { }}. With the
    // braces balanced, only the depth can be a reason to refuse the text.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "\"a\" { ";
    }
    return text + std::string(depth, '}');
}

TEST(KeyValues, ReadsTheFormatAndRefusesDamagedText) {
    const std::vector<Case> cases = {
        {"a value", R"("a" "b")", "[a]=[b]"},
        {"a block", "\"a\"\n{\n\t\"b\"\t\t\"c\"\n}\n", "[a]{[b]=[c]}"},
        {"escapes", R"("path" "C:\\Games\\Steam" "q" "say \"hi\"\tnow\n")",
         "[path]=[C:\\Games\\Steam][q]=[say \"hi\"\tnow\n]"},
        {"a backslash before another letter stays", R"("a" "x\yz")", "[a]=[x\\yz]"},
        {"comments", "// head\n\"a\" // after\n\"b\" // x\n", "[a]=[b]"},
        {"tokens without quotes", "a{b c d\"e\"}", "[a]{[b]=[c][d]=[e]}"},
        {"a condition after an entry", "\"a\" \"b\" [$WIN32]\n\"c\" \"d\"", "[a]=[b][c]=[d]"},
        {"empty strings", R"("" "")", "[]=[]"},
        {"a byte-order mark", "\xEF\xBB\xBF\"a\" \"b\"", "[a]=[b]"},
        {"nothing", "", ""},
        {"only a comment", "// nothing", ""},
        {"a string not closed", R"("a" "b)", nullptr},
        {"a block not closed: the file cut off", "\"a\" { \"b\" \"c\"", nullptr},
        {"a brace closing nothing", R"("a" "b" })", nullptr},
        {"a key without a value", R"("a")", nullptr},
        {"a block as a key", R"({ "a" "b" })", nullptr},
        {"a value followed by a brace", R"("a" })", nullptr},
        {"nesting as deep as read", Nested(2), "[a]{[a]{}}"},
        {"nesting deeper than read", Nested(game::MAX_KEY_VALUE_DEPTH + 1), nullptr},
    };
    for (const Case& c : cases) {
        const auto entries = game::ParseKeyValues(c.text);
        if (c.shape == nullptr) {
            // The message is evaluated only when the check fails, which is when entries holds a
            // value to dereference.
            EXPECT_FALSE(entries.has_value()) << c.name << ": " << Shape(*entries);
        } else {
            // ASSERT, because the lines below dereference entries; a failure ends the test without
            // running the later cases.
            ASSERT_TRUE(entries.has_value()) << c.name;
            EXPECT_EQ(Shape(*entries), c.shape) << c.name;
            // Write the entries out and read them back. Shapes are compared, not text, because the
            // input's comments and spacing do not show in a shape.
            EXPECT_EQ(game::ParseKeyValues(game::WriteKeyValues(*entries)).has_value(), true)
                << c.name;
            EXPECT_EQ(Shape(*game::ParseKeyValues(game::WriteKeyValues(*entries))), c.shape)
                << c.name;
        }
    }
}

TEST(KeyValues, FindsKeysWithoutRegardToCase) {
    const auto entries = game::ParseKeyValues(
        "\"UserLocalConfigStore\" { \"Software\" { \"valve\" { \"Steam\" { \"Apps\" {"
        " \"1174180\" { \"LaunchOptions\" \"%command%\" } } } } } }");
    ASSERT_TRUE(entries.has_value());
    // Valve, apps and launchoptions are spelled differently from the text, so case is ignored both
    // in the blocks passed through and in the final key.
    const KeyValue* options = game::FindPath(
        *entries,
        {"UserLocalConfigStore", "Software", "Valve", "Steam", "apps", "1174180", "launchoptions"});
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->value, "%command%");
    // The first two keys match, the first in lower case, so nullptr comes from the missing third.
    EXPECT_EQ(game::FindPath(*entries, {"userlocalconfigstore", "Software", "Other"}), nullptr);
    // A value is no block to look into.
    EXPECT_EQ(game::FindPath(*entries, {"UserLocalConfigStore", "Software", "Valve", "Steam",
                                        "apps", "1174180", "LaunchOptions", "x"}),
              nullptr);
}

}  // namespace
