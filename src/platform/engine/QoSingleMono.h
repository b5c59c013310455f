#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// The single-instance component base: T::Instance() is the last created T that still lives.
// A T becomes the instance when it wakes; a derived Awake calls QoSingleMono<T>::Awake first.
template <typename T>
class QoSingleMono : public Behaviour<T> {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override { instance_ = static_cast<T*>(this); }

private:
    static inline Ref<T> instance_;
};

}  // namespace sparvo
