#include "common/UnicodeTable.h"

#include <algorithm>

namespace common {

std::optional<CharacterReading> ReadingOf(char32_t code) {
    using unicode_table::Row;
    const Row* const end = unicode_table::ROWS + unicode_table::ROW_COUNT;
    const Row* const row = std::lower_bound(unicode_table::ROWS, end, code,
                                            [](const Row& r, char32_t c) { return r.code < c; });
    if (row == end || row->code != code) {
        return std::nullopt;
    }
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

char32_t CharacterOfByte(CodePage page, unsigned char byte) {
    const char32_t* characters = page == CodePage::Windows1250   ? unicode_table::WINDOWS_1250
                                 : page == CodePage::Windows1251 ? unicode_table::WINDOWS_1251
                                                                 : unicode_table::WINDOWS_1252;
    return byte < 0x80 ? char32_t{byte} : characters[byte - 0x80];
}

}  // namespace common
