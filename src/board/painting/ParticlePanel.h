#pragma once

#include <vector>

#include "board/Sequin.h"
#include "board/painting/ParticleBrush.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

// A transparent panel over the finished board: a finger dragged over it leaves a trail of
// sparkles in the colors of the painted sequins under it. It takes touches only while its image
// is enabled (after the replay); a trail stays a second after the finger is lifted.
class ParticlePanel : public QoSingleMono<ParticlePanel>,
                      public ParticleBrush,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    static constexpr float kTrailAfterLift = 1;

    Ref<ParticleSystem> sparkle;  // the trail to copy
    Ref<ParticleSystem> paintingParticle;
    std::vector<Ref<Sequin>> canPaintsequins;
    Ref<Collider> ball;
    Ref<Image> image;
    Ref<Transform> trailParent;  // where the trails live; the panel itself when unset

    void Awake() override;
    void OnDestroy() override;
    // Back in the menu the panel takes touches no more.
    void Update() override;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // The panel takes touches (after the replay).
    void ShowParticle();
    void HideParticle();
    void ShowParticleBrush() override { ShowParticle(); }
    void HideParticleBrush() override { HideParticle(); }
    void DestroyParticles() override;
    void SetParticleColor(Color color);
    void ResetParticleColor();
    bool Active() const;
    // The trails alive now, the one of the drag in progress too.
    int trailCount() const;

    void RemapReferences(const CloneMap& map) override;

private:
    Transform& TrailParent();
    Vector3 BoardPoint(Vector2 screen) const;
    void PlaceAt(Vector3 point);
    // The board's sequins inside the brush, the painted ones only when asked.
    void CollectUnderBall(bool paintedOnly);
    void ColorFromNearest(Vector3 point);
};

}  // namespace sparvo
