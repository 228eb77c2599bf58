// console-keys.exe: presses keys in its console for a program it starts on that console,
// as a player at the keyboard would, for tests of programs that read the console's key
// events.
//
//   console-keys.exe KEY... -- PROGRAM [ARGUMENT...]
//
// A KEY is a key's name as the tools name keys, in any case, with "_" or a blank between
// words ("F5", "t", "Escape", "Enter", "Shift", "Right_Shift"), a Windows constant ("VK_F5")
// or a code ("0x74"); keys joined by "+" are held
// together ("Ctrl+T": Ctrl goes down, then T, and they come up in reverse order). The
// program shares the console; its exit status is console-keys.exe's (2 for a wrong command
// line, 127 when the program cannot start).
//
// Each key press is written into the console's input only once the input is empty, so the
// program has taken what came before (or thrown it away: a program that empties its input
// before it waits for a key, as it should, would lose keys written too early). To tell "not
// yet started" from "has taken everything", every write ends with a focus event, which
// key readers pass over, and one such event is written before the program starts.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/KeyNames.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace {

constexpr int USAGE_ERROR = 2;
constexpr int CANNOT_START = 127;
// How often the input is looked at while the program has not taken it.
constexpr DWORD POLL_MS = 10;

// The code of a key named as in the usage; false for an unknown one.
bool ParseKey(std::string_view text, std::uint32_t& code) {
    if (text.size() > 2 && text[0] == '0' && common::Lower(text[1]) == 'x') {
        std::uint32_t value = 0;
        for (char c : text.substr(2)) {
            const char digit = common::Lower(c);
            if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')) ||
                value > 0xFF) {
                return false;
            }
            value = value * 16 +
                    static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
        }
        code = value;
        return value > 0 && value < 0xFF;
    }
    return common::KeyCodeOfName(text, code) || common::KeyCodeOfConstant(text, code) ||
           common::KeyCodeOfConstant("VK_" + std::string(text), code);
}

// The keys of a press: one key, or keys joined by "+" (a name such as "Numpad +" is one key).
bool ParsePress(std::string_view text, std::vector<std::uint32_t>& codes) {
    std::uint32_t code = 0;
    if (ParseKey(text, code)) {
        codes = {code};
        return true;
    }
    codes.clear();
    for (std::size_t start = 0;;) {
        const std::size_t plus = text.find('+', start);
        if (!ParseKey(text.substr(start, plus - start), code)) {
            return false;
        }
        codes.push_back(code);
        if (plus == std::string_view::npos) {
            return true;
        }
        start = plus + 1;
    }
}

DWORD ModifierState(std::uint32_t code) {
    switch (code) {
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
            return SHIFT_PRESSED;
        case VK_CONTROL:
        case VK_LCONTROL:
            return LEFT_CTRL_PRESSED;
        case VK_RCONTROL:
            return RIGHT_CTRL_PRESSED;
        case VK_MENU:
        case VK_LMENU:
            return LEFT_ALT_PRESSED;
        case VK_RMENU:
            return RIGHT_ALT_PRESSED;
        default:
            return 0;
    }
}

// The character a key types with the modifiers held, as a console reports it; 0 for none.
wchar_t KeyCharacter(std::uint32_t code, DWORD state) {
    const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    if (code >= 'A' && code <= 'Z') {
        if (ctrl) {
            return static_cast<wchar_t>(code - 'A' + 1);
        }
        return static_cast<wchar_t>((state & SHIFT_PRESSED) != 0 ? code : code - 'A' + 'a');
    }
    if ((code >= '0' && code <= '9') || code == VK_SPACE || code == VK_RETURN ||
        code == VK_ESCAPE || code == VK_TAB || code == VK_BACK) {
        return static_cast<wchar_t>(code);
    }
    return 0;
}

INPUT_RECORD KeyEvent(std::uint32_t code, bool down, DWORD state) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    event.bKeyDown = down ? TRUE : FALSE;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = static_cast<WORD>(code);
    event.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    event.uChar.UnicodeChar = KeyCharacter(code, state);
    event.dwControlKeyState = state;
    return record;
}

INPUT_RECORD FocusEvent() {
    INPUT_RECORD record{};
    record.EventType = FOCUS_EVENT;
    record.Event.FocusEvent.bSetFocus = TRUE;
    return record;
}

// The events of one press: each key down in order, then up in reverse order, then the
// focus event that shows when the program has taken them.
std::vector<INPUT_RECORD> PressEvents(const std::vector<std::uint32_t>& codes) {
    std::vector<INPUT_RECORD> events;
    DWORD state = 0;
    for (std::uint32_t code : codes) {
        state |= ModifierState(code);
        events.push_back(KeyEvent(code, true, state));
    }
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        state &= ~ModifierState(*code);
        events.push_back(KeyEvent(*code, false, state));
    }
    events.push_back(FocusEvent());
    return events;
}

bool Write(HANDLE input, const std::vector<INPUT_RECORD>& events) {
    DWORD written = 0;
    return WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &written) &&
           written == events.size();
}

// Waits until the console's input is empty; false when the program ended first.
bool WaitUntilTaken(HANDLE input, HANDLE program) {
    for (;;) {
        DWORD pending = 0;
        if (!GetNumberOfConsoleInputEvents(input, &pending) || pending == 0) {
            return true;
        }
        if (WaitForSingleObject(program, POLL_MS) == WAIT_OBJECT_0) {
            return false;
        }
    }
}

// An argument as CommandLineToArgvW reads it back: in quotes, with the backslashes before a
// quote doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "console-keys: %s\nusage: console-keys.exe KEY... -- PROGRAM [ARGUMENT...]\n",
                 problem.c_str());
    return USAGE_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = common::Utf8Arguments(argc, argv);
    std::vector<std::vector<std::uint32_t>> presses;
    std::size_t at = 1;
    for (; at < arguments.size() && arguments[at] != "--"; ++at) {
        std::vector<std::uint32_t> codes;
        if (!ParsePress(arguments[at], codes)) {
            return Usage("no key is named \"" + arguments[at] + "\"");
        }
        presses.push_back(codes);
    }
    if (at + 1 >= arguments.size()) {
        return Usage("no program to start after \"--\"");
    }
    std::wstring commandLine;
    for (std::size_t i = at + 1; i < arguments.size(); ++i) {
        commandLine += (commandLine.empty() ? L"" : L" ") +
                       Quoted(common::PathFromUtf8(arguments[i]).wstring());
    }

    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "console-keys: there is no console to press keys in\n");
        return CANNOT_START;
    }
    FlushConsoleInputBuffer(input);
    if (!Write(input, {FocusEvent()})) {
        std::fprintf(stderr, "console-keys: cannot write the console's input\n");
        return CANNOT_START;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "console-keys: cannot start %s (error %lu)\n",
                     arguments[at + 1].c_str(), GetLastError());
        return CANNOT_START;
    }
    CloseHandle(process.hThread);
    for (const std::vector<std::uint32_t>& codes : presses) {
        if (!WaitUntilTaken(input, process.hProcess) || !Write(input, PressEvents(codes))) {
            break;
        }
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(input);
    return static_cast<int>(status);
}
