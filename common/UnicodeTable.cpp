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

}  // namespace common
