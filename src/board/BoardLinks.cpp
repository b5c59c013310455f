/*
 * Keeps the one shared set of links and settles which look counts.
 */
#include "board/BoardLinks.h"

namespace sparvo {

BoardLinks& BoardLinks::Current() {
    static BoardLinks links;
    return links;
}

std::optional<int> BoardLinks::LookInForce() const {
    if (switcherLook) {
        // A switcher that answers nothing leaves the choice to the author selector.
        if (auto look = switcherLook()) return look;
    }
    if (authorLook) return authorLook();
    return std::nullopt;
}

}  // namespace sparvo
