/*
 * Walks the saved order once, painting one sequin per step while hinting memory for the steps 12,
 * 8, 4 and 2 ahead. Each stage reads what an earlier one asked for: the entry gives the sequin's
 * address, the sequin gives its object and dot, and its transform comes last. The distances must
 * therefore stay in falling order.
 */
#include "board/RestoredPaint.h"

#include <cstddef>

#include "platform/engine/GameObject.h"

namespace sparvo {

namespace {

// How many steps ahead each part is asked for: the references first, then the sequin and its
// token, then what the sequin points to, then its transform.
constexpr size_t kEntryAhead = 12;
constexpr size_t kSequinAhead = 8;
constexpr size_t kPartsAhead = 4;
constexpr size_t kTransformAhead = 2;

// One hint per 64-byte cache line: 100 bytes take offsets 0 and 64. A prefetch does not fault on a
// bad address.
void PrefetchBytes(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
}

// Null past the end of the order or for an index outside the list, so the look-ahead runs dry near
// the end: with 20 entries, step 8 asks for entry 20 and gets null.
const Ref<Sequin>* EntryAt(const std::vector<Ref<Sequin>>& sequins, const std::vector<int>& order,
                           size_t step) {
    if (step >= order.size()) return nullptr;
    const int index = order[step];
    if (index < 0 || static_cast<size_t>(index) >= sequins.size()) return nullptr;
    return &sequins[static_cast<size_t>(index)];
}

void PrefetchParts(const Sequin& sequin) {
    const GameObject& object = sequin.gameObject();
    PrefetchBytes(&object, sizeof(GameObject));
    sequin.dotSR.Prefetch();
    PrefetchBytes(sequin.dotSR.Address(), sizeof(SpriteRenderer));
}

}  // namespace

void RestoredPaint::PaintInOrder(const std::vector<Ref<Sequin>>& sequins,
                                 const std::vector<int>& order) {
    for (size_t step = 0; step < order.size(); ++step) {
        if (const Ref<Sequin>* entry = EntryAt(sequins, order, step + kEntryAhead))
            __builtin_prefetch(entry);
        if (const Ref<Sequin>* entry = EntryAt(sequins, order, step + kSequinAhead)) {
            entry->Prefetch();
            PrefetchBytes(entry->Address(), sizeof(Sequin));
        }
        if (const Ref<Sequin>* entry = EntryAt(sequins, order, step + kPartsAhead)) {
            if (const Sequin* sequin = entry->Get()) PrefetchParts(*sequin);
        }
        if (const Ref<Sequin>* entry = EntryAt(sequins, order, step + kTransformAhead)) {
            if (const Sequin* sequin = entry->Get())
                PrefetchBytes(&sequin->transform(), sizeof(Transform));
        }
        if (Sequin* sequin = sequins[static_cast<size_t>(order[step])].Get())
            sequin->PaintWithoutMoveAnim();
    }
}

}  // namespace sparvo
