#pragma once

#include <string>

#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace sparvo {

// A small tip that shows for 2 s over the screen in front. A second tip within those 2 s takes
// the first one's place and goes with it.
class TipsInfo : public QoSingleMono<TipsInfo> {
public:
    static constexpr double kSeconds = 2;

    Ref<Text> tipTextA;
    Ref<GameObject> ScaleParentA;

    void ShowUnlockTipPopUp(const std::string& text);
    bool Showing() const;

    void RemapReferences(const CloneMap& map) override;

private:
    Routine HideAfter();
    RoutineHandle hiding_;
};

}  // namespace sparvo
