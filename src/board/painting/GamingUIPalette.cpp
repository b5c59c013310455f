// The painting screen's palette: building it, selecting and unselecting colors, the pop-in, the
// automatic next color and pointing the hint hand at a toggle.
#include "board/painting/BoardCamera.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingChoices.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingSound.h"
#include "board/painting/PaintingTools.h"
#include "board/painting/ToggleSequinSelect.h"
#include "platform/codec/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

namespace {

constexpr float kToggleGap = 24;
constexpr float kPaletteMargin = 40;

RectTransform* RectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

}  // namespace

void GamingUI::ShowToggleSequinWithColorDic(const std::vector<std::pair<Color, int>>& colors) {
    ToggleGroup* group = content.Get();
    if (!group) return;
    Transform& node = group->transform();
    const std::vector<Transform*> old = node.children();
    for (Transform* child : old) {
        if (Toggle* t = child->gameObject().GetComponent<Toggle>()) t->SetGroup(nullptr);
        child->SetParent(nullptr);
        world().Destroy(child->gameObject());
    }
    GameObject* original = toggleTemplate.Get();
    float x = kPaletteMargin;
    float height = 0;
    int k = 1;
    for (const auto& [color, count] : colors) {
        if (!original) break;
        GameObject& made = world().Instantiate(*original, &node, false);
        made.SetActive(true);
        if (RectTransform* rect = RectOf(made)) {
            rect->anchorMin = rect->anchorMax = {0, 0.5f};
            rect->pivot = {0, 0.5f};
            rect->anchoredPosition = {x, 0};
            x += rect->size().x + kToggleGap;
            height = std::max(height, rect->size().y);
        }
        if (auto* t = made.GetComponent<ToggleSequinSelect>()) t->SetUp(*group, color, count, k);
        ++k;
    }
    if (RectTransform* rect = RectOf(group->gameObject())) {
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = {x - kToggleGap + kPaletteMargin, std::max(height, rect->sizeDelta.y)};
        rect->anchoredPosition = {0, 0};
    }
}

std::vector<ToggleSequinSelect*> GamingUI::Toggles() const {
    std::vector<ToggleSequinSelect*> toggles;
    if (!content) return toggles;
    for (Transform* child : content->transform().children())
        if (auto* t = child->gameObject().GetComponent<ToggleSequinSelect>()) toggles.push_back(t);
    return toggles;
}

ToggleSequinSelect* GamingUI::GetToggleSequinSelectWithColor(Color color) const {
    if (!content) return nullptr;
    for (Transform* child : content->transform().children()) {
        auto* t = child->gameObject().GetComponent<ToggleSequinSelect>();
        if (t && SameColor(t->myColor, color)) return t;
    }
    return nullptr;
}

ToggleSequinSelect* GamingUI::FirstUnfinishedToggle() const {
    for (ToggleSequinSelect* t : Toggles())
        if (!t->disable) return t;
    return nullptr;
}

void GamingUI::SelectColor(Color color) {
    lastTime = world().time().time();
    ToggleSequinSelect* t = GetToggleSequinSelectWithColor(color);
    if (t && t->colorRemainCount < 20) patchLess_20 = true;
    waitTime = 0;
    HideHand();
    if (ParticleSystem* tap = particleToggleTap.Get(); tap && t) {
        tap->transform().SetPosition(BoardPointOf(t->gameObject()));
        tap->Play();
    }
    Feature<PaintingTools>().MakeFindToolInteractable();
    curColor = color;
    const int number = t ? t->index : -1;
    for (const Ref<Sequin>& ref : sequins) {
        Sequin* sequin = ref.Get();
        if (!sequin) continue;
        if (SameColor(sequin->sequinColor, color)) {
            sequin->ColoringDot(true, number);
        } else {
            sequin->ColoringDot(false, -1);
        }
    }
}

void GamingUI::UnSelectColor() {
    waitTime = 0;
    HideHand();
    const std::optional<Color> c = curColor;
    if (c) Feature<PaintingSound>().PlayMusicKey();
    const bool autoColorOff = !Feature<PaintingChoices>().AutoColor();
    if (autoColorOff && c) {
        bool shook = false;
        for (int index : sequinSequenceArr) {
            Sequin* sequin = sequins[static_cast<size_t>(index)].Get();
            if (!sequin || !SameColor(sequin->sequinColor, *c)) continue;
            sequin->Shake();
            shook = true;
        }
        if (shook) Feature<PaintingEffects>().FlashingAreaSetUp();
    }
    curColor.reset();
}

Routine GamingUI::ToggleShow() {
    co_await WaitSeconds(0.4);
    std::vector<Ref<ToggleSequinSelect>> toggles;
    for (ToggleSequinSelect* t : Toggles()) toggles.emplace_back(t);
    for (const Ref<ToggleSequinSelect>& ref : toggles) {
        ToggleSequinSelect* t = ref.Get();
        if (!t) continue;
        if (Animator* animator = t->anim.Get()) {
            animator->SetTrigger("Show");
            co_await WaitSeconds(0.08);
            t = ref.Get();
            if (!t) continue;
        }
        t->isStart = false;
    }
    showingPopAnim = false;
    toggleShow = {};
}

void GamingUI::AutoNextColor() {
    if (!autoNext || curColor || showingPopAnim) return;
    ToggleSequinSelect* t = FirstUnfinishedToggle();
    if (!t) return;
    toturialToggle = t;
    if (GameObject* hand = toturialHand.Get()) CheckInScreen(*t, *hand);
    t->UpSelf();
    if (!Feature<PaintingChoices>().AutoColor())
        if (BoardCamera* camera = BoardView()) camera->StopPressing();
}

void GamingUI::CheckInScreen(ToggleSequinSelect& t, GameObject& hand) {
    RectTransform* toggleRect = RectOf(t.gameObject());
    RectTransform* contentRect = content ? RectOf(content->gameObject()) : nullptr;
    RectTransform* view = scroll.Get();
    if (!toggleRect || !contentRect || !view) {
        PlaceOver(hand, t.gameObject());
        return;
    }
    const float W = view->size().x;
    const float x = toggleRect->anchoredPosition.x;
    const float w = toggleRect->size().x;
    const float cx = contentRect->anchoredPosition.x;
    if (x + w / 2 + cx <= W) {
        PlaceOver(hand, t.gameObject());
        return;
    }
    const float target = x + w <= W ? 0 : W - (x + w / 2 + 20);
    if (auto* scroller = view->gameObject().GetComponent<ScrollRect>()) scroller->StopMovement();
    world().tweens().KillTweens(*contentRect);
    Ref<GameObject> handRef(hand);
    Ref<GameObject> toggleRef(t.gameObject());
    DOAnchorPos(*contentRect, {target, contentRect->anchoredPosition.y}, 0.75f)
        ->OnUpdate([handRef, toggleRef] {
            if (handRef && toggleRef) PlaceOver(*handRef.Get(), *toggleRef.Get());
        });
}

Vector3 GamingUI::BoardPointOf(const GameObject& element) const {
    const RectTransform* rect = RectOf(element);
    sparvo::Camera* camera = sparvo::Camera::Main(const_cast<World&>(world()));
    if (!rect || !camera) return {};
    const Vector2 screen = rect->ScreenCenter();
    const float depth = -camera->transform().position().z;
    Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    point.z = 0;
    return point;
}

void GamingUI::PlaceOver(GameObject& element, const GameObject& target) {
    RectTransform* rect = RectOf(element);
    const RectTransform* over = RectOf(target);
    if (!rect || !over) return;
    const RectTransform* parent = rect->parentRect();
    const Rect area = parent ? parent->CanvasRect() : Rect{};
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = over->CanvasRect().center() - area.min();
}

}  // namespace sparvo
