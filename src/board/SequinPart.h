#pragma once

#include "platform/engine/CloneMap.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class Sequin;

// A child part of a sequin (its sprite, its star, its burst) that a copied sequin makes only when
// it is first used. In the sequin template the part is the template's own child, left out of
// copies; in a copy it names that child as its prototype until the copy makes its own from it,
// with whatever the sequin had set on the part meanwhile. Reading it makes it; IfMade does not.
template <typename T>
class SequinPart {
public:
    SequinPart() = default;
    SequinPart(T* made) : ref_(made) {}
    SequinPart(T& made) : SequinPart(&made) {}

    // The part, made now when it was not yet; null when there is none and none can be made.
    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    T* IfMade() const { return owner_ ? nullptr : ref_.Get(); }
    // There is a part or a prototype to make one from.
    bool IsAssigned() const { return ref_.IsAssigned(); }

    // After the sequin was copied: the copy of the part when it was copied along, else the
    // template's part as the prototype.
    void Remap(const CloneMap& map, Sequin& owner) {
        owner_ = nullptr;
        if (!ref_.IsAssigned()) return;
        if (Object* copy = map.Find(static_cast<const Object*>(ref_.Address()))) {
            ref_ = Ref<T>(dynamic_cast<T*>(copy));
        } else {
            owner_ = &owner;
        }
    }

private:
    friend class Sequin;

    Ref<T> ref_;               // the part once made, its prototype before
    Sequin* owner_ = nullptr;  // the sequin that is to make it; null once made
};

}  // namespace sparvo
