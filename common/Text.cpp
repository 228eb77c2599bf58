#include "common/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace common {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Number(double value) {
    char text[64];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // The rounded digits and the power of ten of the first: "-1.23450e+02" gives "123450", 2.
    std::snprintf(text, sizeof text, "%.*e", NUMBER_SIGNIFICANT_DIGITS - 1, value);
    const std::string_view scientific = text;
    const bool negative = scientific.front() == '-';
    std::string digits;
    std::size_t i = negative ? 1 : 0;
    for (; scientific[i] != 'e'; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const int exponent = std::atoi(text + i + 1);
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
        digits.resize(std::max(digits.size(), wholeDigits), '0');
        whole = digits.substr(0, wholeDigits);
        fraction = digits.substr(wholeDigits);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const bool zero = whole == "0" && fraction.empty();
    return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

namespace {

// The name of an invisible or control character, in angle brackets.
std::string NameOf(unsigned char c) {
    switch (c) {
        case '\t':
            return "<Tab>";
        case '\r':
            return "<carriage return>";
        case '\n':
            return "<line feed>";
        case '\0':
            return "<NUL>";
        case 0x7F:
            return "<Delete>";
        default:
            return std::string("<Ctrl-") + static_cast<char>('A' + c - 1) + ">";
    }
}

// The characters of Windows-1252 at the bytes 0x80 to 0x9F; the five bytes it leaves
// undefined stand for themselves. From 0xA0 on, its characters are Unicode's of the same
// number.
constexpr char32_t WINDOWS_1252_80_TO_9F[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// A character of a text and the number of its bytes.
struct Character {
    char32_t code;
    std::size_t size;
};

// The character at text[i], a byte beyond ASCII: a UTF-8 sequence where the bytes make a
// valid one, else the byte alone as Windows-1252.
Character CharacterAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t size = 0;
    char32_t code = 0;
    char32_t lowest = 0;  // the least code a sequence of this size may carry
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1FU;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0FU;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07U;
        lowest = 0x10000;
    }
    bool valid = size > 0 && i + size <= text.size();
    for (std::size_t k = 1; valid && k < size; ++k) {
        valid = (byte(i + k) & 0xC0U) == 0x80;
        code = code << 6 | (byte(i + k) & 0x3FU);
    }
    valid = valid && code >= lowest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (valid) {
        return {code, size};
    }
    return {lead < 0xA0 ? WINDOWS_1252_80_TO_9F[lead - 0x80] : char32_t{lead}, 1};
}

// How a player reads a character that looks like another or like nothing.
enum class ReadAs { Blank, Nothing, DoubleQuote, SingleQuote };

struct LookAlike {
    char32_t code;
    ReadAs readAs;
    std::string_view name;  // shown as "<name>"
    // For a player, after "a " or "an " and the name where empty: what it is and where it
    // comes from. Characters with the same words are named once.
    std::string_view words = {};
};

constexpr std::string_view CURLY_QUOTES =
    "curly quotes, which word processors and web pages put in place of straight quotes";
constexpr std::string_view ANGLE_QUOTES =
    "angle quotes, which some languages and word processors use in place of straight quotes";
constexpr std::string_view FULL_WIDTH =
    "full-width characters, the wide digits and letters typed by an East Asian input method";

// The blanks of Unicode (but for the ASCII space), the invisible characters that web pages
// and editors leave in copied text, and the quotes that stand in for straight ones.
constexpr LookAlike LOOK_ALIKES[] = {
    {0x00A0, ReadAs::Blank, "no-break space",
     "a no-break space, which web pages use and editors show as a blank"},
    {0x1680, ReadAs::Blank, "ogham space mark"},
    {0x2000, ReadAs::Blank, "en quad"},
    {0x2001, ReadAs::Blank, "em quad"},
    {0x2002, ReadAs::Blank, "en space"},
    {0x2003, ReadAs::Blank, "em space"},
    {0x2004, ReadAs::Blank, "three-per-em space"},
    {0x2005, ReadAs::Blank, "four-per-em space"},
    {0x2006, ReadAs::Blank, "six-per-em space"},
    {0x2007, ReadAs::Blank, "figure space"},
    {0x2008, ReadAs::Blank, "punctuation space"},
    {0x2009, ReadAs::Blank, "thin space"},
    {0x200A, ReadAs::Blank, "hair space"},
    {0x202F, ReadAs::Blank, "narrow no-break space",
     "a narrow no-break space, which web pages use and editors show as a blank"},
    {0x205F, ReadAs::Blank, "medium mathematical space"},
    {0x3000, ReadAs::Blank, "ideographic space",
     "an ideographic space, the wide blank typed by an East Asian input method"},
    {0x00AD, ReadAs::Nothing, "soft hyphen"},
    {0x200B, ReadAs::Nothing, "zero-width space"},
    {0x200C, ReadAs::Nothing, "zero-width non-joiner"},
    {0x200D, ReadAs::Nothing, "zero-width joiner"},
    {0x2060, ReadAs::Nothing, "word joiner"},
    {0xFEFF, ReadAs::Nothing, "byte-order mark",
     "a byte-order mark, an invisible mark that some editors put at the start of a file"},
    {0x201C, ReadAs::DoubleQuote, "curly quote", CURLY_QUOTES},
    {0x201D, ReadAs::DoubleQuote, "curly quote", CURLY_QUOTES},
    {0x201E, ReadAs::DoubleQuote, "curly quote", CURLY_QUOTES},
    {0x201F, ReadAs::DoubleQuote, "curly quote", CURLY_QUOTES},
    {0x2018, ReadAs::SingleQuote, "curly quote", CURLY_QUOTES},
    {0x2019, ReadAs::SingleQuote, "curly quote", CURLY_QUOTES},
    {0x201A, ReadAs::SingleQuote, "curly quote", CURLY_QUOTES},
    {0x201B, ReadAs::SingleQuote, "curly quote", CURLY_QUOTES},
    {0x00AB, ReadAs::DoubleQuote, "angle quote", ANGLE_QUOTES},
    {0x00BB, ReadAs::DoubleQuote, "angle quote", ANGLE_QUOTES},
    {0x2039, ReadAs::SingleQuote, "angle quote", ANGLE_QUOTES},
    {0x203A, ReadAs::SingleQuote, "angle quote", ANGLE_QUOTES},
};

// The full-width forms of the printable ASCII characters but the space, in ASCII's order.
constexpr char32_t FIRST_FULL_WIDTH = 0xFF01;
constexpr char32_t LAST_FULL_WIDTH = 0xFF5E;
constexpr char32_t FULL_WIDTH_OFFSET = FIRST_FULL_WIDTH - U'!';

bool IsFullWidth(char32_t code) {
    return code >= FIRST_FULL_WIDTH && code <= LAST_FULL_WIDTH;
}

const LookAlike* LookAlikeOf(char32_t code) {
    const auto found = std::find_if(std::begin(LOOK_ALIKES), std::end(LOOK_ALIKES),
                                    [&](const LookAlike& entry) { return entry.code == code; });
    return found == std::end(LOOK_ALIKES) ? nullptr : found;
}

// The player's words for a look-alike character.
std::string WordsFor(const LookAlike& entry) {
    if (!entry.words.empty()) {
        return std::string(entry.words);
    }
    const bool vowel = std::string_view("aeiou").find(entry.name.front()) != std::string::npos;
    return std::string(vowel ? "an " : "a ") + std::string(entry.name) +
           (entry.readAs == ReadAs::Blank ? ", which editors show as a blank"
                                          : ", an invisible character that web pages use");
}

}  // namespace

std::string Visible(std::string_view text, std::size_t maxChars) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string next;
        if (c < 0x80) {
            next = c >= ' ' && c <= '~' ? std::string(1, static_cast<char>(c)) : NameOf(c);
            ++i;
        } else if (const Character first = CharacterAt(text, i); IsFullWidth(first.code)) {
            std::string ascii;
            for (Character run = first; IsFullWidth(run.code);) {
                ascii += static_cast<char>(run.code - FULL_WIDTH_OFFSET);
                i += run.size;
                if (i >= text.size() || static_cast<unsigned char>(text[i]) < 0x80) {
                    break;
                }
                run = CharacterAt(text, i);
            }
            next = "<full-width " + ascii + ">";
        } else if (const LookAlike* entry = LookAlikeOf(first.code)) {
            next = "<" + std::string(entry->name) + ">";
            i += first.size;
        } else {
            // One name for a run of other characters beyond ASCII.
            i += first.size;
            while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) {
                const Character more = CharacterAt(text, i);
                if (IsFullWidth(more.code) || LookAlikeOf(more.code) != nullptr) {
                    break;
                }
                i += more.size;
            }
            next = "<special character>";
        }
        if (shown.size() + next.size() > maxChars) {
            return shown + "...";
        }
        shown += next;
    }
    return shown;
}

std::string AsPlayerReads(std::string_view text) {
    std::string read;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            read += text[i++];
            continue;
        }
        const Character c = CharacterAt(text, i);
        if (IsFullWidth(c.code)) {
            read += static_cast<char>(c.code - FULL_WIDTH_OFFSET);
        } else if (const LookAlike* entry = LookAlikeOf(c.code)) {
            switch (entry->readAs) {
                case ReadAs::Blank:
                    read += ' ';
                    break;
                case ReadAs::Nothing:
                    break;
                case ReadAs::DoubleQuote:
                    read += '"';
                    break;
                case ReadAs::SingleQuote:
                    read += '\'';
                    break;
            }
        } else {
            read += text.substr(i, c.size);
        }
        i += c.size;
    }
    return read;
}

std::string LookAlikeCharacters(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Character c = CharacterAt(text, i);
        i += c.size;
        std::string words;
        if (IsFullWidth(c.code)) {
            words = FULL_WIDTH;
        } else if (const LookAlike* entry = LookAlikeOf(c.code)) {
            words = WordsFor(*entry);
        }
        if (!words.empty() && std::find(found.begin(), found.end(), words) == found.end()) {
            found.push_back(words);
        }
    }
    std::string joined;
    for (std::size_t k = 0; k < found.size(); ++k) {
        joined += (k == 0 ? "" : k + 1 == found.size() ? ", and " : ", ") + found[k];
    }
    return joined;
}

}  // namespace common
