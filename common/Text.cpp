#include "common/Text.h"

#include "common/UnicodeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace common {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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
std::string ControlName(unsigned char c) {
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

// The code page a byte that is no UTF-8 is read in: the one the caller takes the text to be
// saved in (ReadLegacyBytesAs); Windows-1252, as Windows saves text in Western Europe and the
// Americas, until told otherwise.
CodePage legacyCodePage = CodePage::Windows1252;

// A character of a text and the number of its bytes.
struct Character {
    char32_t code;
    std::size_t size;
    bool legacy = false;  // read in the legacy code page, as no UTF-8
};

// The character at text[i], a byte beyond ASCII: a UTF-8 sequence where the bytes make a
// valid one, else the byte alone in the legacy code page.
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
    if (i + 1 < text.size()) {
        if (const char32_t pair = CharacterOfPair(legacyCodePage, lead, byte(i + 1)); pair != 0) {
            return {pair, 2, true};
        }
    }
    return {CharacterOfByte(legacyCodePage, lead), 1, true};
}

constexpr std::string_view CURLY_QUOTES =
    "curly quotes, which word processors and web pages put in place of straight quotes";
constexpr std::string_view ANGLE_QUOTES =
    "angle quotes, which some languages and word processors use in place of straight quotes";
constexpr std::string_view FULL_WIDTH =
    "full-width characters, the wide digits and letters typed by an East Asian input method";

// The full-width forms of the printable ASCII characters but the space, in ASCII's order,
// shown together ("<full-width 54>").
constexpr char32_t FIRST_FULL_WIDTH = 0xFF01;
constexpr char32_t LAST_FULL_WIDTH = 0xFF5E;

bool IsFullWidth(char32_t code) {
    return code >= FIRST_FULL_WIDTH && code <= LAST_FULL_WIDTH;
}

// Plain words for the characters a player meets most: where Unicode's name is not the
// everyday one ("byte-order mark" for ZERO WIDTH NO-BREAK SPACE), or where the player needs
// to hear where the character comes from. What they read as comes from the table, and every
// other character goes by its Unicode name.
struct PlainWords {
    char32_t first;
    char32_t last;
    std::string_view name;  // shown as "<name>"
    // For a player, after "a " or "an " and the name where empty: what it is and where it
    // comes from. Characters with the same words are named once.
    std::string_view words = {};
};

constexpr PlainWords PLAIN_WORDS[] = {
    {0x00A0, 0x00A0, "no-break space",
     "a no-break space, which web pages use and editors show as a blank"},
    {0x00AB, 0x00AB, "angle quote", ANGLE_QUOTES},
    {0x00BB, 0x00BB, "angle quote", ANGLE_QUOTES},
    {0x200B, 0x200B, "zero-width space"},
    {0x200C, 0x200C, "zero-width non-joiner"},
    {0x200D, 0x200D, "zero-width joiner"},
    {0x2018, 0x201F, "curly quote", CURLY_QUOTES},
    {0x202F, 0x202F, "narrow no-break space",
     "a narrow no-break space, which web pages use and editors show as a blank"},
    {0x2039, 0x203A, "angle quote", ANGLE_QUOTES},
    {0x3000, 0x3000, "ideographic space",
     "an ideographic space, the wide blank typed by an East Asian input method"},
    {0xFEFF, 0xFEFF, "byte-order mark",
     "a byte-order mark, an invisible mark that some editors put at the start of a file"},
    {FIRST_FULL_WIDTH, LAST_FULL_WIDTH, "full-width", FULL_WIDTH},
};

const PlainWords* PlainWordsOf(char32_t code) {
    const auto found = std::find_if(
        std::begin(PLAIN_WORDS), std::end(PLAIN_WORDS),
        [&](const PlainWords& entry) { return entry.first <= code && code <= entry.last; });
    return found == std::end(PLAIN_WORDS) ? nullptr : found;
}

// A piece of a text as a player reads it: an ASCII character, a character beyond ASCII that
// reads as something else, or a run of characters beyond ASCII read as they are.
struct Piece {
    std::string_view bytes;                   // its bytes in the text
    char32_t code = 0;                        // the character; 0 for a run
    std::optional<CharacterReading> reading;  // nullopt for ASCII and for a run

    bool IsAscii() const { return static_cast<unsigned char>(bytes.front()) < 0x80; }
};

// Whether a character is read as it is where it stands among other characters beyond ASCII
// (a letter that looks like an ASCII one, in a word of its own alphabet), or has no reading.
bool PartOfWords(const std::optional<CharacterReading>& reading) {
    return !reading || (reading->source == ReadingSource::Confusable && reading->letter);
}

// Calls visit with each piece of the text in turn, while it returns true. A run of
// characters beyond ASCII with no reading, or letters that look like ASCII ones among them, is
// one piece (a word of another alphabet, read as it is); a run of only such letters is read
// letter by letter ("о" in "tоggleKey").
template <typename Visit>
void ForEachPiece(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            if (!visit(Piece{text.substr(i, 1), static_cast<char32_t>(text[i]), std::nullopt})) {
                return;
            }
            ++i;
            continue;
        }
        const Character first = CharacterAt(text, i);
        const std::optional<CharacterReading> reading = ReadingOf(first.code);
        if (!PartOfWords(reading)) {
            if (!visit(Piece{text.substr(i, first.size), first.code, reading})) {
                return;
            }
            i += first.size;
            continue;
        }
        // The run of characters that are part of words, and whether all of them read as ASCII.
        std::size_t end = i;
        bool allRead = true;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) {
            const Character c = CharacterAt(text, end);
            const std::optional<CharacterReading> next = ReadingOf(c.code);
            if (!PartOfWords(next)) {
                break;
            }
            allRead = allRead && next.has_value();
            end += c.size;
        }
        if (!allRead) {
            if (!visit(Piece{text.substr(i, end - i), 0, std::nullopt})) {
                return;
            }
            i = end;
            continue;
        }
        while (i < end) {
            const Character c = CharacterAt(text, i);
            if (!visit(Piece{text.substr(i, c.size), c.code, ReadingOf(c.code)})) {
                return;
            }
            i += c.size;
        }
    }
}

// The name of a character with a reading: the plain one, else Unicode's.
std::string_view NameOf(const Piece& piece) {
    const PlainWords* plain = PlainWordsOf(piece.code);
    return plain != nullptr ? plain->name : piece.reading->name;
}

// "a" or "an" before a name, as it is spoken: "an en dash", "a one dot leader", "a union".
std::string_view ArticleFor(std::string_view name) {
    const bool vowel =
        !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
    return vowel && !name.starts_with("one") && !name.starts_with("uni") ? "an " : "a ";
}

// ASCII text that a character reads as, for a player: "the letter o", "the digit 3", "a
// straight quote", "\"1/2\"".
std::string Described(std::string_view read) {
    if (read.size() == 1) {
        const char c = read.front();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return std::string("the letter ") + c;
        }
        if (c >= '0' && c <= '9') {
            return std::string("the digit ") + c;
        }
        if (c == '"' || c == '\'') {
            return "a straight quote";
        }
    }
    return "\"" + std::string(read) + "\"";
}

// The player's words for a character with a reading.
std::string WordsFor(const Piece& piece) {
    const PlainWords* plain = PlainWordsOf(piece.code);
    if (plain != nullptr && !plain->words.empty()) {
        return std::string(plain->words);
    }
    const CharacterReading& reading = *piece.reading;
    const std::string_view name = NameOf(piece);
    const std::string named = std::string(ArticleFor(name)) + std::string(name);
    if (reading.read == " ") {
        return named + ", which editors show as a blank";
    }
    if (reading.read.empty()) {
        return named + ", an invisible character that web pages use";
    }
    switch (reading.source) {
        case ReadingSource::QuotationMark:
            return named + ", a quotation mark that some languages use in place of straight quotes";
        case ReadingSource::Confusable:
            return named + ", which looks like " + Described(reading.read) +
                   (reading.digit != '\0' ? std::string(" or the digit ") + reading.digit : "");
        case ReadingSource::Numeric:
            return named + ", the digit " + std::string(reading.read) + " of another script";
        case ReadingSource::Punctuation:
            return named + ", which stands for " + Described(reading.read);
        case ReadingSource::Compatibility:
        case ReadingSource::Ignorable:
            break;
    }
    return named + ", another form of " + Described(reading.read);
}

}  // namespace

namespace {

// Whether a character with no reading is shown as itself: one an editor draws (a letter of
// any alphabet, an accented one, a digit or sign of any script). Control codes, private-use
// characters and Unicode's noncharacters draw as nothing or a box, and are shown by a word.
bool ShownAsItself(char32_t code) {
    const bool privateUse = (code >= 0xE000 && code <= 0xF8FF) || code >= 0xF0000;
    const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFEU) == 0xFFFEU;
    return code >= 0xA0 && !privateUse && !nonCharacter;
}

// Characters with no reading as the player's editor shows them: each that it draws as itself
// (in UTF-8, also where the file has it as a Windows-1252 byte), any other by a word.
std::string AsShown(std::string_view bytes) {
    std::string shown;
    for (std::size_t i = 0; i < bytes.size();) {
        const Character c = CharacterAt(bytes, i);
        shown += ShownAsItself(c.code) ? Utf8Of(c.code) : std::string("<special character>");
        i += c.size;
    }
    return shown;
}

}  // namespace

std::string Visible(std::string_view text, std::size_t maxChars) {
    std::string shown;
    std::string fullWidth;  // the ASCII of a run of full-width forms not yet shown
    bool cut = false;
    const auto show = [&](const std::string& next) {
        if (shown.size() + next.size() > maxChars) {
            cut = true;
            return false;
        }
        shown += next;
        return true;
    };
    ForEachPiece(text, [&](const Piece& piece) {
        if (piece.reading && IsFullWidth(piece.code)) {
            fullWidth += piece.reading->read;
            return true;
        }
        if (!fullWidth.empty() && !show("<full-width " + std::exchange(fullWidth, {}) + ">")) {
            return false;
        }
        if (piece.IsAscii()) {
            const auto c = static_cast<unsigned char>(piece.bytes.front());
            return show(c >= ' ' && c <= '~' ? std::string(1, static_cast<char>(c))
                                             : ControlName(c));
        }
        if (piece.reading) {
            return show("<" + std::string(NameOf(piece)) + ">");
        }
        return show(AsShown(piece.bytes));
    });
    if (!cut && !fullWidth.empty()) {
        show("<full-width " + fullWidth + ">");
    }
    return cut ? shown + "..." : shown;
}

std::string AsPlayerReads(std::string_view text, LookAlikeAs lookAlikes) {
    std::string read;
    ForEachPiece(text, [&](const Piece& piece) {
        if (!piece.reading) {
            read += piece.bytes;
        } else if (lookAlikes == LookAlikeAs::Digit && piece.reading->digit != '\0') {
            read += piece.reading->digit;
        } else {
            read += piece.reading->read;
        }
        return true;
    });
    return read;
}

std::string LookAlikeCharacters(std::string_view text) {
    std::vector<std::string> found;
    ForEachPiece(text, [&](const Piece& piece) {
        if (piece.reading) {
            std::string words = WordsFor(piece);
            if (std::find(found.begin(), found.end(), words) == found.end()) {
                found.push_back(std::move(words));
            }
        }
        return true;
    });
    std::string joined;
    for (std::size_t k = 0; k < found.size(); ++k) {
        joined += (k == 0 ? "" : k + 1 == found.size() ? ", and " : ", ") + found[k];
    }
    return joined;
}

std::size_t LetterBeyondAsciiAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || static_cast<unsigned char>(text[at]) < 0x80) {
        return 0;
    }
    const Character c = CharacterAt(text, at);
    return PartOfWords(ReadingOf(c.code)) ? c.size : 0;
}

void ReadLegacyBytesAs(CodePage page) {
    legacyCodePage = page;
}

CodePage LegacyBytesReadAs() {
    return legacyCodePage;
}

std::string InUtf8(std::string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = static_cast<unsigned char>(text[i]) < 0x80
                                ? Character{static_cast<char32_t>(text[i]), 1}
                                : CharacterAt(text, i);
        utf8 += c.legacy ? Utf8Of(c.code) : std::string(text.substr(i, c.size));
        i += c.size;
    }
    return utf8;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Character c = CharacterAt(text, i);
        if (c.legacy) {
            return false;
        }
        i += c.size;
    }
    return true;
}

std::string Utf8Of(char32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

}  // namespace common
