#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace sparvo {

// The "new" badge of the look button: gone once the player has opened the switcher.
class SequinSwitchNewIcon : public Behaviour<SequinSwitchNewIcon> {
public:
    static constexpr uint64_t kCheckEveryFrames = 23;

    Ref<Image> image;

    void Start() override;
    void Update() override;

private:
    void HideWhenTaught();
};

}  // namespace sparvo
