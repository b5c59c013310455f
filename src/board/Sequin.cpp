/*
 * Takes a sequin from a numbered dot to a painted, glinting one. SetUp and SetSequinMat give it
 * color, drawing order and look; while the sprite is not made they store these, and the Make
 * methods apply them when a part's Get first needs it. Painting has two roads: Paint flies the
 * sprite in with tweens and finishes in Landed, while PaintWithoutMoveAnim sets the end state at
 * once. Both then mark the star as shown and start the glint timer. RepeatingStarFlash plays one
 * glint and cancels the timers at the tenth.
 */
#include "board/Sequin.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "board/AuthorLookChoice.h"
#include "board/LookSwitcherChoice.h"
#include "board/PaletteToggles.h"
#include "board/SequinArt.h"
#include "board/SequinDot.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/render/RenderTweens.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

namespace {
constexpr int kMaxGlints = 10;
bool TurnsByFortyFive(int look) {
    return look == 2 || look == 3 || look == 4;
}
}  // namespace

// Keeps the dot's own color before anything lights it, so that ColoringDot can put it back.
void Sequin::Awake() {
    dotSR = gameObject().GetComponent<SpriteRenderer>();
    if (dotSR) defaultColor = dotSR->color;
}

void Sequin::Start() {
    if (auto look = world().Use<LookSwitcherChoice>().SwitcherLook()) SetSequinMat(*look, false);
}

std::optional<int> Sequin::LookInForce() const {
    if (auto look = world().Use<LookSwitcherChoice>().SwitcherLook()) return look;
    return world().Use<AuthorLookChoice>().AuthorLook();
}

// With the default fields z falls within 25 degrees either way and x and y within 15; looks 2, 3
// and 4 take exactly 45 for z. z is drawn before the look is asked, so a call makes three random
// draws whatever the look.
Quaternion Sequin::ranRotation() const {
    float z = Random::Range(-randRotate, randRotate);
    if (auto look = LookInForce(); look && TurnsByFortyFive(*look)) z = 45;
    const float x = Random::Range(-smallRandRotate, smallRandRotate);
    const float y = Random::Range(-smallRandRotate, smallRandRotate);
    return Quaternion::Euler(x, y, z);
}

namespace {
// Recolors the first two color keys: the first is also moved to time 0, the second keeps its time.
// A gradient with fewer than two keys is left as it is.
void ColorBurst(ParticleSystem& ps, Color color) {
    ps.colorOverLifetimeEnabled = true;
    auto keys = ps.colorOverLifetime.colorKeys();
    if (keys.size() >= 2) {
        keys[0] = {color, 0};
        keys[1].color = color;
        ps.colorOverLifetime.SetKeys(keys, {});
    }
}
}  // namespace

void Sequin::SetUp(Color color, int sortingOrder) {
    sequinColor = color;
    burstColored_ = true;
    if (ParticleSystem* ps = particle.IfMade()) ColorBurst(*ps, color);
    if (SpriteRenderer* s = sequinSR.IfMade()) {
        s->color = color;
        s->sortingOrder = sortingOrder;
        s->transform().SetLocalRotation(ranRotation());
    } else if (sequinSR.IsAssigned()) {
        // No sprite yet: its order and turn wait here for MakeSequinSprite, which takes the color
        // from sequinColor.
        spriteSetUp_ = true;
        spriteOrder_ = sortingOrder;
        spriteRotation_ = ranRotation();
    }
    if (SpriteRenderer* d = dotSR.Get()) d->sortingOrder = sortingOrder;
    highLightColor = color;
}

template <typename T>
T* Sequin::MakeChildFrom(SequinPart<T>& part) {
    // The prototype is read out before the part is cleared. Clearing owner_ first makes later Get
    // calls return ref_ instead of making another copy; with no prototype the part stays empty and
    // is not tried again.
    T* prototype = part.ref_.Get();
    part.owner_ = nullptr;
    part.ref_ = nullptr;
    if (!prototype) return nullptr;
    T& made = world().Instantiate(*prototype, &transform());
    made.gameObject().SetName(prototype->gameObject().name());
    part.ref_ = &made;
    return &made;
}

SpriteRenderer* Sequin::MakeSequinSprite() {
    SpriteRenderer* s = MakeChildFrom(sequinSR);
    if (!s) return nullptr;
    if (spriteSetUp_) {
        s->color = sequinColor;
        s->sortingOrder = spriteOrder_;
    }
    if (spriteLook_ >= 0) {
        const std::string n = std::to_string(spriteLook_);
        s->SetSharedMaterial(SequinArt::LoadMaterial("SequinMats/mat" + n));
        s->sprite = SequinArt::LoadSprite("SequinMats/AO" + n);
    }
    // SetUp and SetSequinMat both store their turn in spriteRotation_, so the later call wins. If
    // neither has run, the template's rotation stays.
    if (spriteSetUp_ || spriteLook_ >= 0) s->transform().SetLocalRotation(spriteRotation_);
    return s;
}

SpriteRenderer* Sequin::MakeStar() {
    SpriteRenderer* star = MakeChildFrom(starFlash_Renderer);
    if (star && starShown_) star->gameObject().SetActive(true);
    return star;
}

ParticleSystem* Sequin::MakeBurst() {
    ParticleSystem* ps = MakeChildFrom(particle);
    if (ps && burstColored_) ColorBurst(*ps, sequinColor);
    return ps;
}

void Sequin::SetSequinMat(int sequinMatAB, bool withFlash) {
    // Shake gets the sprite and so makes it if needed; a painted sequin that flashes then takes
    // its new look directly below.
    if (withFlash && isPainted) Shake();
    const std::string n = std::to_string(sequinMatAB);
    MaterialPtr material = SequinArt::LoadMaterial("SequinMats/mat" + n);
    SpritePtr sprite = SequinArt::LoadSprite("SequinMats/AO" + n);
    // A number without a look gives null pictures, and the sequin keeps the look it had.
    if (!material || !sprite) {
        Log::Warning("not find the mat");
        return;
    }
    // A look number too large to keep for later is given to a sprite made now.
    const bool keepable = sequinMatAB >= 0 && sequinMatAB <= std::numeric_limits<int16_t>::max();
    if (SpriteRenderer* s = keepable ? sequinSR.IfMade() : sequinSR.Get()) {
        s->SetSharedMaterial(material);
        s->sprite = sprite;
        s->transform().SetLocalRotation(ranRotation());
    } else if (sequinSR.IsAssigned()) {
        spriteLook_ = static_cast<int16_t>(sequinMatAB);
        spriteRotation_ = ranRotation();
    }
}

void Sequin::ShowNum(bool b, int indexNumber) {
    SpriteRenderer* d = dotSR.Get();
    // The number is written to the material itself, so whatever else draws with dotMatChange shows
    // it too. Without that material the dot falls back to the plain one, even when b is true.
    if (b && dotMatChange) {
        dotMatChange->SetInt("_Number", indexNumber);
        if (d) d->SetSharedMaterial(dotMatChange);
    } else if (d) {
        d->SetSharedMaterial(dotMatUnite);
    }
}

void Sequin::ColoringDot(bool b, int indexNumber) {
    ShowNum(b, indexNumber);
    isColoring = b;
    SpriteRenderer* d = dotSR.Get();
    if (!d) return;
    if (b) {
        d->color = highLightColor;
        d->SetSortingLayer("sequinDotUp");
        d->sprite = colorDotSprite;
    } else {
        // A tween still running on the dot would write over the color restored next, so it is
        // killed first.
        world().tweens().KillTweens(*d);
        d->color = defaultColor;
        d->SetSortingLayer("sequinDot");
        if (auto* dot = gameObject().GetComponent<SequinDot>()) d->sprite = dot->curSprite;
    }
}

void Sequin::ShowSequinSprite(bool shown) {
    // A sprite not made yet is hidden, as its prototype is.
    if (SpriteRenderer* s = shown ? sequinSR.Get() : sequinSR.IfMade())
        s->gameObject().SetActive(shown);
}

// Only marks a star that is not made yet; MakeStar reads the mark, so a painted sequin needs no
// star object before its first glint.
void Sequin::ShowStar() {
    starShown_ = true;
    if (SpriteRenderer* star = starFlash_Renderer.IfMade()) star->gameObject().SetActive(true);
}

// Without a sprite nothing changes and the sequin stays unpainted. Otherwise isPainted is set at
// takeoff, while isColoring and the dot last until Landed.
void Sequin::Paint() {
    SpriteRenderer* s = sequinSR.Get();
    if (!s) return;
    s->SetSortingLayer("sequinUp");
    if (SpriteRenderer* d = dotSR.Get()) d->SetSortingLayer("sequinDot");
    ShowSequinSprite(true);
    isPainted = true;
    Transform& sprite = s->transform();
    sprite.SetLocalRotation(Quaternion::Identity());

    // Fly in from the palette toggle of this color; without a palette, from below the sequin.
    Vector3 from = transform().position() + Vector3{0, -3, 0};
    if (auto toggle = world().Use<PaletteToggles>().Find(sequinColor)) {
        from = toggle->worldPosition;
        if (CanvasGroup* group = toggle->group) {
            // A fade left from an earlier sequin of this color is killed, or it would fight the
            // new blink: the toggle vanishes now and fades back after half a second.
            world().tweens().KillTweens(*group);
            group->alpha = 0;
            DOFade(*group, 1, 0.5f)->SetDelay(0.5f);
        }
    }
    const Vector2 jitter = Random::InsideUnitCircle() * 0.05f;
    // The start is set in world space, but the tweens run in local space, so a local position of
    // zero is the sequin's own centre.
    sprite.SetPosition({from.x + jitter.x, from.y + jitter.y, from.z});
    sprite.SetLocalScale({0.7f, 0.7f, 0.7f});
    sprite.SetLocalRotation(Quaternion::Identity());

    const Vector2 d = Random::InsideUnitCircle().Normalized();
    // The swing goes to either side but downwards in each case: d.y = 0 gives y = -0.15, and d.y =
    // 1 or -1 gives -0.3.
    const Vector3 swing{d.x * -0.3f, Mathf::Lerp(0.5f, 1, std::fabs(d.y)) * -0.3f, 0};
    ShakeSettings landing;
    landing.strength = {0.08f, 0.08f, 0.08f};
    landing.vibrato = 8;
    // The callbacks hold a Ref and check it, since the sequin may be gone before the tweens end.
    Ref<Sequin> self(this);
    auto fly = world().tweens().NewSequence();
    fly->Append(DOLocalMove(sprite, swing, 0.2f))
        ->Join(DOScale(sprite, 2.5f, 0.2f))
        ->Append(DOLocalMove(sprite, Vector3{}, 0.3f)->SetEase(Ease::InQuad))
        ->Join(DOScale(sprite, 1, 0.3f)->OnComplete([self] {
            if (Sequin* q = self.Get()) q->PlayParticle(false);
        }))
        ->Join(DOLocalRotate(sprite, ranRotation().EulerAngles(), 0.15f))
        ->Join(
            DOShakePosition(sprite, 0.1f, landing)->SetDelay(0.3f + Random::Range(-0.05f, 0.05f)));
    fly->SetEase(Ease::InOutCubic)->SetTarget(*s)->OnComplete([self] {
        if (Sequin* q = self.Get()) q->Landed();
    });
}

void Sequin::Landed() {
    if (SpriteRenderer* d = dotSR.Get()) d->SetEnabled(false);
    if (SpriteRenderer* s = sequinSR.Get()) s->SetSortingLayer("sequin");
    isColoring = false;
    ShowStar();
    StartGlintTimer();
}

// Reaches the state Landed leaves, with no tweens: the dot goes off and the sprite gets its random
// turn directly. Showing the sprite makes it if it was not made before.
void Sequin::PaintWithoutMoveAnim() {
    if (SpriteRenderer* d = dotSR.Get()) {
        d->SetSortingLayer("sequinDot");
        d->SetEnabled(false);
    }
    isPainted = true;
    ShowSequinSprite(true);
    isColoring = false;
    if (SpriteRenderer* s = sequinSR.Get()) s->transform().SetLocalRotation(ranRotation());
    ShowStar();
    StartGlintTimer();
}

void Sequin::ResetSequin() {
    if (SpriteRenderer* d = dotSR.Get()) d->SetEnabled(true);
    ShowSequinSprite(false);
}

void Sequin::PlayParticle(bool loop) {
    ParticleSystem* ps = particle.Get();
    if (!ps) return;
    ps->gameObject().SetActive(true);
    ps->looping = loop;
    ps->Play();
}

void Sequin::Shake() {
    if (SpriteRenderer* s = sequinSR.Get()) {
        ShakeSettings shake;
        shake.strength = {0.12f, 0.12f, 0.12f};
        shake.vibrato = 20;
        DOShakePosition(s->transform(), 0.2f, shake);
    }
    PlayParticle(false);
}

Routine Sequin::FAShake() {
    PlayParticle(false);
    co_await WaitSeconds(0.15);
    // IfMade, not Get: stopping a burst must not be what makes one.
    if (ParticleSystem* ps = particle.IfMade()) ps->Stop();
}

Routine Sequin::HighlightShake() {
    PlayParticle(true);
    co_await WaitSeconds(1);
    if (ParticleSystem* ps = particle.IfMade()) {
        ps->looping = false;
        ps->Stop();
    }
}

// The timer runs while the sequin is active, as a routine of its own would.
void Sequin::StartGlintTimer() {
    // The first glint waits up to two minutes at random, so sequins painted together do not glint
    // together. The draw comes before the active check, so an inactive sequin uses one up too.
    const float first = Random::Range(0.0f, 120.0f);
    if (!gameObject().activeInHierarchy()) return;
    world().Service<GlintClock>().Start(*this, glintTicket_, first);
}

void Sequin::CancelGlintTimers() {
    if (auto* clock = world().FindService<GlintClock>()) clock->Cancel(glintTicket_);
}

int Sequin::runningGlintTimers() const {
    const auto* clock = world().FindService<GlintClock>();
    return clock ? clock->Running(glintTicket_) : 0;
}

void Sequin::OnDisable() {
    // Disabling only this component leaves the timers running; they end when the object itself is
    // inactive in the hierarchy.
    if (!gameObject().activeInHierarchy()) CancelGlintTimers();
}

void Sequin::OnDestroy() {
    if (auto* clock = world().FindService<GlintClock>()) clock->Release(glintTicket_);
}

void Sequin::RepeatingStarFlash() {
    ++repeatingCount;
    if (SpriteRenderer* star = starFlash_Renderer.Get()) {
        // GlintEnded switched the star off after the glint before, so it must be switched on again
        // here.
        if (starShown_) star->gameObject().SetActive(true);
        Transform& t = star->transform();
        t.SetLocalRotation(Quaternion::Identity());
        DOLocalRotate(t, {0, 0, Random::Range(0.0f, 60.0f)}, 0.4f);
        const Vector2 direction = Random::InsideUnitCircle().Normalized();
        // The star sits at a random angle on a circle of radius 0.331 round the sequin's centre.
        t.SetLocalPosition({direction.x * 0.331f, direction.y * 0.331f, 0});
        t.SetLocalScale(Vector3::One());
        const float grow = Random::Range(4.0f, 7.0f);
        DOScale(t, grow, 0.4f);
        star->color.a = 0;
        // Between glints the star is clear: it goes inactive, out of the drawing, until the next.
        Ref<Sequin> self(this);
        // Two loops of 0.2 s, in and back out, last 0.4 s, the same as the turn and the growth
        // above.
        DOFade(*star, 1, 0.2f)
            ->SetLoops(2, LoopType::Yoyo)
            ->SetEase(Ease::OutQuad)
            ->OnComplete([self, glint = repeatingCount] {
                if (Sequin* q = self.Get()) q->GlintEnded(glint);
            });
    }
    // The count rises even when there is no star, so the timers still end at ten.
    if (repeatingCount >= kMaxGlints) CancelGlintTimers();
}

void Sequin::GlintEnded(int glint) {
    // If glint 3 ends after glint 4 has begun, 3 differs from the count of 4 and the star stays on
    // for the newer one.
    if (glint != repeatingCount) return;  // a later glint has begun
    if (SpriteRenderer* star = starFlash_Renderer.IfMade()) star->gameObject().SetActive(false);
}

// The parts are given this sequin along with the map, while dotSR is a plain Ref and needs the map
// alone. A new reference to another object of the template belongs here too.
void Sequin::RemapReferences(const CloneMap& map) {
    starFlash_Renderer.Remap(map, *this);
    map.Remap(dotSR);
    sequinSR.Remap(map, *this);
    particle.Remap(map, *this);
}

}  // namespace sparvo
