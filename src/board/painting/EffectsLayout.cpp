/*
 * Builds the banners and bursts under the screen's transform and hands references to them to one
 * GamingEffects component, which later runs them. Small helpers do the repeated work: placing a
 * centered rectangle, giving it a picture, stacking a ribbon and setting up a burst. The banners,
 * the completion glitter and the bursts are left switched off. Switching a banner on is what plays
 * its show clip, so the code that runs the effects calls SetActive and then waits for the clip's
 * length. The sparkle and the rays are drawn in code on first use and shared afterwards.
 */
#include "board/painting/EffectsLayout.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/painting/BannerBurst.h"
#include "board/painting/GamingEffects.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/render/ShapePainter.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

namespace {

const Color kRibbon{0.93f, 0.35f, 0.45f, 1};
const Color kRibbonEdge{0.72f, 0.2f, 0.32f, 1};
const Color kGold{1, 0.8f, 0.3f, 1};
const Color kShadow{0, 0, 0, 0.3f};
// Saturated enough to read on the black board and on the white one alike.
const std::vector<Color> kConfetti{{1, 0.75f, 0.2f, 1},
                                   {1, 0.42f, 0.55f, 1},
                                   {0.3f, 0.68f, 1, 1},
                                   {0.4f, 0.82f, 0.38f, 1},
                                   {0.68f, 0.48f, 1, 1}};

// These lengths are declared to the animator separately from the tweens inside the clips, so the
// two have to agree. GamingEffects waits for the declared lengths of the show clips.
constexpr float kStartShowSeconds = 2.2f;
constexpr float kCompleteShowSeconds = 0.6f;
constexpr float kCompleteHideSeconds = 0.45f;
constexpr int kBursts = 6;

// Plays a clip of the object's animator whenever the object comes on.
class ClipOnEnable : public Behaviour<ClipOnEnable> {
public:
    std::string clip;
    // Looks the clip up by name at every enabling, so the object needs an animator with a clip of
    // that name; without an animator nothing is played.
    void OnEnable() override {
        if (Animator* animator = gameObject().GetComponent<Animator>()) animator->Play(clip);
    }
};

// A four-pointed sparkle: an astroid, soft at its tips.
SpritePtr Sparkle() {
    // The static is filled by the first call, and later calls return the same sprite without
    // painting again.
    static SpritePtr sprite = [] {
        constexpr int kSize = 64;
        const float c = kSize / 2.0f;
        // The value is negative inside the star, zero on its outline and positive outside. With c
        // = 32 the middle gives -15, the tip at (62, 32) gives s = 1 and so 0, and the diagonal
        // point (47, 47) gives s * s = 2 and so +15, which is what pulls the sides inwards. Using
        // c - 2 keeps the tips two pixels away from the sprite's edge.
        auto star = [c](float x, float y) {
            const float dx = std::abs(x - c) / (c - 2), dy = std::abs(y - c) / (c - 2);
            const float s = std::sqrt(dx) + std::sqrt(dy);
            return (s * s - 1) * (c - 2) * 0.5f;
        };
        return ShapePainter(kSize, kSize)
            .Paint(star, Color::White(), 1.5f)
            .Paint(ShapePainter::Circle(c, c, 5), Color::White(), 3)
            .Sprite("effects/sparkle");
    }();
    return sprite;
}

// Soft rays of light around a middle, for turning behind the completion banner.
SpritePtr Rays() {
    static SpritePtr sprite = [] {
        constexpr int kSize = 256;
        constexpr int kRays = 12;
        const float c = kSize / 2.0f;
        auto rays = [c](float x, float y) {
            const float dx = x - c, dy = y - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // Folds the angle onto the nearest of the 12 rays, which stand 30 degrees apart, and
            // leaves the distance from that ray's middle. At 40 degrees this is 10 degrees, or
            // 0.175, beyond the half width of 0.09 and so between rays; at 32 degrees it is 2
            // degrees, or 0.035, and so inside one.
            const float wedge =
                std::abs(std::remainder(angle, 2 * std::numbers::pi_v<float> / kRays));
            const float halfWidth = 0.09f;
            // Taking the larger value keeps only points that are inside a ray and inside the
            // circle of radius 126 as well. Multiplying by r turns the angle into a length in
            // pixels, so both values are in the same unit and the soft edge does not widen with
            // the radius.
            return std::max((wedge - halfWidth) * r, r - (c - 2));
        };
        // A circle of radius 57.6 pixels, painted with a much wider soft edge than the rays so
        // that it fades out over them.
        auto glow = [c](float x, float y) {
            const float dx = x - c, dy = y - c;
            return std::sqrt(dx * dx + dy * dy) - c * 0.45f;
        };
        return ShapePainter(kSize, kSize)
            .Paint(rays, Color(1, 0.9f, 0.55f, 0.45f), 6)
            .Paint(glow, Color(1, 0.95f, 0.7f, 0.35f), 40)
            .Sprite("effects/rays");
    }();
    return sprite;
}

// Both reference points are the middle, so the position counts from the parent's middle and a
// resized parent keeps the element centered.
RectTransform& Element(World& world, Transform& parent, const std::string& name, Vector2 position,
                       Vector2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    return object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Raycasts are switched off because these pictures lie over the painting screen and must not take
// touches meant for what is below.
Image& Picture(RectTransform& rect, SpritePtr sprite, Color color, bool sliced = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    if (sliced) image.type = Image::Type::Sliced;
    return image;
}

// A ribbon with its words: a shadow, the edge and the face.
Text& Ribbon(World& world, Transform& parent, Vector2 size, int fontSize) {
    // The parts are created from back to front. The face is 18 units lower than the edge and
    // shifted by 5, so the rim is uneven: on a ribbon 190 high the face spans -81 to 91 within -95
    // to 95, which leaves 14 units of edge on one side and 4 on the other.
    RectTransform& shadow = Element(world, parent, "Shadow", {0, -10}, size);
    Picture(shadow, PaintingArt::RoundedPanel(), kShadow, true);
    RectTransform& edge = Element(world, parent, "Edge", {0, 0}, size);
    Picture(edge, PaintingArt::RoundedPanel(), kRibbonEdge, true);
    RectTransform& face = Element(world, parent, "Face", {0, 5}, {size.x - 16, size.y - 18});
    Picture(face, PaintingArt::RoundedPanel(), kRibbon, true);
    Text& words = scene_ui::Label(world, face.transform(), "", fontSize, {0.5f, 0.5f}, {0, 0},
                                  {size.x - 40, size.y - 20});
    words.color = Color::White();
    words.raycastTarget = false;
    return words;
}

// Looping is not set here: the banners' glitters choose it themselves, and the completion bursts
// keep the component's default.
BannerBurst& Burst(World& world, Transform& parent, const std::string& name, float duration,
                   int count, float reach) {
    RectTransform& rect = Element(world, parent, name, {0, 0}, {10, 10});
    BannerBurst& burst = rect.gameObject().AddComponent<BannerBurst>();
    burst.sprite = Sparkle();
    burst.colors = kConfetti;
    burst.duration = duration;
    burst.count = count;
    burst.reach = reach;
    return burst;
}

GameObject& StartBanner(World& world, Transform& root, GamingEffects& effects) {
    RectTransform& rect = Element(world, root, "StartBanner", {0, 420}, {760, 190});
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    effects.startBannerText = &Ribbon(world, rect.transform(), {760, 190}, 72);
    Animator& animator = rect.gameObject().AddComponent<Animator>();
    // The clip's function runs long after this one has returned, so it holds a Ref and looks the
    // group up at each playing. If the group is gone it returns no tween.
    Ref<CanvasGroup> fade(group);
    animator.AddClip("StartBannerShow", kStartShowSeconds, [fade](GameObject& o) -> TweenPtr {
        CanvasGroup* g = fade.Get();
        if (!g) return nullptr;
        // The start values are set again at each playing, since the previous one ended at scale
        // 1.08 with alpha 0.
        o.transform().SetLocalScale({0.4f, 0.4f, 1});
        g->alpha = 0;
        auto sequence = o.world().tweens().NewSequence();
        // The joined tweens run alongside the appended one, so the parts add up as 0.4 to grow,
        // 1.45 to stand and 0.35 to fade, 2.2 seconds in all. The 0.75 is the sum of the 0.4 and
        // the 0.35 and must change with them.
        sequence->Append(DOScale(o.transform(), Vector3{1, 1, 1}, 0.4f)->SetEase(Ease::OutBack))
            ->Join(DOFade(*g, 1, 0.25f))
            ->AppendInterval(kStartShowSeconds - 0.75f)
            ->Append(DOFade(*g, 0, 0.35f)->SetEase(Ease::InQuad))
            ->Join(DOScale(o.transform(), Vector3{1.08f, 1.08f, 1}, 0.35f));
        return sequence;
    });
    rect.gameObject().AddComponent<ClipOnEnable>().clip = "StartBannerShow";
    Burst(world, rect.transform(), "Glitter", 0.9f, 10, 420).looping = false;
    // Switched off last, once the animator and its clip are in place, so that the next
    // SetActive(true) starts the showing.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// What the builder still needs after the banner is made: the animator and the glitter go into
// GamingEffects, the rays back to its caller.
struct CompleteParts {
    Animator* animator;
    GameObject* rays;
    GameObject* glitter;
};

CompleteParts CompleteBanner(World& world, Transform& root, GamingEffects& effects) {
    RectTransform& rect = Element(world, root, "CompleteBanner", {0, 250}, {820, 220});
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    // Created before the ribbon so that the rays lie behind it.
    RectTransform& rays = Element(world, rect.transform(), "Rays", {0, 0}, {900, 900});
    Picture(rays, Rays(), Color::White());
    // This node, not the burst below it, is what gets switched on and off: it starts off and
    // GamingEffects turns it on together with the banner.
    RectTransform& glitterNode = Element(world, rect.transform(), "BannerEffect", {0, 0}, {10, 10});
    BannerBurst& glitter = Burst(world, glitterNode.transform(), "Glitter", 1.1f, 12, 480);
    glitter.looping = true;
    glitterNode.gameObject().SetActive(false);
    effects.completeBannerText = &Ribbon(world, rect.transform(), {820, 220}, 88);

    Animator& animator = rect.gameObject().AddComponent<Animator>();
    Ref<CanvasGroup> fade(group);
    animator.AddClip("CompleteBannerShow", kCompleteShowSeconds, [fade](GameObject& o) -> TweenPtr {
        CanvasGroup* g = fade.Get();
        if (!g) return nullptr;
        o.transform().SetLocalScale({0.3f, 0.3f, 1});
        g->alpha = 0;
        auto sequence = o.world().tweens().NewSequence();
        // Unlike the start banner, this clip does not fade out at its end. The banner stays up
        // while the bursts play, until the "Hide" trigger.
        sequence
            ->Append(DOScale(o.transform(), Vector3{1, 1, 1}, kCompleteShowSeconds)
                         ->SetEase(Ease::OutBack))
            ->Join(DOFade(*g, 1, 0.3f));
        return sequence;
    });
    // Sets no start values, because it carries on from where the show clip left the banner. It
    // ends with alpha 0, which GamingEffects puts back to 1 when it cleans up.
    animator.AddClip("CompleteBannerHide", kCompleteHideSeconds, [fade](GameObject& o) -> TweenPtr {
        CanvasGroup* g = fade.Get();
        if (!g) return nullptr;
        auto sequence = o.world().tweens().NewSequence();
        sequence->Append(DOFade(*g, 0, kCompleteHideSeconds)->SetEase(Ease::InQuad))
            ->Join(DOScale(o.transform(), Vector3{1.15f, 1.15f, 1}, kCompleteHideSeconds));
        return sequence;
    });
    // GamingEffects knows the hiding only by this trigger's name, so a change here has to be made
    // there too.
    animator.MapTrigger("Hide", "CompleteBannerHide");
    rect.gameObject().AddComponent<ClipOnEnable>().clip = "CompleteBannerShow";
    rect.gameObject().SetActive(false);
    return {&animator, &rays.gameObject(), &glitterNode.gameObject()};
}

}  // namespace

EffectsLayout::Built EffectsLayout::Build(World& world, GamingUI& screen) {
    Transform& root = screen.transform();
    GameObject& holder = world.CreateObject("GamingEffects", &root);
    // The holder fills the screen, so elements placed from its middle are placed from the screen's
    // middle.
    holder.AddComponent<RectTransform>().Stretch();
    GamingEffects& effects = holder.AddComponent<GamingEffects>();
    effects.screen = &screen;
    effects.startBanner = &StartBanner(world, holder.transform(), effects);
    const CompleteParts complete = CompleteBanner(world, holder.transform(), effects);
    effects.completeBanner_Ani = complete.animator;
    effects.completeBannerEffect = complete.glitter;
    // The bursts' node: its units are the canvas's, from the screen's middle.
    RectTransform& node = Element(world, holder.transform(), "CompleteEffects", {0, 0}, {10, 10});
    // GamingEffects plays these one after another and waits for each one's duration: 6 times 0.45
    // makes 2.7 seconds. Their position here does not matter, as each gets a random one when it is
    // played.
    for (int i = 0; i < kBursts; ++i) {
        BannerBurst& burst =
            Burst(world, node.transform(), "Burst" + std::to_string(i), 0.45f, 16, 300);
        burst.gameObject().SetActive(false);
        effects.completeEffects.emplace_back(burst);
    }
    // Both members are references to objects in the world, so they may be used only as long as
    // those objects exist.
    return {effects, *complete.rays};
}

}  // namespace sparvo
