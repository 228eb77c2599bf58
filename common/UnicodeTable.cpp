/*
 * Answers lookups from the generated constant tables: a binary search for readings, a scan for
 * digit look-alikes, and direct indexing for the code pages. The tables are only read, so the
 * lookups share no changing state and need no order. For a two-byte page, a 0 from CharacterOfPair
 * sends the caller on to CharacterOfByte.
 */
#include "common/UnicodeTable.h"

#include <algorithm>

namespace common {

std::optional<CharacterReading> ReadingOf(char32_t code) {
    using unicode_table::Row;
    const Row* const end = unicode_table::ROWS + unicode_table::ROW_COUNT;
    const Row* const row = std::lower_bound(unicode_table::ROWS, end, code,
                                            [](const Row& r, char32_t c) { return r.code < c; });
    // lower_bound stops at the first row not below code, which for a character without a row is a
    // neighbour's or the end.
    if (row == end || row->code != code) {
        return std::nullopt;
    }
    // The views point into the static tables, so they outlive the returned struct; a readSize of 0
    // gives an empty reading.
    return CharacterReading{row->source,
                            {unicode_table::READINGS + row->read, row->readSize},
                            row->digit,
                            row->letter,
                            {unicode_table::NAMES + row->name, row->nameSize}};
}

char DigitLookAlike(char letter) {
    const auto* const end =
        unicode_table::DIGIT_LOOK_ALIKES + unicode_table::DIGIT_LOOK_ALIKE_COUNT;
    const auto* const found =
        std::find_if(unicode_table::DIGIT_LOOK_ALIKES, end,
                     [&](const unicode_table::DigitLookAlike& l) { return l.letter == letter; });
    return found == end ? '\0' : found->digit;
}

namespace {

struct PageTables {
    CodePage page;
    const char32_t* bytes;  // the characters at 0x80 to 0xFF
    const char16_t* pairs;  // the characters of pairs of bytes; nullptr for none
};
// Must follow the order of CodePage's enumerators, since TablesOf uses the enumerator's value as
// the index.
constexpr PageTables PAGE_TABLES[] = {
    {CodePage::Windows1252, unicode_table::WINDOWS_1252, nullptr},
    {CodePage::Windows1250, unicode_table::WINDOWS_1250, nullptr},
    {CodePage::Windows1251, unicode_table::WINDOWS_1251, nullptr},
    {CodePage::Windows932, unicode_table::WINDOWS_932, unicode_table::WINDOWS_932_PAIRS},
    {CodePage::Windows936, unicode_table::WINDOWS_936, unicode_table::WINDOWS_936_PAIRS},
    {CodePage::Windows949, unicode_table::WINDOWS_949, unicode_table::WINDOWS_949_PAIRS},
    {CodePage::Windows950, unicode_table::WINDOWS_950, unicode_table::WINDOWS_950_PAIRS},
};

const PageTables& TablesOf(CodePage page) {
    return PAGE_TABLES[static_cast<std::size_t>(page)];
}

}  // namespace

char32_t CharacterOfByte(CodePage page, unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : TablesOf(page).bytes[byte - 0x80];
}

char32_t CharacterOfPair(CodePage page, unsigned char lead, unsigned char trail) {
    using namespace unicode_table;
    const char16_t* pairs = TablesOf(page).pairs;
    // The ranges must be checked before indexing: a trail below FIRST_TRAIL would otherwise land
    // in another lead byte's row.
    if (pairs == nullptr || lead < FIRST_LEAD || lead > LAST_LEAD || trail < FIRST_TRAIL ||
        trail > LAST_TRAIL) {
        return 0;
    }
    // TRAILS is 191, so lead 0x82 with trail 0x41 gives 1 * 191 + 1 = 192.
    return pairs[(lead - FIRST_LEAD) * TRAILS + (trail - FIRST_TRAIL)];
}

}  // namespace common
