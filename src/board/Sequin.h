#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "board/GlintClock.h"
#include "board/SequinPart.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

// One sequin of the board. Unpainted it shows a dot, lit with its color and palette number while
// its color is selected; painted, its sequin sprite flies in from the palette, lands with a
// bounce and a burst, and a star glints on it now and then (ten times at most).
//
// A board holds thousands, most of them never painted, shaken or glinting: a copied sequin makes
// its sprite, star and burst from the template's only when it first uses them (SequinPart), and
// until then keeps what it has set on them.
class Sequin : public Behaviour<Sequin> {
public:
    SequinPart<SpriteRenderer> starFlash_Renderer;
    bool isColoring = false;
    bool isPainted = false;
    Color defaultColor = Color::White();
    Color highLightColor = Color::White();
    Color sequinColor = Color::White();
    float randRotate = 25;
    float smallRandRotate = 15;
    Ref<SpriteRenderer> dotSR;
    SequinPart<SpriteRenderer> sequinSR;
    SequinPart<ParticleSystem> particle;
    MaterialPtr dotMatUnite;
    MaterialPtr dotMatChange;
    SpritePtr colorDotSprite;
    int repeatingCount = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetUp(Color color, int sortingOrder);
    // A new random rotation on every call.
    Quaternion ranRotation() const;
    // The look in force: the look switcher's, else the authors' look selector's.
    std::optional<int> LookInForce() const;
    void SetSequinMat(int sequinMatAB, bool withFlash);
    void ColoringDot(bool b, int indexNumber);
    void ShowNum(bool b, int indexNumber);
    void Paint();
    void PaintWithoutMoveAnim();
    void ResetSequin();
    void Shake();
    Routine FAShake();
    Routine HighlightShake();
    void RepeatingStarFlash();

    // Glint timers running now (for tests and the replay).
    int runningGlintTimers() const;
    void RemapReferences(const CloneMap& map) override;

    // Makes a part from its prototype, with what was set on it before.
    SpriteRenderer* MakeSequinSprite();
    SpriteRenderer* MakeStar();
    ParticleSystem* MakeBurst();

private:
    template <typename T>
    T* MakeChildFrom(SequinPart<T>& part);
    void ShowStar();
    void StartGlintTimer();
    void CancelGlintTimers();
    void GlintEnded(int glint);
    void PlayParticle(bool loop);
    void ShowSequinSprite(bool shown);
    void Landed();

    GlintTicket glintTicket_;
    // What the sprite takes when it is made: its turn, drawing order and look.
    Quaternion spriteRotation_ = Quaternion::Identity();
    int spriteOrder_ = 0;
    int16_t spriteLook_ = -1;  // -1: the template's
    bool spriteSetUp_ : 1 = false;
    bool starShown_ : 1 = false;
    bool burstColored_ : 1 = false;  // SetUp has given the burst its color
};

template <typename T>
T* SequinPart<T>::Get() const {
    if (!owner_) return ref_.Get();
    if constexpr (std::is_same_v<T, ParticleSystem>) {
        return owner_->MakeBurst();
    } else {
        return this == &owner_->sequinSR ? owner_->MakeSequinSprite() : owner_->MakeStar();
    }
}

}  // namespace sparvo
