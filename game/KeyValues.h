// A reader for Valve's text key-value format, in which Steam keeps its records
// (libraryfolders.vdf, the app manifests, a user's localconfig.vdf):
//
//     "libraryfolders"          // a comment
//     {
//         "0" { "path" "C:\\Program Files (x86)\\Steam" }
//     }
//
// Each entry is a key and then either a value or a block in braces holding more entries. Keys
// and values are quoted strings, where \\ \" \n \t are escapes, or tokens without quotes up to
// a blank, a brace or a quote. A bracketed condition after an entry ("[$WIN32]") is skipped.
// Steam compares keys without regard to case, and so does Find.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct KeyValue {
    std::string key;
    std::string value;               // empty for a block
    bool block = false;              // a block in braces: its entries are in children
    std::vector<KeyValue> children;  // in the order of the file
};

// Blocks nest at most this deep: deeper text is taken as damaged, not read by recursion
// without end.
inline constexpr std::size_t MAX_KEY_VALUE_DEPTH = 64;

// The entries of text, or nothing for text that is not well formed: a quoted string or a
// block that is never closed (a file cut off), a closing brace without an opening one, a key
// without a value, blocks nested deeper than MAX_KEY_VALUE_DEPTH. A UTF-8 byte-order mark at
// the start is skipped.
std::optional<std::vector<KeyValue>> ParseKeyValues(std::string_view text);

// The first entry of entries whose key is key, compared without regard to ASCII case;
// nullptr for none.
const KeyValue* Find(const std::vector<KeyValue>& entries, std::string_view key);

// The entry reached from entries through the keys in turn, each but the last a block;
// nullptr where one is missing.
const KeyValue* FindPath(const std::vector<KeyValue>& entries,
                         std::initializer_list<std::string_view> keys);

// The entries written back in the format, with quoted keys and values: text that
// ParseKeyValues reads as the same entries.
std::string WriteKeyValues(const std::vector<KeyValue>& entries);

}  // namespace game
