// The three decorations that follow the player's first look (SequinMatABtest, ToggleABtest,
// LightABtest): each reads the resource manager's look once, when it starts.
#include <cmath>

#include "board/painting/LightABtest.h"
#include "board/painting/SequinMatABtest.h"
#include "board/painting/ToggleABtest.h"
#include "catalog/ResMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

namespace {

// An empty result means there is no resource manager; the callers then leave their object as the
// scene set it up.
std::optional<int> FirstLook() {
    const ResMgr* res = ResMgr::Instance();
    if (!res) return std::nullopt;
    return static_cast<int>(res->sequinMatAB);
}

}  // namespace

// Uses the look as an index into both arrays, with negative looks turned away before the cast. A
// missing or null entry keeps the material or sprite the object already has. A SpriteRenderer
// takes precedence, and an Image gets only the sprite.
void SequinMatABtest::Start() {
    const std::optional<int> look = FirstLook();
    if (!look || *look < 0) return;
    const auto at = static_cast<size_t>(*look);
    const SpritePtr sprite = at < spriteArr.size() ? spriteArr[at] : nullptr;
    if (SpriteRenderer* renderer = gameObject().GetComponent<SpriteRenderer>()) {
        if (at < sequinMatArr.size() && sequinMatArr[at])
            renderer->SetSharedMaterial(sequinMatArr[at]);
        if (sprite) renderer->sprite = sprite;
    } else if (Image* image = gameObject().GetComponent<Image>(); image && sprite) {
        image->sprite = sprite;
    }
}

// Two looks have a sprite of their own here; with any other look, or with that sprite unset, the
// image stays unchanged.
void ToggleABtest::Start() {
    const std::optional<int> look = FirstLook();
    Image* image = gameObject().GetComponent<Image>();
    if (!look || !image) return;
    if (*look == static_cast<int>(SequinMatAB::MaoDingC) && spriteC) image->sprite = spriteC;
    if (*look == static_cast<int>(SequinMatAB::HeartG) && spriteG) image->sprite = spriteG;
}

// Changes the parent rather than its own object: the x angle is replaced by the tip, while y and z
// are kept.
void LightABtest::Start() {
    const std::optional<int> look = FirstLook();
    Transform* parent = transform().parent();
    if (!look || !parent) return;
    if (*look != static_cast<int>(SequinMatAB::MaoDingC) &&
        *look != static_cast<int>(SequinMatAB::HeartG))
        return;
    const Vector3 euler = parent->localRotation().EulerAngles();
    parent->SetLocalRotation(Quaternion::Euler(kTipDegrees, euler.y, euler.z));
    if (parent->gameObject().GetComponent<RectTransform>()) {
        Vector3 scale = parent->localScale();
        // Shortens the height by the cosine of the tip; a tip of 60 degrees, for instance, would
        // halve it. It multiplies the current scale, so running it again on the same parent would
        // shrink that parent further.
        scale.y *= std::cos(kTipDegrees * Mathf::kDeg2Rad);
        parent->SetLocalScale(scale);
    }
}

}  // namespace sparvo
