// The words of the checker's report, its findings and hints, the messages of --fix and
// --pick-key, its usage text and the choices of its double-click window, in one list
// (check/Words.def) that gives each its name and its text: each message a text with blanks in
// braces ("{echo}") that its arguments fill. A sentence of the report is written in the table
// whole, never cut or glued together from others; a blank may take a piece that is itself a message
// of the table (what Tavrinel reads of a key code, an example of a line) or a value (a file name, a
// key code).
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace check {

enum class Words {
#define WORD(name, text) name,
#include "check/Words.def"
#undef WORD
    Count,  // no message: how many there are
};

// A blank's name and what fills it.
using Blank = std::pair<std::string_view, std::string_view>;

// A text with its blanks in braces filled from blanks; a blank without an argument stays as
// it is. For a table of words of another tool, as Say fills this one's.
std::string FillBlanks(std::string_view text, std::span<const Blank> blanks);

// The message's text with its blanks filled; a blank without an argument stays as it is.
std::string Say(Words message, std::span<const Blank> blanks);
inline std::string Say(Words message, std::initializer_list<Blank> blanks = {}) {
    return Say(message, std::span<const Blank>(blanks.begin(), blanks.size()));
}

// A sentence of the table with what fills its blanks, each a blank's name and its text: a
// finding's words as data, said when the report prints it. Copies share the arguments, which
// never change: a damaged file may give one sentence on millions of lines.
struct Sentence {
    using Arguments = std::vector<std::pair<std::string_view, std::string>>;
    Words words;
    std::shared_ptr<const Arguments> arguments;  // null for none
    std::string Text() const;
};

// The sentence with these blanks, kept as data; and the one with those of the arguments its
// text has blanks for.
Sentence Said(Words message, std::initializer_list<Blank> blanks = {});
Sentence Said(Words message, std::span<const std::pair<std::string_view, std::string>> arguments);

// Items as a sentence lists them: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items);

// "line 3" for the line of index 2.
std::string LineWord(std::size_t index);

}  // namespace check
