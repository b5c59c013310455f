#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

// One color of the palette: a swatch with its number and, while selected, a ring and the count
// of sequins left. Turning it on selects its color on the screen; painting its last sequin marks
// it finished and turns it off for good.
class ToggleSequinSelect : public Behaviour<ToggleSequinSelect> {
public:
    Ref<Toggle> toggle;
    Ref<Animator> anim;
    Ref<ToggleGroup> group;
    Color myColor = Color::White();
    SpritePtr select;
    SpritePtr unSelect;
    Ref<Image> whiteCircle;
    Ref<Image> sequinImage;
    Ref<CanvasGroup> colorRemain;
    Ref<Text> colorCountText;
    Ref<Image> finish;
    Ref<Text> indexText;
    int index = 0;
    int colorRemainCount = 0;
    bool disable = false;
    bool isStart = true;
    bool isSetUp = false;

    void Awake() override;
    void OnDestroy() override;

    void SetUp(ToggleGroup& toggleGroup, Color color, int colorCount, int indexNumber);
    void ValueChanged(bool b);
    void UpSelf();
    // One sequin of this color was painted: the count left.
    int PaintThisColor();
    void FinishThisColor();
    void Editor_AddColorButton();

    void RemapReferences(const CloneMap& map) override;

private:
    static void TintAround(Toggle& t, Color color);
    void SetSwatch(const SpritePtr& sprite);

    int listener_ = -1;
};

}  // namespace sparvo
