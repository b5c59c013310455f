/*
 * Fills a drop-down with the look names and puts the chosen look on the sequins under the board
 * root. A choice runs from the list's event through OnChange to ChangeSequin, which also stores
 * the index that AuthorLook reports. The object is offered to the world as its AuthorLookChoice
 * from Awake until OnDestroy.
 */
#include "board/SequinMatSwitch.h"

#include "board/Sequin.h"
#include "board/SequinArt.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

void SequinMatSwitch::Awake() {
    QoSingleMono<SequinMatSwitch>::Awake();
    world().Provide<AuthorLookChoice>(*this);
}

void SequinMatSwitch::Start() {
    curSequinMatAB = kFirstLook;
    Dropdown* list = dropdown.Get();
    if (!list) return;
    list->options.clear();
    for (int look = 0; look < SequinArt::kLooks; ++look)
        list->options.emplace_back(SequinArt::LookName(look));
    // Set silently and before subscribing, so filling the list puts no look on the board.
    list->SetValueWithoutNotify(kFirstLook);
    Ref<SequinMatSwitch> self(this);
    listener_ = list->onValueChanged.Subscribe([self](int index) {
        if (SequinMatSwitch* s = self.Get()) s->OnChange(index);
    });
}

void SequinMatSwitch::OnDestroy() {
    // listener_ is still -1 when Start found no drop-down to subscribe to.
    if (Dropdown* list = dropdown.Get(); list && listener_ >= 0)
        list->onValueChanged.Unsubscribe(listener_);
    world().Withdraw<AuthorLookChoice>(*this);
}

int SequinMatSwitch::Refresh() {
    return ChangeSequin(dropdown ? dropdown->value() : curSequinMatAB);
}

void SequinMatSwitch::OnChange(int index) {
    ChangeSequin(index);
}

int SequinMatSwitch::ChangeSequin(int index) {
    if (index < 0 || index >= SequinArt::kLooks) return 0;
    curSequinMatAB = index;
    Transform* root = sequinMove.Get();
    // Without a board root the choice is stored all the same, though it reaches no sequin.
    if (!root) return 0;
    const std::vector<Sequin*> sequins = root->gameObject().GetComponentsInChildren<Sequin>(true);
    for (Sequin* s : sequins) s->SetSequinMat(index, true);
    return static_cast<int>(sequins.size());
}

void SequinMatSwitch::RemapReferences(const CloneMap& map) {
    map.Remap(dropdown);
    map.Remap(sequinMove);
}

}  // namespace sparvo
