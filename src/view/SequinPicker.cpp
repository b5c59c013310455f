/*
 * Answers brush queries by testing board entries in turn, reading live positions and flags, so
 * nothing has to be prepared or kept up to date.
 */
#include "view/SequinPicker.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace sparvo {

float SequinPicker::DistanceTo(const Sequin& sequin, Vector3 centre) {
    return Vector3::Distance(sequin.transform().position(), centre);
}

Sequin* SequinPicker::NearestByWalk(const std::vector<Ref<Sequin>>& board, const Bounds& brush,
                                    Vector3 centre, Kind kind, std::vector<Sequin*>& hits) {
    // The caller's vector is working space: old contents go, and afterwards it holds every hit,
    // nearest first.
    hits.clear();
    for (const Ref<Sequin>& ref : board) {
        Sequin* sequin = ref.Get();
        if (sequin && Matches(*sequin, kind) && brush.Contains(sequin->transform().position()))
            hits.push_back(sequin);
    }
    if (hits.empty()) return nullptr;
    // Stability keeps equally near hits in board order: distances 2, 1, 1 return the second entry,
    // not the third.
    std::stable_sort(hits.begin(), hits.end(), [centre](const Sequin* a, const Sequin* b) {
        return DistanceTo(*a, centre) < DistanceTo(*b, centre);
    });
    return hits.front();
}

Sequin* SequinPicker::FirstByWalk(const std::vector<Ref<Sequin>>& board, const Bounds& brush,
                                  Kind kind) {
    for (const Ref<Sequin>& ref : board) {
        Sequin* sequin = ref.Get();
        if (sequin && Matches(*sequin, kind) && brush.Contains(sequin->transform().position()))
            return sequin;
    }
    return nullptr;
}

}  // namespace sparvo
