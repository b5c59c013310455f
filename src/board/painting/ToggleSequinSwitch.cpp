/*
 * Links a look's toggle to the switcher. Awake fills in references that were left empty, joins the
 * toggle to its group and subscribes to its changes. A change to on bounces the picture and asks
 * the shared SequinSwitch for the look, while a change to off records the toggle there as the
 * previous one. SetUp instead sets the starting state without an event.
 */
#include "board/painting/ToggleSequinSwitch.h"

#include "board/painting/SequinSwitch.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"

namespace sparvo {

void ToggleSequinSwitch::Awake() {
    if (!toggle) toggle = gameObject().GetComponent<Toggle>();
    if (!toggleGroup) {
        if (Transform* parent = transform().parent())
            toggleGroup = parent->gameObject().GetComponentInParent<ToggleGroup>(true);
    }
    if (!selectImg && transform().childCount() > 1)
        selectImg = transform().GetChild(1)->gameObject().GetComponent<Image>();
    Toggle* t = toggle.Get();
    if (!t) return;
    if (ToggleGroup* group = toggleGroup.Get()) t->SetGroup(group);
    Ref<ToggleSequinSwitch> self(this);
    listener_ = t->onValueChanged.Subscribe([self](bool on) {
        if (ToggleSequinSwitch* s = self.Get()) s->ValueChanged(on);
    });
}

void ToggleSequinSwitch::OnDestroy() {
    if (Toggle* t = toggle.Get(); t && listener_ >= 0) t->onValueChanged.Unsubscribe(listener_);
    listener_ = -1;
}

void ToggleSequinSwitch::SetUp(bool select) {
    // No event means ValueChanged does not run: the picture does not bounce and no look is
    // requested, so the frame is set by hand below.
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(select);
    if (Image* frame = selectImg.Get()) frame->gameObject().SetActive(select);
    // The group must know which toggle is on, or the next choice would not turn this one off.
    if (select) {
        if (ToggleGroup* group = toggleGroup.Get(); group && toggle)
            group->NotifyToggleOn(*toggle, false);
    }
}

void ToggleSequinSwitch::SetRewardIcon(bool locked) {
    // A look without IsReward stays without the badge even when locked is true.
    if (Image* badge = rewardicon.Get()) badge->gameObject().SetActive(IsReward && locked);
}

void ToggleSequinSwitch::ValueChanged(bool on) {
    if (Image* frame = selectImg.Get()) frame->gameObject().SetActive(on);
    SequinSwitch* looks = SequinSwitch::Instance();
    if (!on) {
        if (looks && toggle) looks->SetPreviousToggle(*toggle);
        return;
    }
    if (Image* picture = lookImage.Get()) {
        Transform& t = picture->transform();
        // A bounce still running from an earlier choice would go on driving the same scale, so it
        // is stopped before the picture jumps to 1.25 and settles at 1 in 0.3 s.
        world().tweens().KillTweens(t);
        t.SetLocalScale(Vector3::One());
        t.SetLocalScale({1.25f, 1.25f, 1});
        DOScale(t, 1, 0.3f)->SetEase(Ease::OutBack);
    }
    if (looks)
        looks->CheckTextureType(sequinMatAB, IsReward, lookImage ? lookImage->sprite : nullptr,
                                transform().position());
}

void ToggleSequinSwitch::RemapReferences(const CloneMap& map) {
    map.Remap(toggle);
    map.Remap(toggleGroup);
    map.Remap(selectImg);
    map.Remap(rewardicon);
    map.Remap(lookImage);
}

}  // namespace sparvo
