#include "common/TerminalKeys.h"

namespace common {
namespace {

constexpr char ESC = '\x1B';
constexpr char CTRL_C = '\x03';
constexpr char CTRL_Q = '\x11';

// Codes of F1 to F12 in the "ESC [ n ~" form, by function key; a gap after 15 and 21.
constexpr int TILDE_FUNCTION_KEYS[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};

TerminalKey Key(std::uint32_t code, std::size_t length) {
    return {TerminalKey::Kind::Key, code, length};
}

TerminalKey Ignored(std::size_t length) {
    return {TerminalKey::Kind::Ignored, 0, length};
}

// The key an arrow or F1-F4 final byte stands for, shared by the "ESC [" and "ESC O" forms.
TerminalKey ArrowOrPfKey(char final, std::size_t length) {
    switch (final) {
        case 'A':
            return Key(VK_UP, length);
        case 'B':
            return Key(VK_DOWN, length);
        case 'C':
            return Key(VK_RIGHT, length);
        case 'D':
            return Key(VK_LEFT, length);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return Key(VK_F1 + static_cast<std::uint32_t>(final - 'P'), length);
        default:
            return Ignored(length);
    }
}

// An escape sequence "ESC introducer parameters final", where parameters are digits and
// ";" (modifier keys add ";2" and the like), as xterm sends for arrows and function keys.
TerminalKey DecodeSequence(std::string_view bytes, bool moreMayFollow) {
    const char introducer = bytes[1];
    std::size_t at = 2;
    // The Linux console sends F1 to F5 as "ESC [ [ A" to "ESC [ [ E".
    if (introducer == '[' && at < bytes.size() && bytes[at] == '[') {
        if (at + 1 >= bytes.size()) {
            return moreMayFollow ? TerminalKey{TerminalKey::Kind::Incomplete}
                                 : Ignored(bytes.size());
        }
        const char final = bytes[at + 1];
        return final >= 'A' && final <= 'E'
                   ? Key(VK_F1 + static_cast<std::uint32_t>(final - 'A'), at + 2)
                   : Ignored(at + 2);
    }
    int firstNumber = 0;
    bool inFirstNumber = true;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c >= '0' && c <= '9') {
            if (inFirstNumber && firstNumber < 1000) {
                firstNumber = firstNumber * 10 + (c - '0');
            }
        } else if (c == ';') {
            inFirstNumber = false;
        } else {
            break;
        }
    }
    if (at >= bytes.size()) {
        return moreMayFollow ? TerminalKey{TerminalKey::Kind::Incomplete} : Ignored(bytes.size());
    }
    const char final = bytes[at];
    const std::size_t length = at + 1;
    if (final < '@' || final > '~') {
        // Not a sequence after all: drop what was read, the odd byte is decoded afresh.
        return Ignored(at);
    }
    if (final != '~') {
        return ArrowOrPfKey(final, length);
    }
    for (std::uint32_t key = 0; key < 12; ++key) {
        if (TILDE_FUNCTION_KEYS[key] == firstNumber) {
            return Key(VK_F1 + key, length);
        }
    }
    return Ignored(length);
}

}  // namespace

TerminalKey DecodeTerminalKey(std::string_view bytes, bool moreMayFollow) {
    const char c = bytes[0];
    if (c == CTRL_C || c == CTRL_Q) {
        return {TerminalKey::Kind::Quit, 0, 1};
    }
    if (c >= 'a' && c <= 'z') {
        return Key(static_cast<std::uint32_t>(c - 'a' + 'A'), 1);
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return Key(static_cast<std::uint32_t>(c), 1);
    }
    if (c == ' ') {
        return Key(VK_SPACE, 1);
    }
    if (c == '\r' || c == '\n') {
        return Key(VK_ENTER, 1);
    }
    if (c != ESC) {
        return Ignored(1);
    }
    if (bytes.size() == 1) {
        return moreMayFollow ? TerminalKey{TerminalKey::Kind::Incomplete} : Key(VK_ESCAPE, 1);
    }
    if (bytes[1] == '[' || bytes[1] == 'O') {
        return DecodeSequence(bytes, moreMayFollow);
    }
    // Escape followed by anything else: the Escape key, then the other key on its own.
    return Key(VK_ESCAPE, 1);
}

bool IsTypeable(std::uint32_t code) {
    const bool digit = code >= '0' && code <= '9';
    const bool letter = code >= 'A' && code <= 'Z';
    const bool functionKey = code >= VK_F1 && code < VK_F1 + 12;
    const bool arrow = code >= VK_LEFT && code <= VK_DOWN;
    return digit || letter || functionKey || arrow || code == VK_ENTER || code == VK_ESCAPE ||
           code == VK_SPACE;
}

void TerminalKeyBuffer::Add(std::string_view bytes, std::uint64_t nowMs) {
    if (pending_.empty()) {
        pendingSinceMs_ = nowMs;
    }
    pending_.append(bytes);
}

bool TerminalKeyBuffer::Next(std::uint64_t nowMs, TerminalKey& key) {
    if (pending_.empty()) {
        return false;
    }
    const bool moreMayFollow = nowMs < pendingSinceMs_ + ESCAPE_WAIT_MS;
    key = DecodeTerminalKey(pending_, moreMayFollow);
    if (key.kind == TerminalKey::Kind::Incomplete) {
        return false;
    }
    pending_.erase(0, key.length);
    // What is left (the rest of bytes that came together) gets its own wait from now.
    pendingSinceMs_ = nowMs;
    return true;
}

std::uint64_t TerminalKeyBuffer::DecidedByMs() const {
    return pending_.empty() ? UINT64_MAX : pendingSinceMs_ + ESCAPE_WAIT_MS;
}

}  // namespace common
