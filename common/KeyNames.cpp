#include "common/KeyNames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "common/Text.h"

namespace common {
namespace {

// A key by code: the player's name (empty for a key a player does not pick by name) and the
// name of Windows' constant for it (empty for none). A code may appear once more with another
// constant of the same code (VK_KANA and VK_HANGUL).
struct NamedKey {
    std::uint32_t code;
    std::string_view name;
    std::string_view constant;
};

// Keys named one by one, with the constants of winuser.h. Letters and digits are named by
// their character, which is their code, and have no constant; F1 to F24 and the keypad
// digits lie in runs of their own (below).
constexpr std::array NAMED_KEYS = {
    NamedKey{0x01, "", "VK_LBUTTON"},
    NamedKey{0x02, "", "VK_RBUTTON"},
    NamedKey{0x03, "", "VK_CANCEL"},
    NamedKey{0x04, "", "VK_MBUTTON"},
    NamedKey{0x05, "", "VK_XBUTTON1"},
    NamedKey{0x06, "", "VK_XBUTTON2"},
    NamedKey{0x08, "Backspace", "VK_BACK"},
    NamedKey{0x09, "Tab", "VK_TAB"},
    NamedKey{0x0C, "Clear", "VK_CLEAR"},
    NamedKey{0x0D, "Enter", "VK_RETURN"},
    NamedKey{0x10, "Shift", "VK_SHIFT"},
    NamedKey{0x11, "Ctrl", "VK_CONTROL"},
    NamedKey{0x12, "Alt", "VK_MENU"},
    NamedKey{0x13, "Pause", "VK_PAUSE"},
    NamedKey{0x14, "Caps Lock", "VK_CAPITAL"},
    NamedKey{0x15, "", "VK_KANA"},
    NamedKey{0x15, "", "VK_HANGUL"},
    NamedKey{0x16, "", "VK_IME_ON"},
    NamedKey{0x17, "", "VK_JUNJA"},
    NamedKey{0x18, "", "VK_FINAL"},
    NamedKey{0x19, "", "VK_HANJA"},
    NamedKey{0x19, "", "VK_KANJI"},
    NamedKey{0x1A, "", "VK_IME_OFF"},
    NamedKey{0x1B, "Escape", "VK_ESCAPE"},
    NamedKey{0x1C, "", "VK_CONVERT"},
    NamedKey{0x1D, "", "VK_NONCONVERT"},
    NamedKey{0x1E, "", "VK_ACCEPT"},
    NamedKey{0x1F, "", "VK_MODECHANGE"},
    NamedKey{0x20, "Space", "VK_SPACE"},
    NamedKey{0x21, "Page Up", "VK_PRIOR"},
    NamedKey{0x22, "Page Down", "VK_NEXT"},
    NamedKey{0x23, "End", "VK_END"},
    NamedKey{0x24, "Home", "VK_HOME"},
    NamedKey{0x25, "Left", "VK_LEFT"},
    NamedKey{0x26, "Up", "VK_UP"},
    NamedKey{0x27, "Right", "VK_RIGHT"},
    NamedKey{0x28, "Down", "VK_DOWN"},
    NamedKey{0x29, "", "VK_SELECT"},
    NamedKey{0x2A, "", "VK_PRINT"},
    NamedKey{0x2B, "", "VK_EXECUTE"},
    NamedKey{0x2C, "Print Screen", "VK_SNAPSHOT"},
    NamedKey{0x2D, "Insert", "VK_INSERT"},
    NamedKey{0x2E, "Delete", "VK_DELETE"},
    NamedKey{0x2F, "", "VK_HELP"},
    NamedKey{0x5B, "Left Windows", "VK_LWIN"},
    NamedKey{0x5C, "Right Windows", "VK_RWIN"},
    NamedKey{0x5D, "Menu", "VK_APPS"},
    NamedKey{0x5F, "", "VK_SLEEP"},
    NamedKey{0x6A, "Numpad *", "VK_MULTIPLY"},
    NamedKey{0x6B, "Numpad +", "VK_ADD"},
    NamedKey{0x6C, "", "VK_SEPARATOR"},
    NamedKey{0x6D, "Numpad -", "VK_SUBTRACT"},
    NamedKey{0x6E, "Numpad .", "VK_DECIMAL"},
    NamedKey{0x6F, "Numpad /", "VK_DIVIDE"},
    NamedKey{0x90, "Num Lock", "VK_NUMLOCK"},
    NamedKey{0x91, "Scroll Lock", "VK_SCROLL"},
    NamedKey{0xA0, "Left Shift", "VK_LSHIFT"},
    NamedKey{0xA1, "Right Shift", "VK_RSHIFT"},
    NamedKey{0xA2, "Left Ctrl", "VK_LCONTROL"},
    NamedKey{0xA3, "Right Ctrl", "VK_RCONTROL"},
    NamedKey{0xA4, "Left Alt", "VK_LMENU"},
    NamedKey{0xA5, "Right Alt", "VK_RMENU"},
    NamedKey{0xA6, "", "VK_BROWSER_BACK"},
    NamedKey{0xA7, "", "VK_BROWSER_FORWARD"},
    NamedKey{0xA8, "", "VK_BROWSER_REFRESH"},
    NamedKey{0xA9, "", "VK_BROWSER_STOP"},
    NamedKey{0xAA, "", "VK_BROWSER_SEARCH"},
    NamedKey{0xAB, "", "VK_BROWSER_FAVORITES"},
    NamedKey{0xAC, "", "VK_BROWSER_HOME"},
    NamedKey{0xAD, "", "VK_VOLUME_MUTE"},
    NamedKey{0xAE, "", "VK_VOLUME_DOWN"},
    NamedKey{0xAF, "", "VK_VOLUME_UP"},
    NamedKey{0xB0, "", "VK_MEDIA_NEXT_TRACK"},
    NamedKey{0xB1, "", "VK_MEDIA_PREV_TRACK"},
    NamedKey{0xB2, "", "VK_MEDIA_STOP"},
    NamedKey{0xB3, "", "VK_MEDIA_PLAY_PAUSE"},
    NamedKey{0xB4, "", "VK_LAUNCH_MAIL"},
    NamedKey{0xB5, "", "VK_LAUNCH_MEDIA_SELECT"},
    NamedKey{0xB6, "", "VK_LAUNCH_APP1"},
    NamedKey{0xB7, "", "VK_LAUNCH_APP2"},
    NamedKey{0xBA, "", "VK_OEM_1"},
    NamedKey{0xBB, "", "VK_OEM_PLUS"},
    NamedKey{0xBC, "", "VK_OEM_COMMA"},
    NamedKey{0xBD, "", "VK_OEM_MINUS"},
    NamedKey{0xBE, "", "VK_OEM_PERIOD"},
    NamedKey{0xBF, "", "VK_OEM_2"},
    NamedKey{0xC0, "", "VK_OEM_3"},
    NamedKey{0xDB, "", "VK_OEM_4"},
    NamedKey{0xDC, "", "VK_OEM_5"},
    NamedKey{0xDD, "", "VK_OEM_6"},
    NamedKey{0xDE, "", "VK_OEM_7"},
    NamedKey{0xDF, "", "VK_OEM_8"},
    NamedKey{0xE2, "", "VK_OEM_102"},
    NamedKey{0xE5, "", "VK_PROCESSKEY"},
    NamedKey{0xE7, "", "VK_PACKET"},
    NamedKey{0xF6, "", "VK_ATTN"},
    NamedKey{0xF7, "", "VK_CRSEL"},
    NamedKey{0xF8, "", "VK_EXSEL"},
    NamedKey{0xF9, "", "VK_EREOF"},
    NamedKey{0xFA, "", "VK_PLAY"},
    NamedKey{0xFB, "", "VK_ZOOM"},
    NamedKey{0xFD, "", "VK_PA1"},
    NamedKey{0xFE, "", "VK_OEM_CLEAR"},
};

// The runs of numbered keys: F1 to F24, and the keypad's digits.
constexpr std::uint32_t FIRST_F_KEY = 0x70;  // F1
constexpr std::uint32_t F_KEY_COUNT = 24;
constexpr std::uint32_t FIRST_NUMPAD_DIGIT = 0x60;  // Numpad 0
constexpr std::string_view F_KEY_NAMES[F_KEY_COUNT] = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
constexpr std::string_view F_KEY_CONSTANTS[F_KEY_COUNT] = {
    "VK_F1",  "VK_F2",  "VK_F3",  "VK_F4",  "VK_F5",  "VK_F6",  "VK_F7",  "VK_F8",
    "VK_F9",  "VK_F10", "VK_F11", "VK_F12", "VK_F13", "VK_F14", "VK_F15", "VK_F16",
    "VK_F17", "VK_F18", "VK_F19", "VK_F20", "VK_F21", "VK_F22", "VK_F23", "VK_F24"};
constexpr std::string_view NUMPAD_DIGIT_NAMES[10] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3",
                                                     "Numpad 4", "Numpad 5", "Numpad 6", "Numpad 7",
                                                     "Numpad 8", "Numpad 9"};
constexpr std::string_view NUMPAD_DIGIT_CONSTANTS[10] = {
    "VK_NUMPAD0", "VK_NUMPAD1", "VK_NUMPAD2", "VK_NUMPAD3", "VK_NUMPAD4",
    "VK_NUMPAD5", "VK_NUMPAD6", "VK_NUMPAD7", "VK_NUMPAD8", "VK_NUMPAD9"};

// Other names players write for keys, matched as the keys' own names are (in any case, with
// or without blanks): short forms ("Esc", "PgUp", "Del"), other words for a key ("Return",
// "Control"), one side's modifier written short ("LShift"), and the mouse buttons as games'
// key lists name them ("Mouse4", "MB4"), so that a name a player writes is understood even
// where it names a button no key message carries. A keypad key may also be written with
// "Num" for "Numpad" ("Num5").
struct OtherName {
    std::string_view name;
    std::uint32_t code;
};
constexpr std::array OTHER_NAMES = {
    OtherName{"Esc", 0x1B},
    OtherName{"Return", 0x0D},
    OtherName{"Spacebar", 0x20},
    OtherName{"Back", 0x08},
    OtherName{"Control", 0x11},
    OtherName{"Win", 0x5B},
    OtherName{"Windows", 0x5B},
    OtherName{"Caps", 0x14},
    OtherName{"Break", 0x13},
    OtherName{"SysRq", 0x2C},
    OtherName{"PgUp", 0x21},
    OtherName{"PgDn", 0x22},
    OtherName{"PgDown", 0x22},
    OtherName{"Ins", 0x2D},
    OtherName{"Del", 0x2E},
    OtherName{"PrtSc", 0x2C},
    OtherName{"PrtScn", 0x2C},
    OtherName{"ScrLk", 0x91},
    OtherName{"NumLk", 0x90},
    OtherName{"Apps", 0x5D},
    OtherName{"Up Arrow", 0x26},
    OtherName{"Down Arrow", 0x28},
    OtherName{"Left Arrow", 0x25},
    OtherName{"Right Arrow", 0x27},
    OtherName{"LShift", 0xA0},
    OtherName{"RShift", 0xA1},
    OtherName{"LCtrl", 0xA2},
    OtherName{"RCtrl", 0xA3},
    OtherName{"Left Control", 0xA2},
    OtherName{"Right Control", 0xA3},
    OtherName{"LAlt", 0xA4},
    OtherName{"RAlt", 0xA5},
    OtherName{"AltGr", 0xA5},
    OtherName{"Mouse1", 0x01},
    OtherName{"Left Mouse Button", 0x01},
    OtherName{"LMB", 0x01},
    OtherName{"Mouse2", 0x02},
    OtherName{"Right Mouse Button", 0x02},
    OtherName{"RMB", 0x02},
    OtherName{"Mouse3", 0x04},
    OtherName{"Middle Mouse Button", 0x04},
    OtherName{"MMB", 0x04},
    OtherName{"Mouse4", 0x05},
    OtherName{"MB4", 0x05},
    OtherName{"XButton1", 0x05},
    OtherName{"Mouse5", 0x06},
    OtherName{"MB5", 0x06},
    OtherName{"XButton2", 0x06},
};

// The labels printed on the keys of the keyboards sold for the game's languages, where they
// are not the English ones (Polish, Portuguese, Russian and the East Asian keyboards print
// English labels on these keys), with the keyboard that prints each; matched as every other
// name. A label of several words is written with its blanks or without.
struct KeycapLabel {
    std::string_view name;
    std::uint32_t code;
    std::string_view keyboard;
};
constexpr std::array KEYCAP_LABELS = {
    KeycapLabel{"Entf", 0x2E, "German"}, KeycapLabel{"Einfg", 0x2D, "German"},
    KeycapLabel{"Pos1", 0x24, "German"}, KeycapLabel{"Ende", 0x23, "German"},
    KeycapLabel{"Bild auf", 0x21, "German"}, KeycapLabel{"Bild ab", 0x22, "German"},
    KeycapLabel{"Strg", 0x11, "German"}, KeycapLabel{"Umschalt", 0x10, "German"},
    KeycapLabel{"Eingabe", 0x0D, "German"}, KeycapLabel{"Leertaste", 0x20, "German"},
    KeycapLabel{"Rücktaste", 0x08, "German"}, KeycapLabel{"Feststelltaste", 0x14, "German"},
    KeycapLabel{"Druck", 0x2C, "German"}, KeycapLabel{"Rollen", 0x91, "German"},
    KeycapLabel{"Suppr", 0x2E, "French"}, KeycapLabel{"Inser", 0x2D, "French"},
    KeycapLabel{"Début", 0x24, "French"}, KeycapLabel{"Fin", 0x23, "French, Spanish"},
    KeycapLabel{"Pg préc", 0x21, "French"}, KeycapLabel{"Pg suiv", 0x22, "French"},
    KeycapLabel{"Échap", 0x1B, "French"}, KeycapLabel{"Entrée", 0x0D, "French"},
    KeycapLabel{"Maj", 0x10, "French"}, KeycapLabel{"Verr Maj", 0x14, "French"},
    KeycapLabel{"Verr Num", 0x90, "French"}, KeycapLabel{"Arrêt défil", 0x91, "French"},
    KeycapLabel{"Impr écran", 0x2C, "French"}, KeycapLabel{"Supr", 0x2E, "Spanish"},
    KeycapLabel{"Inicio", 0x24, "Spanish"}, KeycapLabel{"Re Pág", 0x21, "Spanish"},
    KeycapLabel{"Av Pág", 0x22, "Spanish"}, KeycapLabel{"Intro", 0x0D, "Spanish"},
    KeycapLabel{"Mayús", 0x10, "Spanish"}, KeycapLabel{"Bloq Mayús", 0x14, "Spanish"},
    KeycapLabel{"Bloq Num", 0x90, "Spanish"}, KeycapLabel{"Bloq Despl", 0x91, "Spanish"},
    KeycapLabel{"Impr Pant", 0x2C, "Spanish"}, KeycapLabel{"Canc", 0x2E, "Italian"},
    KeycapLabel{"Fine", 0x23, "Italian"}, KeycapLabel{"Pag su", 0x21, "Italian"},
    KeycapLabel{"Pag giù", 0x22, "Italian"}, KeycapLabel{"Invio", 0x0D, "Italian"},
    KeycapLabel{"Maiusc", 0x10, "Italian"}, KeycapLabel{"Bloc Maiusc", 0x14, "Italian"},
    KeycapLabel{"Bloc Num", 0x90, "Italian"}, KeycapLabel{"Bloc Scorr", 0x91, "Italian"},
    KeycapLabel{"Stamp", 0x2C, "Italian"},
    // The letters a keyboard adds on keys whose code depends on the layout: the code Windows
    // gives that key on this keyboard (on a German one, Ä is VK_OEM_7).
    KeycapLabel{"\xC3\x84", 0xDE, "German"},   // Ä
    KeycapLabel{"\xC3\xA4", 0xDE, "German"},   // ä
    KeycapLabel{"\xC3\x96", 0xC0, "German"},   // Ö
    KeycapLabel{"\xC3\xB6", 0xC0, "German"},   // ö
    KeycapLabel{"\xC3\x9C", 0xBA, "German"},   // Ü
    KeycapLabel{"\xC3\xBC", 0xBA, "German"},   // ü
    KeycapLabel{"\xC3\x9F", 0xDB, "German"},   // ß
    KeycapLabel{"\xC3\x91", 0xC0, "Spanish"},  // Ñ
    KeycapLabel{"\xC3\xB1", 0xC0, "Spanish"},  // ñ
};

// The keypad's keys in words, as key lists write them ("Numpad Plus", "Numpad Enter"); with
// any of KEYPAD_WORDS for "Numpad" ("Num5", "Keypad 5", "KP_Plus").
constexpr std::array KEYPAD_KEYS = {
    OtherName{"Numpad Plus", 0x6B},     OtherName{"Numpad Add", 0x6B},
    OtherName{"Numpad Minus", 0x6D},    OtherName{"Numpad Subtract", 0x6D},
    OtherName{"Numpad Star", 0x6A},     OtherName{"Numpad Asterisk", 0x6A},
    OtherName{"Numpad Multiply", 0x6A}, OtherName{"Numpad Slash", 0x6F},
    OtherName{"Numpad Divide", 0x6F},   OtherName{"Numpad Period", 0x6E},
    OtherName{"Numpad Dot", 0x6E},      OtherName{"Numpad Decimal", 0x6E},
    OtherName{"Numpad Enter", 0x0D},
};
constexpr std::string_view KEYPAD_WORDS[] = {"num", "keypad", "kp"};
constexpr std::string_view NUMPAD = "Numpad";

// One-character names of the digits and letters, indexed by code from '0'; the characters
// between '9' and 'A' stand for no key and are never looked up.
constexpr std::string_view CHARACTERS = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t FIRST_CHARACTER = '0';

// What every Windows constant's name starts with, and every DirectInput key constant's.
constexpr std::string_view CONSTANT_PREFIX = "VK_";
constexpr std::string_view DIRECT_INPUT_PREFIX = "DIK_";

// DirectInput's key constants (dinput.h) whose names are neither a Windows constant's name
// after "DIK_" nor a key's name; the others ("DIK_F5", "DIK_RETURN", "DIK_LCONTROL",
// "DIK_PRIOR", "DIK_BACKSPACE", "DIK_PGUP", "DIK_SYSRQ") name the key as Windows' constants
// or its names do. A DirectInput constant names a place on the keyboard: those of punctuation
// keys ("DIK_GRAVE") send another code on each layout, and are left out.
struct DirectInputKey {
    std::string_view name;
    std::uint32_t code;  // the virtual-key code of the key
};
constexpr std::array DIRECT_INPUT_KEYS = {
    DirectInputKey{"DIK_NUMPADENTER", 0x0D},  DirectInputKey{"DIK_NUMPADSTAR", 0x6A},
    DirectInputKey{"DIK_NUMPADPLUS", 0x6B},   DirectInputKey{"DIK_NUMPADMINUS", 0x6D},
    DirectInputKey{"DIK_NUMPADPERIOD", 0x6E}, DirectInputKey{"DIK_NUMPADSLASH", 0x6F},
};

// The codes that no key sends: those that the "Virtual-Key Codes" page of Microsoft's Win32
// documentation (the list of VK_ constants) marks undefined, reserved or unassigned, as
// ranges of first and last code. VK_NONAME (0xFC) is on the list, but marked reserved.
struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;
};
constexpr std::array UNASSIGNED_CODES = {
    CodeRange{0x07, 0x07},  // reserved
    CodeRange{0x0A, 0x0B},  // reserved
    CodeRange{0x0E, 0x0F},  // unassigned
    CodeRange{0x3A, 0x40},  // undefined
    CodeRange{0x5E, 0x5E},  // reserved
    CodeRange{0x88, 0x8F},  // reserved
    CodeRange{0x97, 0x9F},  // unassigned
    CodeRange{0xB8, 0xB9},  // reserved
    CodeRange{0xC1, 0xDA},  // reserved
    CodeRange{0xE0, 0xE0},  // reserved
    CodeRange{0xE8, 0xE8},  // unassigned
    CodeRange{0xFC, 0xFC},  // VK_NONAME, reserved
};

}  // namespace

std::string_view KeyName(std::uint32_t code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        return CHARACTERS.substr(code - FIRST_CHARACTER, 1);
    }
    if (code >= FIRST_F_KEY && code < FIRST_F_KEY + F_KEY_COUNT) {
        return F_KEY_NAMES[code - FIRST_F_KEY];
    }
    if (code >= FIRST_NUMPAD_DIGIT && code < FIRST_NUMPAD_DIGIT + 10) {
        return NUMPAD_DIGIT_NAMES[code - FIRST_NUMPAD_DIGIT];
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.code == code && !key.name.empty()) {
            return key.name;
        }
    }
    return {};
}

namespace {

// Whether two names are the same in any case, their blanks left out: players write a name
// with or without its blanks ("PageUp", "NumPad5").
bool SameName(std::string_view a, std::string_view b) {
    const auto next = [](std::string_view text, std::size_t& i) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        return i < text.size();
    };
    std::size_t i = 0;
    std::size_t j = 0;
    for (; next(a, i) && next(b, j); ++i, ++j) {
        if (Lower(a[i]) != Lower(b[j])) {
            return false;
        }
    }
    return !next(a, i) && !next(b, j);
}

bool KeyCodeOfOneName(std::string_view name, std::uint32_t& code) {
    std::string wanted(name);
    std::erase(wanted, ' ');
    if (wanted.empty()) {
        return false;
    }
    // Each code's name, looked up once.
    static const std::array<std::string_view, LAST_KEY_CODE + 1> names = [] {
        std::array<std::string_view, LAST_KEY_CODE + 1> all{};
        for (std::uint32_t candidate = 0; candidate <= LAST_KEY_CODE; ++candidate) {
            all[candidate] = KeyName(candidate);
        }
        return all;
    }();
    for (std::uint32_t candidate = 0; candidate <= LAST_KEY_CODE; ++candidate) {
        if (!names[candidate].empty() && SameName(names[candidate], wanted)) {
            code = candidate;
            return true;
        }
    }
    for (const OtherName& other : OTHER_NAMES) {
        if (SameName(other.name, wanted)) {
            code = other.code;
            return true;
        }
    }
    for (const KeycapLabel& label : KEYCAP_LABELS) {
        if (SameName(label.name, wanted)) {
            code = label.code;
            return true;
        }
    }
    for (const OtherName& keypad : KEYPAD_KEYS) {
        if (SameName(keypad.name, wanted)) {
            code = keypad.code;
            return true;
        }
    }
    if (SameIgnoringCase(wanted.substr(0, NUMPAD.size()), NUMPAD)) {
        return false;
    }
    for (const std::string_view word : KEYPAD_WORDS) {
        std::string rest = wanted.substr(std::min(word.size(), wanted.size()));
        if (!rest.empty() && rest.front() == '_') {
            rest.erase(0, 1);  // "KP_5", as key constants write it
        }
        if (SameIgnoringCase(std::string_view(wanted).substr(0, word.size()), word) &&
            !rest.empty() && KeyCodeOfOneName(std::string(NUMPAD) + rest, code)) {
            return true;
        }
    }
    return false;
}

// The words players write around a key's name ("the T key", "key T", "T-key", "Taste T"):
// "the", and the word for a key in the game's languages.
constexpr std::string_view WORDS_FOR_A_KEY[] = {
    // English; German, French, Spanish and Portuguese, Italian, Polish; Russian ("клавиша").
    "the",   "key",   "Taste",   "touche",
    "tecla", "tasto", "klawisz", "\xD0\xBA\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB8\xD1\x88\xD0\xB0"};

// The name without the words for a key around it, its other words joined by blanks; empty
// where it has none of them ("-" joins them too: "T-key"), or nothing else.
std::string WithoutWordsForAKey(std::string_view name) {
    std::string rest;
    bool dropped = false;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find_first_of(" -", start), name.size());
        const std::string_view word = name.substr(start, end - start);
        start = end + 1;
        const auto same = [&](std::string_view w) { return SameIgnoringCase(w, word); };
        if (std::any_of(std::begin(WORDS_FOR_A_KEY), std::end(WORDS_FOR_A_KEY), same)) {
            dropped = true;
        } else if (!word.empty()) {
            rest += (rest.empty() ? "" : " ") + std::string(word);
        }
    }
    return dropped ? rest : std::string();
}

}  // namespace

bool KeyCodeOfName(std::string_view name, std::uint32_t& code) {
    if (KeyCodeOfOneName(name, code)) {
        return true;  // also "Numpad /"
    }
    if (const std::string bare = WithoutWordsForAKey(name);
        !bare.empty() && KeyCodeOfName(bare, code)) {
        return true;
    }
    // A key labelled with two names, as keyboards print them ("Pause/Break", "PrtSc/SysRq"):
    // each of them names the same key.
    std::optional<std::uint32_t> named;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        std::uint32_t part = 0;
        if (!KeyCodeOfOneName(TrimBlanks(name.substr(start, slash - start)), part) ||
            (named && *named != part)) {
            return false;
        }
        named = part;
        start = slash + 1;
    }
    code = *named;
    return true;
}

std::string_view ConstantName(std::uint32_t code) {
    if (code >= FIRST_F_KEY && code < FIRST_F_KEY + F_KEY_COUNT) {
        return F_KEY_CONSTANTS[code - FIRST_F_KEY];
    }
    if (code >= FIRST_NUMPAD_DIGIT && code < FIRST_NUMPAD_DIGIT + 10) {
        return NUMPAD_DIGIT_CONSTANTS[code - FIRST_NUMPAD_DIGIT];
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.code == code) {
            return key.constant;
        }
    }
    return {};
}

bool KeyCodeOfConstant(std::string_view name, std::uint32_t& code, KeyConstants* kind) {
    if (name.size() > DIRECT_INPUT_PREFIX.size() &&
        SameIgnoringCase(name.substr(0, DIRECT_INPUT_PREFIX.size()), DIRECT_INPUT_PREFIX)) {
        // A DirectInput constant names its key as Windows' constant of the same name does,
        // where no name of its own says otherwise.
        const auto own = std::find_if(
            DIRECT_INPUT_KEYS.begin(), DIRECT_INPUT_KEYS.end(),
            [&](const DirectInputKey& key) { return SameIgnoringCase(name, key.name); });
        const bool named =
            own != DIRECT_INPUT_KEYS.end()
                ? (code = own->code, true)
                : KeyCodeOfConstant(std::string(CONSTANT_PREFIX) +
                                        std::string(name.substr(DIRECT_INPUT_PREFIX.size())),
                                    code);
        if (named && kind != nullptr) {
            *kind = KeyConstants::DirectInput;
        }
        return named;
    }
    if (name.size() <= CONSTANT_PREFIX.size() ||
        !SameIgnoringCase(name.substr(0, CONSTANT_PREFIX.size()), CONSTANT_PREFIX)) {
        return false;
    }
    if (kind != nullptr) {
        *kind = KeyConstants::Windows;
    }
    for (std::uint32_t i = 0; i < F_KEY_COUNT; ++i) {
        if (SameIgnoringCase(name, F_KEY_CONSTANTS[i])) {
            code = FIRST_F_KEY + i;
            return true;
        }
    }
    for (std::uint32_t i = 0; i < 10; ++i) {
        if (SameIgnoringCase(name, NUMPAD_DIGIT_CONSTANTS[i])) {
            code = FIRST_NUMPAD_DIGIT + i;
            return true;
        }
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (SameIgnoringCase(name, key.constant)) {
            code = key.code;
            return true;
        }
    }
    std::string keyName(name.substr(CONSTANT_PREFIX.size()));
    for (char& c : keyName) {
        c = c == '_' ? ' ' : c;
    }
    return KeyCodeOfName(keyName, code);
}

std::string_view MouseButtonName(std::uint32_t code) {
    switch (code) {
        case 0x01:
            return "left mouse button";
        case 0x02:
            return "right mouse button";
        case 0x04:
            return "middle mouse button";
        case 0x05:
            return "first side mouse button";
        case 0x06:
            return "second side mouse button";
        default:
            return {};
    }
}

std::uint32_t KeyMessageCode(std::uint32_t code) {
    // Left Shift, Right Shift, Left Ctrl, Right Ctrl, Left Alt, Right Alt.
    constexpr std::uint32_t FIRST_SIDED = 0xA0;
    constexpr std::uint32_t LAST_SIDED = 0xA5;
    constexpr std::uint32_t SHIFT = 0x10;
    return code >= FIRST_SIDED && code <= LAST_SIDED ? SHIFT + (code - FIRST_SIDED) / 2 : code;
}

bool IsUnassignedKeyCode(std::uint32_t code) {
    for (const CodeRange& range : UNASSIGNED_CODES) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

std::string HexCode(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

}  // namespace common
