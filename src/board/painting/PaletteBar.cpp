/*
 * Builds the palette row from the board's colors and keeps the selection, the scrolling and the
 * sequins' numbers in step with it. CountColors turns the sequins into a color list, and Show
 * makes one toggle per entry. The children of the content object are the only record of the
 * toggles, so each lookup walks them afresh and sees the latest Show. Scrolling moves the row's
 * anchored x from 0 to negative values, which works because the row and its toggles are anchored
 * on their left middle.
 */
#include "board/painting/PaletteBar.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/painting/ToggleSequinSelect.h"
#include "board/painting/UiPlacement.h"
#include "platform/codec/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

namespace {

constexpr float kToggleGap = 24;
constexpr double kPopInterval = 0.08;
constexpr float kScrollSeconds = 0.75f;
constexpr float kScrollMargin = 20;

RectTransform* RectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

// Rows are anchored and pivoted on their left middle, so positions run from the left edge.
void AnchorLeftMiddle(RectTransform& rect) {
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.pivot = {0, 0.5f};
}

}  // namespace

PaletteBar::PaletteBar(World& world, ToggleGroup* content, const GameObject* toggleTemplate,
                       RectTransform* view)
    : world_(world), content_(content), toggleTemplate_(toggleTemplate), view_(view) {}

// A map from the 32-bit color to its index in the list keeps the order of first appearance. A
// color whose sequins are all painted stays in the list with 0, so it still gets a toggle: red
// unpainted, blue painted, red unpainted gives red 2, blue 0.
PaletteBar::ColorCounts PaletteBar::CountColors(const std::vector<Ref<Sequin>>& sequins) {
    ColorCounts colors;
    std::unordered_map<Color32, size_t> slot;
    for (const Ref<Sequin>& ref : sequins) {
        const Sequin* sequin = ref.Get();
        if (!sequin) continue;
        // The list's size is read before the color is appended, so it is the index the new entry
        // is about to take; for a known color the stored index stays.
        auto [it, added] = slot.try_emplace(Color32::From(sequin->sequinColor), colors.size());
        if (added) colors.emplace_back(sequin->sequinColor, 0);
        if (!sequin->isPainted) colors[it->second].second += 1;
    }
    return colors;
}

// While the toggles are made, x is where the next one starts and end is the right edge of the last
// one placed. With no colors or no template the old toggles are still removed and the row shrinks
// to its two margins, 80 wide.
void PaletteBar::Show(const ColorCounts& colors) const {
    if (!content_) return;
    RemoveToggles();
    const RectTransform* templateRect = toggleTemplate_ ? RectOf(*toggleTemplate_) : nullptr;
    const float pitch = templateRect ? Pitch(templateRect->size().x, colors.size()) : 0;
    float x = kMargin;
    float end = kMargin;
    float height = 0;
    int number = 1;
    for (const auto& [color, count] : colors) {
        if (!toggleTemplate_) break;
        GameObject& made = world_.Instantiate(*toggleTemplate_, &content_->transform(), false);
        made.SetActive(true);
        if (RectTransform* rect = RectOf(made)) {
            AnchorLeftMiddle(*rect);
            rect->anchoredPosition = {x, 0};
            end = x + rect->size().x;
            x += pitch;
            height = std::max(height, rect->size().y);
        }
        if (auto* t = made.GetComponent<ToggleSequinSelect>())
            t->SetUp(*content_, color, count, number);
        ++number;
    }
    LayOutRow(end + kMargin, height);
}

// With toggles 100 wide in a view of 600, four colors end at 40 + 3 * 124 + 100 = 512 and keep the
// usual 124. Ten would end at 1256, so reach is 510, cut is 5 and the pitch 102: the sixth toggle
// starts at 550 and has its middle on the view's edge at 600.
float PaletteBar::Pitch(float toggleWidth, size_t count) const {
    const float usual = toggleWidth + kToggleGap;
    if (!view_ || count == 0) return usual;
    const float viewWidth = view_->size().x;
    const float lastEnd = kMargin + static_cast<float>(count - 1) * usual + toggleWidth;
    if (lastEnd <= viewWidth) return usual;
    // The toggle that the view's right edge cuts in its middle, as far along as toggles that do
    // not overlap allow.
    const float reach = viewWidth - kMargin - toggleWidth / 2;
    // In a view too narrow for one whole toggle the floor gives 0; raising it to 1 avoids dividing
    // by zero, and the toggle width below then keeps neighbors from overlapping.
    const float cut = std::max(1.0f, std::floor(reach / toggleWidth));
    return std::max(toggleWidth, reach / cut);
}

void PaletteBar::RemoveToggles() const {
    // A copy of the list, since detaching a child changes the list that is being walked.
    const std::vector<Transform*> old = content_->transform().children();
    for (Transform* child : old) {
        if (Toggle* t = child->gameObject().GetComponent<Toggle>()) t->SetGroup(nullptr);
        // Detached before it is destroyed, so that Toggles and Find no longer meet it, whenever
        // the destruction takes effect.
        child->SetParent(nullptr);
        world_.Destroy(child->gameObject());
    }
}

void PaletteBar::LayOutRow(float width, float height) const {
    RectTransform* rect = RectOf(content_->gameObject());
    if (!rect) return;
    AnchorLeftMiddle(*rect);
    rect->sizeDelta = {width, std::max(height, rect->sizeDelta.y)};
    rect->anchoredPosition = {0, 0};
}

std::vector<ToggleSequinSelect*> PaletteBar::Toggles() const {
    std::vector<ToggleSequinSelect*> toggles;
    if (!content_) return toggles;
    for (Transform* child : content_->transform().children())
        if (auto* t = child->gameObject().GetComponent<ToggleSequinSelect>()) toggles.push_back(t);
    return toggles;
}

ToggleSequinSelect* PaletteBar::Find(Color color) const {
    if (!content_) return nullptr;
    for (Transform* child : content_->transform().children()) {
        auto* t = child->gameObject().GetComponent<ToggleSequinSelect>();
        if (t && SameColor(t->myColor, color)) return t;
    }
    return nullptr;
}

ToggleSequinSelect* PaletteBar::FirstUnfinished() const {
    for (ToggleSequinSelect* t : Toggles())
        if (!t->disable) return t;
    return nullptr;
}

Vector3 PaletteBar::BoardPointOf(const ToggleSequinSelect& toggle) const {
    const RectTransform* rect = RectOf(toggle.gameObject());
    Camera* camera = Camera::Main(world_);
    if (!rect || !camera) return {};
    const Vector2 screen = rect->ScreenCenter();
    // The distance from the camera to the plane z = 0 for a camera that looks along z: one at z =
    // -10 gives a depth of 10.
    const float depth = -camera->transform().position().z;
    Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    point.z = 0;
    return point;
}

// Takes the references by value because the routine outlives the call that starts it. A toggle
// without an animator leaves its start state at once, the others after their pause.
Routine PaletteBar::PopIn(std::vector<Ref<ToggleSequinSelect>> toggles) {
    for (const Ref<ToggleSequinSelect>& ref : toggles) {
        ToggleSequinSelect* t = ref.Get();
        if (!t) continue;
        if (Animator* animator = t->anim.Get()) {
            animator->SetTrigger("Show");
            co_await WaitSeconds(kPopInterval);
            // The row may have been rebuilt during the wait, so the pointer from before it can't
            // be used again.
            t = ref.Get();
            if (!t) continue;
        }
        t->isStart = false;
    }
}

void PaletteBar::ScrollIntoView(ToggleSequinSelect& toggle, GameObject& hand) const {
    RectTransform* toggleRect = RectOf(toggle.gameObject());
    RectTransform* row = content_ ? RectOf(content_->gameObject()) : nullptr;
    if (!toggleRect || !row || !view_ || MiddleInView(*toggleRect, *row)) {
        UiPlacement::PlaceOver(hand, toggle.gameObject());
        return;
    }
    if (auto* scroller = view_->gameObject().GetComponent<ScrollRect>()) scroller->StopMovement();
    // An earlier scroll still running would pull the row towards its own target at the same time.
    world_.tweens().KillTweens(*row);
    // The tween runs on after this method returns, so it holds references that turn null if the
    // hand or the toggle is destroyed on the way.
    Ref<GameObject> handRef(hand);
    Ref<GameObject> toggleRef(toggle.gameObject());
    const Vector2 to{RowPositionShowing(*toggleRect, *row), row->anchoredPosition.y};
    DOAnchorPos(*row, to, kScrollSeconds)->OnUpdate([handRef, toggleRef] {
        if (handRef && toggleRef) UiPlacement::PlaceOver(*handRef.Get(), *toggleRef.Get());
    });
}

bool PaletteBar::MiddleInView(const RectTransform& toggle, const RectTransform& row) const {
    const float middle = toggle.anchoredPosition.x + toggle.size().x / 2 + row.anchoredPosition.x;
    return middle >= 0 && middle <= view_->size().x;
}

// In a view of 600, a toggle 100 wide at 800 gives 600 - 870 = -270, which puts its middle at 580,
// 20 inside the right edge. One at 600 with the row at -700 lies off the left edge and gives -580,
// so it starts at 20. One at 500 or less fits from the row's start and gives 0.
float PaletteBar::RowPositionShowing(const RectTransform& toggle, const RectTransform& row) const {
    const float viewWidth = view_->size().x;
    const float x = toggle.anchoredPosition.x;
    const float width = toggle.size().x;
    if (x + width <= viewWidth) return 0;
    if (x + row.anchoredPosition.x < 0) return kScrollMargin - x;
    return viewWidth - (x + width / 2 + kScrollMargin);
}

// Without a hand the toggle is still turned on, but the row stays where it is.
ToggleSequinSelect* PaletteBar::ChooseNext(GameObject* hand) const {
    ToggleSequinSelect* t = FirstUnfinished();
    if (!t) return nullptr;
    if (hand) ScrollIntoView(*t, *hand);
    t->UpSelf();
    return t;
}

void PaletteBar::BurstOver(const ToggleSequinSelect& toggle, ParticleSystem& burst) const {
    burst.transform().SetPosition(BoardPointOf(toggle));
    burst.Play();
}

// Goes through the whole board, not just the chosen color, so that the numbers of the previous
// selection are cleared in the same pass.
void PaletteBar::NumberSequinsOf(Color color, int number, const std::vector<Ref<Sequin>>& sequins) {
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

// The painting order holds indices into the sequins, and each must be in range. Being listed there
// is what counts as painted here; the sequin's own flag is not read.
bool PaletteBar::ShakePainted(Color color, const std::vector<int>& paintingOrder,
                              const std::vector<Ref<Sequin>>& sequins) {
    bool shook = false;
    for (int index : paintingOrder) {
        Sequin* sequin = sequins[static_cast<size_t>(index)].Get();
        if (!sequin || !SameColor(sequin->sequinColor, color)) continue;
        sequin->Shake();
        shook = true;
    }
    return shook;
}

}  // namespace sparvo
