/*
 * Finds catalog records by picName and decides whether a name can be used as a file name. Both
 * lookups share one linear search, and PicNameProblem returns the first reason it meets, or an
 * empty string.
 */
#include "catalog/ItemData.h"

#include <algorithm>

namespace sparvo {

namespace {
constexpr size_t kMaxPicNameBytes = 200;  // leaves room for the suffixes of its files

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. A
        // stray continuation byte such as 0x80 matches no case and gives 0.
        const size_t len = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        // Checked before the inner loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}
}  // namespace

bool ContainsTemplate(const ItemList& list, std::string_view picName) {
    return FindTemplate(list, picName) != nullptr;
}

ItemDataPtr FindTemplate(const ItemList& list, std::string_view picName) {
    auto it = std::find_if(list.begin(), list.end(), [&](const ItemDataPtr& item) {
        // Null entries are skipped, and the first of several equal names wins.
        return item && item->picName == picName;
    });
    return it == list.end() ? nullptr : *it;
}

std::string PicNameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name.find("..") != std::string_view::npos) return "the name holds \"..\"";
    for (char c : name) {
        if (c == '/' || c == '\\') return "the name holds a path separator";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the name holds a control character";
    }
    if (!ValidUtf8(name)) return "the name is not valid UTF-8";
    // Bytes count here, not characters: 67 three-byte characters make 201 and are refused.
    if (name.size() > kMaxPicNameBytes) return "the name is longer than 200 bytes";
    return {};
}

}  // namespace sparvo
