/*
 * Turns key-value text into a tree of entries, looks entries up in it and writes the tree back as
 * text. ParseKeyValues runs a Reader over the text, whose methods share one position that only
 * moves forward; a false from Entries or String ends the whole parse, so the caller gets no
 * partial tree. Find and FindPath return pointers into the caller's vectors, valid only while
 * those live unchanged. WriteKeyValues walks the tree recursively and escapes exactly the
 * characters that String turns back.
 */
#include "game/KeyValues.h"

#include "common/Text.h"

namespace game {
namespace {

// Reads the format from a text, keeping the place it has come to.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The entries up to the end of the text (depth 0) or up to the brace that closes the block
    // (deeper), which it consumes; false for text that is not well formed.
    bool Entries(std::vector<KeyValue>& entries, std::size_t depth) {
        // The top level is depth 0, so 64 blocks inside one another are still read and the 65th
        // fails the parse.
        if (depth > MAX_KEY_VALUE_DEPTH) {
            return false;
        }
        for (;;) {
            SkipBlanksAndComments();
            if (AtEnd()) {
                return depth == 0;  // a block still open: the file is cut off
            }
            if (text_[at_] == '}') {
                // The brace is consumed here, so the outer call goes on right behind the block. At
                // depth 0 no block is open and the same brace makes the text malformed.
                ++at_;
                return depth > 0;
            }
            KeyValue entry;
            // String reads the character at the position without a check of its own, so each call
            // must follow an AtEnd test, as here and before the value.
            if (!String(entry.key)) {
                return false;
            }
            SkipBlanksAndComments();
            if (AtEnd()) {
                return false;
            }
            if (text_[at_] == '{') {
                ++at_;
                entry.block = true;
                if (!Entries(entry.children, depth + 1)) {
                    return false;
                }
            } else if (!String(entry.value)) {
                // A closing brace in the value's place yields an empty token, so a key without a
                // value, as in { "path" }, ends up here.
                return false;
            }
            // Must come before the next key is read: a condition left in place would be taken as a
            // token and so as a key.
            SkipCondition();
            entries.push_back(std::move(entry));
        }
    }

  private:
    bool AtEnd() const { return at_ >= text_.size(); }

    static bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    // Slashes start a comment only between tokens. Inside a quoted string or an unquoted token
    // they are plain text, since String doesn't look for them.
    void SkipBlanksAndComments() {
        while (!AtEnd()) {
            if (IsBlank(text_[at_])) {
                ++at_;
            } else if (text_.substr(at_).starts_with("//")) {
                const std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    // A condition such as [$WIN32] or [!$X360] after an entry, on its line.
    void SkipCondition() {
        // Works on a copy of the position, so nothing is consumed unless a bracket opens on this
        // line and closes on it too.
        std::size_t at = at_;
        while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) {
            ++at;
        }
        if (at < text_.size() && text_[at] == '[') {
            const std::size_t end = text_.find_first_of("]\n", at);
            if (end != std::string_view::npos && text_[end] == ']') {
                at_ = end + 1;
            }
        }
    }

    // A quoted string with its escapes, or a token without quotes; false where none starts
    // (a brace) or a quoted string is not closed.
    bool String(std::string& out) {
        if (text_[at_] == '"') {
            for (++at_; !AtEnd(); ++at_) {
                const char c = text_[at_];
                if (c == '"') {
                    ++at_;
                    return true;
                }
                // For example, both C:\\Steam and C:\Steam in quotes give C:\Steam, as \S is no
                // escape. A backslash that is the text's last character is added as it is, and the
                // string then fails as unclosed.
                if (c == '\\' && at_ + 1 < text_.size()) {
                    const char next = text_[++at_];
                    switch (next) {
                        case 'n':
                            out += '\n';
                            break;
                        case 't':
                            out += '\t';
                            break;
                        case '\\':
                        case '"':
                            out += next;
                            break;
                        default:  // no escape: both characters as they are
                            out += '\\';
                            out += next;
                    }
                } else {
                    out += c;
                }
            }
            return false;
        }
        const std::size_t start = at_;
        while (!AtEnd() && !IsBlank(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
               text_[at_] != '"') {
            ++at_;
        }
        out.assign(text_.substr(start, at_ - start));
        // An empty token means that a brace stands here. Failing on it also guarantees that each
        // successful call moves the position on.
        return at_ > start;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

void Quote(const std::string& text, std::string& out) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    out += '"';
}

// Children get one tab more than their block, while the braces stand at the depth of the block's
// key. An empty block still gets both braces, so it is read back as a block and not as a value.
void Write(const std::vector<KeyValue>& entries, std::size_t depth, std::string& out) {
    for (const KeyValue& entry : entries) {
        out.append(depth, '\t');
        Quote(entry.key, out);
        if (entry.block) {
            out += "\n";
            out.append(depth, '\t');
            out += "{\n";
            Write(entry.children, depth + 1, out);
            out.append(depth, '\t');
            out += "}\n";
        } else {
            out += "\t\t";
            Quote(entry.value, out);
            out += "\n";
        }
    }
}

}  // namespace

std::optional<std::vector<KeyValue>> ParseKeyValues(std::string_view text) {
    constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
    // Left in place, the mark's bytes would be read as the start of the first key.
    if (text.starts_with(UTF8_MARK)) {
        text.remove_prefix(UTF8_MARK.size());
    }
    std::vector<KeyValue> entries;
    Reader reader(text);
    if (!reader.Entries(entries, 0)) {
        return std::nullopt;
    }
    return entries;
}

const KeyValue* Find(const std::vector<KeyValue>& entries, std::string_view key) {
    // Of entries with the same key only the first is found; later duplicates stay in the vector
    // and are still written back.
    for (const KeyValue& entry : entries) {
        if (common::SameIgnoringCase(entry.key, key)) {
            return &entry;
        }
    }
    return nullptr;
}

const KeyValue* FindPath(const std::vector<KeyValue>& entries,
                         std::initializer_list<std::string_view> keys) {
    const std::vector<KeyValue>* level = &entries;
    const KeyValue* found = nullptr;
    for (const std::string_view key : keys) {
        if (level == nullptr || (found = Find(*level, key)) == nullptr) {
            return nullptr;
        }
        // A plain value leaves no level to search, so it can only be the last step: any further
        // key makes the path fail.
        level = found->block ? &found->children : nullptr;
    }
    return found;
}

std::string WriteKeyValues(const std::vector<KeyValue>& entries) {
    std::string out;
    Write(entries, 0, out);
    return out;
}

}  // namespace game
