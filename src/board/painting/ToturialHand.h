#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace sparvo {

// A pointing hand that taps while it is shown: it presses in, a ring spreads from the finger tip
// (and its particles play, when it has any), and it lifts again.
class ToturialHand : public Behaviour<ToturialHand> {
public:
    Ref<ParticleSystem> particle;
    Ref<Image> ring;

    void Awake() override;
    void OnEnable() override;
    void PlayParticle();
    int taps() const { return taps_; }

    void RemapReferences(const CloneMap& map) override;

private:
    Routine Tapping();
    int taps_ = 0;
};

}  // namespace sparvo
