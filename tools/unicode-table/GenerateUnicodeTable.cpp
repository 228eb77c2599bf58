// Makes the table of characters beyond ASCII that a player reads as ASCII or as nothing, as
// C++ source (the rows common/UnicodeTable.h describes), from Unicode's data as the build
// machine's ICU has it:
//
//   GenerateUnicodeTable OUTPUT.cpp
//
// A character's reading is the first of these that gives one:
// 1. Unicode's compatibility normalisation NFKC, where it gives ASCII text; any other
//    character it leaves is read by 2 to 4 ("½" is "1⁄2", read as "1/2").
// 2. Unicode's Default_Ignorable_Code_Point property: nothing.
// 3. Unicode's Quotation_Mark property: a straight quote, '"' where the name says "DOUBLE".
// 4. ICU's confusables skeleton (uspoof_getSkeleton), where it is the skeleton of one
//    printable ASCII character: that character. Where ASCII characters share a skeleton,
//    the one that is its own skeleton is the reading ("0" and "O" share "O"); a digit among
//    the others, or the value of a decimal digit of another script, is its reading as a
//    digit.
// 5. Unicode's numeric value, where the character is a decimal digit of another script
//    (general category Nd): the ASCII digit of that value ("٢" is "2").
// Before 4, the punctuation that writes a number's point or a bracket in other scripts
// (PUNCTUATION below: the Arabic decimal separator, the ideographic full stop and comma, the
// East Asian brackets): the ASCII mark it stands for, which its look-alike may not be (the
// Arabic decimal separator looks like a comma).
// Only characters up to U+FFFF are read by 2 to 4; above, only by 1 (the mathematical
// letters and digits). Each row names its character by its Unicode name, in lower case.
//
// Beside it, the ASCII letters that stand in for a digit inside a number: those whose
// skeleton is a digit's (the letter O and the digit 0, the letters I and l and the digit 1),
// and the small o, which the skeletons leave apart.
// And the characters of the legacy code pages that Windows' Notepad saves a file in
// ("ANSI") for the game's languages written in one byte a character: each page's characters
// at the bytes 0x80 to 0xFF, from ICU's converters; a byte the page leaves undefined stands
// for the control character of its own number.
// Built and run on the build machine, also in the Windows cross build.
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char32_t LAST_TRIED = 0x10FFFF;
constexpr char32_t LAST_OF_ALL_SOURCES = 0xFFFF;

// The marks other scripts write in a number or around a section's name, with the ASCII mark
// each stands for, where neither compatibility nor confusables give one.
struct Punctuation {
    char32_t code;
    char read;
};
constexpr Punctuation PUNCTUATION[] = {
    {0x066B, '.'},                 // arabic decimal separator
    {0x066C, ','},                 // arabic thousands separator
    {0x3002, '.'}, {0xFF61, '.'},  // ideographic full stop, its half-width form
    {0x3001, ','}, {0xFF64, ','},  // ideographic comma, its half-width form
    {0x3010, '['}, {0x3011, ']'},  // black lenticular brackets
    {0x3014, '['}, {0x3015, ']'},  // tortoise shell brackets
    {0x3016, '['}, {0x3017, ']'},  // white lenticular brackets
};

[[noreturn]] void Fail(const std::string& what, UErrorCode error) {
    std::fprintf(stderr, "GenerateUnicodeTable: %s: %s\n", what.c_str(), u_errorName(error));
    std::exit(1);
}

std::u16string Utf16(char32_t code) {
    UChar units[2];
    int32_t size = 0;
    U16_APPEND_UNSAFE(units, size, code);
    return std::u16string(units, units + size);
}

std::u32string Utf32(const std::u16string& text) {
    std::u32string codes;
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < size;) {
        UChar32 code = 0;
        U16_NEXT(text.data(), i, size, code);
        codes += static_cast<char32_t>(code);
    }
    return codes;
}

// Calls an ICU function that writes UTF-16 into a buffer, growing the buffer as it asks.
template <typename Write>
std::u16string Written(const std::string& what, Write write) {
    std::u16string text(16, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    int32_t size = write(text.data(), static_cast<int32_t>(text.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        text.resize(static_cast<std::size_t>(size));
        error = U_ZERO_ERROR;
        size = write(text.data(), size, &error);
    }
    if (U_FAILURE(error)) {
        Fail(what, error);
    }
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::string CharLiteral(char c);

bool IsAscii(char32_t code) {
    return code < 0x80;
}

struct Row {
    char32_t code;
    std::string source;  // the ReadingSource's name
    std::string read;
    char digit = '\0';
    bool letter = false;
    std::string name;
};

class Table {
  public:
    Table() {
        UErrorCode error = U_ZERO_ERROR;
        nfkc_ = unorm2_getNFKCInstance(&error);
        if (U_FAILURE(error)) {
            Fail("NFKC", error);
        }
        spoof_ = uspoof_open(&error);
        if (U_FAILURE(error)) {
            Fail("the spoof checker", error);
        }
        // The printable ASCII characters by skeleton.
        std::map<std::u16string, std::string> sharing;
        for (char c = ' '; c <= '~'; ++c) {
            sharing[Skeleton(static_cast<char32_t>(c))] += c;
        }
        for (const auto& [skeleton, characters] : sharing) {
            AsciiLookAlike& lookAlike = ascii_[skeleton];
            lookAlike.read = characters.front();
            for (const char c : characters) {
                if (skeleton == std::u16string(1, static_cast<char16_t>(c))) {
                    lookAlike.read = c;
                }
            }
            for (const char c : characters) {
                if (c >= '0' && c <= '9' && c != lookAlike.read) {
                    lookAlike.digit = c;
                }
            }
            for (const char c : characters) {
                if (lookAlike.digit != '\0' && u_isalpha(static_cast<UChar32>(c))) {
                    lookAlike.letters += c;
                }
            }
        }
    }
    ~Table() { uspoof_close(spoof_); }

    // The ASCII letters whose skeleton is a digit's ("O" for 0, "I" and "l" for 1), with
    // that digit, as C++ source: the letters a player may type in place of a digit.
    std::string DigitLookAlikesSource() const {
        std::string source;
        for (const auto& [skeleton, lookAlike] : ascii_) {
            for (const char c : lookAlike.letters) {
                source += std::string("    {") + CharLiteral(c) + ", " +
                          CharLiteral(lookAlike.digit) + "},\n";
            }
        }
        return source;
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The character's row; nullopt for a character read as itself.
    std::optional<Row> RowOf(char32_t code) const {
        Row row{code, "", "", '\0', false, Name(code)};
        if (const auto compatible = CompatibilityReading(code)) {
            row.source = "Compatibility";
            row.read = *compatible;
        } else if (code > LAST_OF_ALL_SOURCES) {
            return std::nullopt;
        } else if (u_hasBinaryProperty(static_cast<UChar32>(code),
                                       UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            row.source = "Ignorable";
        } else if (u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_QUOTATION_MARK)) {
            row.source = "QuotationMark";
            row.read = QuoteOf(code);
        } else if (const auto* mark =
                       std::find_if(std::begin(PUNCTUATION), std::end(PUNCTUATION),
                                    [&](const Punctuation& p) { return p.code == code; });
                   mark != std::end(PUNCTUATION)) {
            row.source = "Punctuation";
            row.read = std::string(1, mark->read);
        } else if (const auto found = ascii_.find(Skeleton(code)); found != ascii_.end()) {
            row.source = "Confusable";
            row.read = std::string(1, found->second.read);
            row.letter = u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_ALPHABETIC) != 0;
            const int32_t value = u_charDigitValue(static_cast<UChar32>(code));
            if (u_charType(static_cast<UChar32>(code)) == U_DECIMAL_DIGIT_NUMBER && value >= 0 &&
                value <= 9) {
                row.digit = static_cast<char>('0' + value);
            } else {
                row.digit = found->second.digit;
            }
            if (row.read == std::string(1, row.digit)) {
                row.digit = '\0';
            }
        } else if (const int32_t value = u_charDigitValue(static_cast<UChar32>(code));
                   u_charType(static_cast<UChar32>(code)) == U_DECIMAL_DIGIT_NUMBER && value >= 0 &&
                   value <= 9) {
            row.source = "Numeric";
            row.read = std::string(1, static_cast<char>('0' + value));
        } else {
            return std::nullopt;
        }
        return row;
    }

  private:
    struct AsciiLookAlike {
        char read = '\0';
        char digit = '\0';
        std::string letters;  // the letters among the characters, where digit is set
    };

    std::u16string Skeleton(char32_t code) const {
        const std::u16string text = Utf16(code);
        return Written("the skeleton", [&](UChar* out, int32_t capacity, UErrorCode* error) {
            return uspoof_getSkeleton(spoof_, 0, text.data(), static_cast<int32_t>(text.size()),
                                      out, capacity, error);
        });
    }

    // NFKC's ASCII for the character, its other characters read by the other sources;
    // nullopt where NFKC leaves it as it is, gives no ASCII at all or characters without a
    // reading.
    std::optional<std::string> CompatibilityReading(char32_t code) const {
        const std::u16string text = Utf16(code);
        const std::u32string normal =
            Utf32(Written("NFKC", [&](UChar* out, int32_t capacity, UErrorCode* error) {
                return unorm2_normalize(nfkc_, text.data(), static_cast<int32_t>(text.size()), out,
                                        capacity, error);
            }));
        if (normal == std::u32string(1, code) ||
            std::none_of(normal.begin(), normal.end(), IsAscii)) {
            return std::nullopt;
        }
        std::string read;
        for (const char32_t c : normal) {
            if (IsAscii(c)) {
                read += static_cast<char>(c);
            } else if (const auto row = RowOf(c); row && row->source != "Compatibility") {
                read += row->read;
            } else {
                return std::nullopt;
            }
        }
        return read;
    }

    static std::string QuoteOf(char32_t code) {
        return Name(code).find("double") != std::string::npos ? "\"" : "'";
    }

    static std::string Name(char32_t code) {
        char name[256];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t size =
            u_charName(static_cast<UChar32>(code), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
        if (U_FAILURE(error)) {
            Fail("the name of a character", error);
        }
        // Every character the table holds has a name; should a later Unicode give one none,
        // the row still names something.
        std::string lower = size > 0 ? std::string(name, static_cast<std::size_t>(size))
                                     : std::string("unnamed character");
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return lower;
    }

    const UNormalizer2* nfkc_ = nullptr;
    USpoofChecker* spoof_ = nullptr;
    std::map<std::u16string, AsciiLookAlike> ascii_;
};

// The text as a C++ string literal.
std::string Literal(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            literal += '\\';
        }
        literal += c;
    }
    return literal + "\"";
}

std::string Hex(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

std::string CharLiteral(char c) {
    if (c == '\0') {
        return "'\\0'";
    }
    return c == '\'' || c == '\\' ? std::string("'\\") + c + "'" : std::string("'") + c + "'";
}

}  // namespace

// The small o, which players type for a zero as they type the capital O, though Unicode's
// confusables pair only the capital with the digit (a small o is lower than a digit).
constexpr const char* EXTRA_DIGIT_LOOK_ALIKES = "    {'o', '0'},\n";

// The legacy code pages, in the order the checker tries them, with ICU's converter names.
struct CodePage {
    const char* name;       // the constant's name in the source
    const char* converter;  // ICU's name
};
constexpr CodePage CODE_PAGES[] = {
    {"WINDOWS_1252", "windows-1252"},  // English, French, German, Italian, Spanish, Portuguese
    {"WINDOWS_1250", "windows-1250"},  // Polish
    {"WINDOWS_1251", "windows-1251"},  // Russian
};

// The legacy code pages of the game's languages written in one or two bytes a character
// (Japanese, Simplified Chinese, Korean, Traditional Chinese), with ICU's converter names.
constexpr CodePage DOUBLE_BYTE_PAGES[] = {
    {"WINDOWS_932", "windows-932"},  // Japanese (Shift JIS)
    {"WINDOWS_936", "windows-936"},  // Simplified Chinese (GBK)
    {"WINDOWS_949", "windows-949"},  // Korean (Unified Hangul Code)
    {"WINDOWS_950", "windows-950"},  // Traditional Chinese (Big5)
};
// The bytes a pair may start and end with in any of them.
constexpr int FIRST_LEAD = 0x81;
constexpr int LAST_LEAD = 0xFE;
constexpr int FIRST_TRAIL = 0x40;
constexpr int LAST_TRAIL = 0xFE;

// The characters ICU's converter reads the bytes as, where it reads them whole, without error
// and as characters of their own.
std::u16string Decoded(UConverter* converter, const char* bytes, int32_t size) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    UChar out[4] = {};
    const int32_t length = ucnv_toUChars(converter, out, 4, bytes, size, &error);
    if (U_FAILURE(error) || length <= 0 || out[0] == 0xFFFD || out[0] == 0x1A) {
        return std::u16string();
    }
    return std::u16string(out, out + length);
}

// The code page's characters at each pair of a lead byte and a trail byte, in rows of one
// lead byte, as C++ source: 0 where the pair is no character of the page's own (a character
// beyond U+FFFF, none of which the pages hold, or no character), where its bytes are then
// read one by one.
std::string DoubleByteSource(const CodePage& page) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(page.converter, &error);
    if (U_FAILURE(error)) {
        Fail(std::string("ucnv_open ") + page.converter, error);
    }
    std::string source = "const char16_t " + std::string(page.name) + "_PAIRS[] = {";
    int count = 0;
    for (int lead = FIRST_LEAD; lead <= LAST_LEAD; ++lead) {
        for (int trail = FIRST_TRAIL; trail <= LAST_TRAIL; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string decoded = Decoded(converter, pair, 2);
            const char32_t code = decoded.size() == 1 ? decoded[0] : 0;
            source += std::string(count++ % 12 == 0 ? "\n    " : " ") + Hex(code) + ",";
        }
    }
    ucnv_close(converter);
    return source + "\n};\n";
}

// The code page's characters at the bytes 0x80 to 0xFF, as C++ source.
std::string CodePageSource(const CodePage& page) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(page.converter, &error);
    if (U_FAILURE(error)) {
        Fail(std::string("ucnv_open ") + page.converter, error);
    }
    std::string source = "const char32_t " + std::string(page.name) + "[128] = {";
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[4] = {};
        error = U_ZERO_ERROR;
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        const int32_t length = ucnv_toUChars(converter, out, 4, &in, 1, &error);
        char32_t code = static_cast<char32_t>(byte);  // undefined: the control character
        if (U_SUCCESS(error) && length == 1 && out[0] != 0xFFFD && out[0] != 0x1A &&
            out[0] >= 0x80) {
            code = out[0];
        }
        source += std::string((byte - 0x80) % 8 == 0 ? "\n    " : " ") + Hex(code) + ",";
    }
    ucnv_close(converter);
    return source + "\n};\n";
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GenerateUnicodeTable OUTPUT.cpp\n");
        return 2;
    }
    const Table table;
    std::vector<Row> rows;
    for (char32_t code = 0x80; code <= LAST_TRIED; ++code) {
        const int8_t type = u_charType(static_cast<UChar32>(code));
        if (type == U_UNASSIGNED || type == U_SURROGATE || type == U_PRIVATE_USE_CHAR) {
            continue;
        }
        if (auto row = table.RowOf(code)) {
            rows.push_back(std::move(*row));
        }
    }

    // The readings: every printable ASCII character in order, then the longer readings.
    std::string readings;
    for (char c = ' '; c <= '~'; ++c) {
        readings += c;
    }
    std::string source;
    source +=
        "// The characters beyond ASCII that a player reads as ASCII or as nothing, made by\n"
        "// tools/unicode-table/GenerateUnicodeTable.cpp with ICU " U_ICU_VERSION
        " from Unicode " U_UNICODE_VERSION
        ".\n"
        "// Do not edit.\n"
        "#include <iterator>\n\n"
        "#include \"common/UnicodeTable.h\"\n\n"
        "namespace common {\n\n"
        "const std::string_view UNICODE_VERSION = \"" U_UNICODE_VERSION
        "\";\n\n"
        "namespace unicode_table {\n\n";
    std::string names = "const char NAMES[] =\n";
    std::string rowsSource = "const Row ROWS[] = {\n";
    std::size_t nameAt = 0;
    for (const Row& row : rows) {
        std::size_t readAt = 0;
        if (row.read.size() == 1) {
            readAt = static_cast<std::size_t>(row.read[0] - ' ');
        } else if (!row.read.empty()) {
            readAt = readings.find(row.read);
            if (readAt == std::string::npos) {
                readAt = readings.size();
                readings += row.read;
            }
        }
        names += "    " + Literal(row.name) + "  // " + Hex(row.code) + "\n";
        rowsSource += "    {" + Hex(row.code) + ", " + std::to_string(nameAt) + ", " +
                      std::to_string(readAt) + ", " + std::to_string(row.read.size()) + ", " +
                      std::to_string(row.name.size()) + ", ReadingSource::" + row.source + ", " +
                      CharLiteral(row.digit) + ", " + (row.letter ? "true" : "false") + "},\n";
        nameAt += row.name.size();
    }
    const bool fits = std::all_of(rows.begin(), rows.end(), [](const Row& row) {
        return row.read.size() <= 0xFF && row.name.size() <= 0xFF;
    });
    if (!fits || readings.size() > 0xFFFF || nameAt > 0xFFFFFFFF) {
        std::fprintf(stderr, "GenerateUnicodeTable: the table outgrows its rows' fields\n");
        return 1;
    }
    source += names + "    \"\";\n\n";
    source += "const char READINGS[] =\n";
    for (std::size_t at = 0; at < readings.size(); at += 64) {
        source += "    " + Literal(readings.substr(at, 64)) + "\n";
    }
    source += "    \"\";\n\n";
    source += rowsSource + "};\n\nconst std::size_t ROW_COUNT = std::size(ROWS);\n\n";
    source += "const DigitLookAlike DIGIT_LOOK_ALIKES[] = {\n" + table.DigitLookAlikesSource() +
              EXTRA_DIGIT_LOOK_ALIKES +
              "};\n\nconst std::size_t DIGIT_LOOK_ALIKE_COUNT = "
              "std::size(DIGIT_LOOK_ALIKES);\n\n";
    for (const CodePage& page : CODE_PAGES) {
        source += CodePageSource(page) + "\n";
    }
    for (const CodePage& page : DOUBLE_BYTE_PAGES) {
        source += CodePageSource(page) + "\n" + DoubleByteSource(page) + "\n";
    }
    source += "}  // namespace unicode_table\n\n}  // namespace common\n";

    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    out.close();
    if (!out) {
        std::fprintf(stderr, "GenerateUnicodeTable: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
