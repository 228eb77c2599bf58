#include "check/KeyPress.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include "common/Terminal.h"
#include "common/TerminalKeys.h"
#endif

namespace check {
namespace {

constexpr std::uint32_t ESCAPE_KEY = 0x1B;

KeyPress Key(std::uint32_t code) {
    return {KeyPressKind::Key, code};
}

constexpr KeyPress CANCELLED{KeyPressKind::Cancelled, 0};
constexpr KeyPress NO_KEYBOARD{KeyPressKind::NoKeyboard, 0};

#ifdef _WIN32

// Left and right Shift, Ctrl and Alt have codes of their own (0xA0 to 0xA5), but a window's
// key messages carry the shared ones, as the console's key events do.
std::uint32_t SharedModifierCode(std::uint32_t code) {
    return code >= VK_LSHIFT && code <= VK_RMENU ? VK_SHIFT + (code - VK_LSHIFT) / 2 : code;
}

bool IsModifier(std::uint32_t code) {
    return code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU;
}

// Reads the console's key events. A key counts when it goes down, except Shift, Ctrl and
// Alt: they are valid toggle keys, but a player who holds one to type a combination means
// the combination's other key. So a modifier counts when it comes up and was the last key
// to go down: Shift pressed and released alone picks Shift (0x10); Ctrl+T picks T.
KeyPress WaitForKey(HANDLE input) {
    std::uint32_t lastDown = 0;  // the last key that went down, by its shared code
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read)) {
            return NO_KEYBOARD;
        }
        if (read == 0 || record.EventType != KEY_EVENT) {
            continue;  // mouse, focus, window size and menu events
        }
        const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
        const std::uint32_t code = SharedModifierCode(event.wVirtualKeyCode);
        // Code 0 comes with characters that no key sent (text pasted into the console);
        // 0xFF is no key either.
        if (code == 0 || code >= 0xFF) {
            continue;
        }
        if (event.bKeyDown) {
            lastDown = code;
            if (code == ESCAPE_KEY) {
                return CANCELLED;
            }
            if (!IsModifier(code)) {
                return Key(code);
            }
        } else if (IsModifier(code) && code == lastDown) {
            return Key(code);
        }
    }
}

}  // namespace

bool KeyboardAttached() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    return input != nullptr && input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
}

KeyPress ReadKeyPress() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        return NO_KEYBOARD;
    }
    // A key typed before the question (the Enter that started the program) is no answer.
    FlushConsoleInputBuffer(input);
    return WaitForKey(input);
}

#else

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Reads the terminal, raw, until a key decides: a key with a code is the answer, Esc,
// Ctrl+C and Ctrl+Q cancel, anything else (punctuation, Home) is passed over.
KeyPress WaitForKey() {
    common::TerminalKeyBuffer keys;
    for (;;) {
        if (common::PendingStopSignal() != 0) {
            return CANCELLED;
        }
        const std::uint64_t nowMs = NowMs();
        for (common::TerminalKey key; keys.Next(nowMs, key);) {
            if (key.kind == common::TerminalKey::Kind::Quit) {
                return CANCELLED;
            }
            if (key.kind == common::TerminalKey::Kind::Key) {
                return key.code == ESCAPE_KEY ? CANCELLED : Key(key.code);
            }
        }
        const std::uint64_t decidedByMs = keys.DecidedByMs();
        // Without a deadline when no bytes wait for their escape sequence to finish: a key or
        // a termination signal ends the wait.
        const int timeoutMs = decidedByMs == UINT64_MAX
                                  ? -1
                                  : static_cast<int>(decidedByMs > nowMs ? decidedByMs - nowMs : 0);
        const int ready = common::WaitForTerminal(STDIN_FILENO, timeoutMs);
        if (ready < 0 && errno != EINTR) {
            return NO_KEYBOARD;
        }
        if (ready > 0) {
            char buffer[64];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                return NO_KEYBOARD;  // the terminal is gone
            }
            if (got > 0) {
                keys.Add(std::string_view(buffer, static_cast<std::size_t>(got)), NowMs());
            }
        }
    }
}

}  // namespace

bool KeyboardAttached() {
    return isatty(STDIN_FILENO) != 0;
}

KeyPress ReadKeyPress() {
    if (isatty(STDIN_FILENO) == 0) {
        return NO_KEYBOARD;
    }
    KeyPress press = NO_KEYBOARD;
    {
        // A key typed before the question (the Enter that started the program) is no answer.
        // It goes before the terminal turns raw: a key typed once it is raw is kept.
        tcflush(STDIN_FILENO, TCIFLUSH);
        common::RawTerminal terminal;
        std::string error;
        if (!terminal.Enter(STDIN_FILENO, error)) {
            return NO_KEYBOARD;
        }
        press = WaitForKey();
        terminal.Restore();
    }
    // A termination signal that came during the wait ends the program as it would have,
    // now that the terminal is back as it was.
    common::RaisePendingStopSignal();
    return press;
}

#endif

}  // namespace check
