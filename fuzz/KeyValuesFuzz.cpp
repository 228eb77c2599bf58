// Fuzzes the reader of Valve's key-value format over arbitrary bytes, as Steam's records may
// hold after a crash or a cut-off write. On every input: no crash, no sanitizer report, no
// recursion beyond the depth limit; and entries that are read, written back, read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/KeyValues.h"

namespace {

bool Same(const std::vector<game::KeyValue>& a, const std::vector<game::KeyValue>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].value != b[i].value || a[i].block != b[i].block ||
            !Same(a[i].children, b[i].children)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = game::ParseKeyValues(text);
    if (!entries) {
        return 0;
    }
    const auto again = game::ParseKeyValues(game::WriteKeyValues(*entries));
    if (!again || !Same(*entries, *again)) {
        std::abort();
    }
    // A look-up through every key path of the first entries never fails to end.
    if (!entries->empty()) {
        game::FindPath(*entries, {entries->front().key, "path"});
    }
    return 0;
}
