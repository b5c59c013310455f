/*
 * Turns a drag over the finished board into a sparkle trail tinted by the sequins beneath it.
 * Beginning a drag copies the template trail; each move places the trail and the ball collider at
 * the finger, collects the sequins inside the ball's bounds and takes the color of the nearest.
 * Lifting the finger lets the trail go. The image's enabled state is the switch for new drags, and
 * the current trail's reference decides whether moves have any effect. The world offers the panel
 * as its particle brush from Awake until OnDestroy.
 */
#include "board/painting/ParticlePanel.h"

#include <algorithm>

#include "board/painting/PaintableBoard.h"
#include "catalog/screens/UIController.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

namespace sparvo {

void ParticlePanel::Awake() {
    QoSingleMono<ParticlePanel>::Awake();
    if (!image) image = gameObject().GetComponent<Image>();
    world().Provide<ParticleBrush>(*this);
}

void ParticlePanel::OnDestroy() {
    world().Withdraw<ParticleBrush>(*this);
}

void ParticlePanel::Update() {
    if (!Active()) return;
    const UIController* ui = UIController::Instance();
    const Component* menu = ui ? ui->menuUI.Get() : nullptr;
    const CanvasGroup* group = menu ? menu->gameObject().GetComponent<CanvasGroup>() : nullptr;
    // The panel lies over the menu: were it left on, it would take the menu's touches.
    if (group && group->alpha > 0) HideParticle();
}

bool ParticlePanel::Active() const {
    const Image* own = image.Get();
    return own && own->enabled();
}

Transform& ParticlePanel::TrailParent() {
    Transform* parent = trailParent.Get();
    return parent ? *parent : transform();
}

// Counts children of the trail parent that have a particle system, so lifted trails still waiting
// to be destroyed are included.
int ParticlePanel::trailCount() const {
    const Transform* parent = trailParent ? trailParent.Get() : &transform();
    int n = 0;
    for (const Transform* child : parent->children())
        n += child->gameObject().GetComponent<ParticleSystem>() != nullptr;
    return n;
}

// The depth is the camera's distance to the plane z = 0, so the point lands on the board. Without
// a main camera the screen position is passed on unchanged.
Vector3 ParticlePanel::BoardPoint(Vector2 screen) const {
    const Camera* camera = Camera::Main(const_cast<World&>(world()));
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().position().z});
}

void ParticlePanel::PlaceAt(Vector3 point) {
    if (ParticleSystem* trail = paintingParticle.Get()) trail->transform().SetPosition(point);
    if (Collider* brush = ball.Get()) {
        brush->transform().SetPosition(point);
        // Off and on again, so that its bounds follow at once.
        brush->SetEnabled(false);
        brush->SetEnabled(true);
    }
}

// A sequin counts when its center lies in the ball's bounds. The list is emptied first, so without
// a ball or a board it stays empty and the trail keeps its color. Painted ones must also have a
// sprite that is made and active.
void ParticlePanel::CollectUnderBall(bool paintedOnly) {
    canPaintsequins.clear();
    const Collider* brush = ball.Get();
    const PaintableBoard* board = world().Provided<PaintableBoard>();
    if (!brush || !board) return;
    const Bounds bounds = brush->bounds();
    for (const Ref<Sequin>& s : board->BoardSequins()) {
        if (!s || !bounds.Contains(s->transform().position())) continue;
        if (paintedOnly) {
            const SpriteRenderer* sprite = s->sequinSR.IfMade();
            if (!s->isPainted || !sprite || !sprite->gameObject().activeSelf()) continue;
        }
        canPaintsequins.push_back(s);
    }
}

void ParticlePanel::ColorFromNearest(Vector3 point) {
    if (canPaintsequins.empty()) return;
    // The references can be followed unchecked because CollectUnderBall, called just before, left
    // out the null ones. Being stable, the sort lets the sequin that comes first on the board win
    // between equal distances.
    std::stable_sort(canPaintsequins.begin(), canPaintsequins.end(),
                     [point](const Ref<Sequin>& a, const Ref<Sequin>& b) {
                         return (a->transform().position() - point).SqrMagnitude() <
                                (b->transform().position() - point).SqrMagnitude();
                     });
    SetParticleColor(canPaintsequins.front()->sequinColor);
}

void ParticlePanel::OnBeginDrag(PointerEventData& e) {
    if (!Active()) return;
    ParticleSystem* prototype = sparkle.Get();
    if (!prototype) return;
    ParticleSystem& trail = world().Instantiate(*prototype, &TrailParent());
    trail.gameObject().SetActive(true);
    // Set before the color is reset, since SetParticleColor and PlaceAt work on this trail. White
    // then remains if no sequin lies under the finger.
    paintingParticle = &trail;
    ResetParticleColor();
    const Vector3 point = BoardPoint(e.position);
    PlaceAt(point);
    // The first touch takes its color from unpainted sequins too; the moves that follow look at
    // painted ones only.
    CollectUnderBall(false);
    ColorFromNearest(point);
    trail.Play();
}

void ParticlePanel::OnDrag(PointerEventData& e) {
    ParticleSystem* trail = paintingParticle.Get();
    // No trail means that the drag began while the panel was off, or that the trails were cleared
    // during it; its remaining moves do nothing.
    if (!trail) return;
    const Vector3 point = BoardPoint(e.position);
    PlaceAt(point);
    CollectUnderBall(true);
    ColorFromNearest(point);
    trail->transform().SetPosition(point);
    if (!trail->isPlaying()) trail->Play();
}

void ParticlePanel::OnEndDrag(PointerEventData&) {
    if (ParticleSystem* trail = paintingParticle.Get()) {
        trail->Stop();
        world().Destroy(trail->gameObject(), kTrailAfterLift);
    }
    // Dropped at once although the object lives on for kTrailAfterLift, so that a new drag does
    // not move or recolor the fading trail.
    paintingParticle = nullptr;
}

// The first two color keys take the color, the first at time 0 and the second at its own time;
// later keys keep theirs. A gradient with fewer than two keys is left as it is.
void ParticlePanel::SetParticleColor(Color color) {
    ParticleSystem* trail = paintingParticle.Get();
    if (!trail) return;
    trail->colorOverLifetimeEnabled = true;
    auto keys = trail->colorOverLifetime.colorKeys();
    if (keys.size() < 2) return;
    keys[0] = {color, 0};
    keys[1].color = color;
    trail->colorOverLifetime.SetKeys(keys, {});
}

void ParticlePanel::ResetParticleColor() {
    SetParticleColor(Color::White());
}

void ParticlePanel::ShowParticle() {
    if (Image* own = image.Get()) own->SetEnabled(true);
}

// Removing the trails also ends the effect of a drag in progress, as OnDrag then finds none.
void ParticlePanel::HideParticle() {
    if (Image* own = image.Get()) own->SetEnabled(false);
    DestroyParticles();
}

// Removes every child of the trail parent, whether it is a trail or not, so nothing that must last
// may be put under it.
void ParticlePanel::DestroyParticles() {
    const std::vector<Transform*> children = TrailParent().children();
    for (Transform* child : children) {
        child->SetParent(nullptr);
        world().Destroy(child->gameObject());
    }
    paintingParticle = nullptr;
}

void ParticlePanel::RemapReferences(const CloneMap& map) {
    map.Remap(sparkle);
    map.Remap(paintingParticle);
    for (Ref<Sequin>& s : canPaintsequins) map.Remap(s);
    map.Remap(ball);
    map.Remap(image);
    map.Remap(trailParent);
}

}  // namespace sparvo
