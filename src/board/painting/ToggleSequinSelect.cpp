/*
 * Keeps a palette entry's toggle, labels and painting count in step. Awake hooks the toggle's
 * change event to ValueChanged, which shows or clears the selection and passes it on through
 * upward messages. SetUp has to come after Awake, which finds the toggle, and fills in color,
 * number and count. PaintThisColor lowers the count and, at zero, hands over to FinishThisColor,
 * which locks the entry through the disable flag.
 */
#include "board/painting/ToggleSequinSelect.h"

#include <string>

#include "board/painting/GamingUI.h"
#include "board/painting/PaintingLooks.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Contrast.h"

namespace sparvo {

void ToggleSequinSelect::Awake() {
    toggle = gameObject().GetComponent<Toggle>();
    anim = gameObject().GetComponent<Animator>();
    if (Toggle* t = toggle.Get()) {
        Ref<ToggleSequinSelect> self(this);
        listener_ = t->onValueChanged.AddListener([self](bool on) {
            if (ToggleSequinSelect* s = self.Get()) s->ValueChanged(on);
        });
    }
}

void ToggleSequinSelect::OnDestroy() {
    if (Toggle* t = toggle.Get(); t && listener_ >= 0) t->onValueChanged.RemoveListener(listener_);
}

void ToggleSequinSelect::SetUp(ToggleGroup& toggleGroup, Color color, int colorCount,
                               int indexNumber) {
    index = indexNumber;
    myColor = color;
    if (Text* number = indexText.Get()) {
        number->text = std::to_string(indexNumber);
        number->color = ContrastInk(color);
    }
    group = &toggleGroup;
    Toggle* t = toggle.Get();
    if (t) {
        t->SetGroup(&toggleGroup);
        TintAround(*t, color);
    }
    // Only a toggle that was on gets an off-event from being set up; that event is absorbed.
    isSetUp = t && t->isOn();
    // The flag above has to be set first: an off-event raised here runs ValueChanged, which uses
    // it up.
    if (t) t->SetIsOn(false);
    if (Image* swatch = sequinImage.Get()) swatch->color = color;
    colorRemainCount = colorCount;
    if (Text* count = colorCountText.Get()) count->text = std::to_string(colorCount);
    if (colorCount <= 0) FinishThisColor();
}

void ToggleSequinSelect::TintAround(Toggle& t, Color color) {
    // The swatch is the toggle's graphic: every state shows its color, a press a darker shade.
    constexpr float kPressedShade = 0.8f;
    t.normalColor = t.disabledColor = color;
    // A channel of 0.5 becomes 0.4 when pressed; alpha is left alone.
    t.pressedColor =
        Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a);
}

void ToggleSequinSelect::ValueChanged(bool b) {
    Toggle* t = toggle.Get();
    if (b) {
        if (t) t->interactable = false;  // a selected color is not turned off by a second tap
        SetSwatch(select);
        if (Image* ring = whiteCircle.Get()) ring->gameObject().SetActive(true);
        world().Use<PaintingLooks>().ChangeColor(myColor, true);
        gameObject().SendMessageUpwards("SelectColor", myColor);
        if (CanvasGroup* badge = colorRemain.Get()) badge->alpha = 1;
        return;
    }
    if (CanvasGroup* badge = colorRemain.Get()) badge->alpha = 0;
    // A finished color has disable set, so turning it off leaves it locked.
    if (t && !disable) t->interactable = true;
    gameObject().SendMessageUpwards("UnSelectColor");
    if (isSetUp) {
        isSetUp = false;  // the off-event of set-up changes nothing to see
        return;
    }
    SetSwatch(unSelect);
    if (Image* ring = whiteCircle.Get()) ring->gameObject().SetActive(false);
    isStart = false;
}

void ToggleSequinSelect::SetSwatch(const SpritePtr& sprite) {
    Image* swatch = sequinImage.Get();
    if (!swatch) return;
    // Without a sprite the picture stays as it is, but its size is still reset to the native one.
    if (sprite) swatch->sprite = sprite;
    swatch->SetNativeSize();
}

// Opens the toggle before switching it on; the on-event then reaches ValueChanged, which locks it
// again against a second tap.
void ToggleSequinSelect::UpSelf() {
    if (Toggle* t = toggle.Get()) {
        t->interactable = true;
        t->SetIsOn(true);
    }
}

int ToggleSequinSelect::PaintThisColor() {
    colorRemainCount -= 1;
    if (Text* count = colorCountText.Get()) count->text = std::to_string(colorRemainCount);
    // From 2 left this returns 1 and the color goes on; from 1 left it reaches 0 and is finished.
    if (colorRemainCount > 0) return colorRemainCount;
    FinishThisColor();
    return colorRemainCount;
}

void ToggleSequinSelect::FinishThisColor() {
    // Set before the toggle is turned off, or the off-event would make it interactable again.
    disable = true;
    Toggle* t = toggle.Get();
    if (t) t->interactable = false;
    if (Image* mark = finish.Get()) mark->gameObject().SetActive(true);
    if (Text* number = indexText.Get()) number->gameObject().SetActive(false);
    if (t) t->SetIsOn(false);
    // A toggle that is already off raises no event, so the call is made directly to clear the
    // badge and the ring in that case too.
    ValueChanged(false);
}

void ToggleSequinSelect::Editor_AddColorButton() {
    if (GamingUI* screen = GamingUI::Instance()) screen->Editor_AddColor(myColor);
}

void ToggleSequinSelect::RemapReferences(const CloneMap& map) {
    map.Remap(toggle);
    map.Remap(anim);
    map.Remap(group);
    map.Remap(whiteCircle);
    map.Remap(sequinImage);
    map.Remap(colorRemain);
    map.Remap(colorCountText);
    map.Remap(finish);
    map.Remap(indexText);
}

}  // namespace sparvo
