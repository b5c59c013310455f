#pragma once

#include "catalog/screens/ScreenBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/ui/CanvasGroup.h"

namespace sparvo {

// The screen base: Show and Hide set the screen's canvas-group alpha to 1 or 0 and switch its
// pointer input on or off. A hidden screen stays alive and keeps its state.
template <typename T>
class BaseUI : public QoSingleMono<T>, public ScreenBase {
public:
    // The screen's own canvas group, fetched on first use and kept.
    CanvasGroup* MCanvasGroup() {
        if (!mCanvasGroup) mCanvasGroup = this->gameObject().template GetComponent<CanvasGroup>();
        return mCanvasGroup.Get();
    }
    void Show() override { ShowGroup(MCanvasGroup()); }
    void Hide() override { HideGroup(MCanvasGroup()); }

    Ref<CanvasGroup> mCanvasGroup;
};

// A screen that is one panel and nothing more, shown and hidden like any.
class PanelScreen : public Behaviour<PanelScreen>, public ScreenBase {
public:
    void Show() override { ShowGroup(gameObject().GetComponent<CanvasGroup>()); }
    void Hide() override { HideGroup(gameObject().GetComponent<CanvasGroup>()); }
};

}  // namespace sparvo
