/*
 * Turns a message's name and its arguments into the text the player reads. Say looks the text up
 * in a table built from the same list as the Words enum, and FillBlanks puts the arguments in.
 * Said does the first half only: it stores name and arguments as a Sentence, whose Text goes
 * through Say later.
 */
#include "check/Words.h"

#include <algorithm>
#include <iterator>

namespace check {
namespace {

// The messages' texts, in the order of their names.
constexpr std::string_view TEXTS[] = {
#define WORD(name, text) text,
#include "check/Words.def"
#undef WORD
};

std::string_view TextOf(Words message) {
    // Count has no entry here, so it must not be passed.
    return TEXTS[static_cast<std::size_t>(message)];
}

}  // namespace

std::string FillBlanks(std::string_view text, std::span<const Blank> blanks) {
    std::string said;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // The search for '}' starts at the '{', so a '}' before it stays plain text.
        const std::size_t close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            said += text.substr(at);
            break;
        }
        said += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto blank = std::find_if(blanks.begin(), blanks.end(),
                                        [&](const Blank& b) { return b.first == name; });
        said += blank != blanks.end() ? blank->second : text.substr(open, close + 1 - open);
        // Moves on in text, not in said, so braces inside a filled-in value are not filled again.
        at = close + 1;
    }
    return said;
}

std::string Say(Words message, std::span<const Blank> blanks) {
    return FillBlanks(TextOf(message), blanks);
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item is tested first, so a single item gets no " and ".
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

std::string LineWord(std::size_t index) {
    return Say(Words::Line, {{"number", std::to_string(index + 1)}});
}

std::string Sentence::Text() const {
    if (!arguments) {
        return Say(words);
    }
    const std::vector<Blank> blanks(arguments->begin(), arguments->end());
    return Say(words, blanks);
}

Sentence Said(Words message, std::initializer_list<Blank> blanks) {
    Sentence::Arguments arguments;
    arguments.reserve(blanks.size());
    for (const Blank& blank : blanks) {
        // The value is copied, but the name stays a view and must outlive the sentence, as a
        // literal does.
        arguments.emplace_back(blank.first, std::string(blank.second));
    }
    return {message, arguments.empty()
                         ? nullptr
                         : std::make_shared<const Sentence::Arguments>(std::move(arguments))};
}

Sentence Said(Words message, std::span<const std::pair<std::string_view, std::string>> arguments) {
    const std::string_view text = TextOf(message);
    Sentence::Arguments used;
    for (const auto& [name, value] : arguments) {
        // Arguments the text has no blank for are not stored.
        if (text.find("{" + std::string(name) + "}") != std::string_view::npos) {
            used.emplace_back(name, value);
        }
    }
    return {message,
            used.empty() ? nullptr : std::make_shared<const Sentence::Arguments>(std::move(used))};
}

}  // namespace check
