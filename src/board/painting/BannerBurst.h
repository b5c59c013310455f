#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace sparvo {

class Image;

// A burst of sparkles on the canvas: when its object comes on, `count` sparkles fly out of its
// middle, turning and shrinking, and fade within `duration` seconds; a looping burst sends a new
// wave every `duration` seconds while it is on.
class BannerBurst : public Behaviour<BannerBurst> {
public:
    float duration = 0.6f;  // seconds of one wave
    bool looping = false;
    int count = 14;
    float reach = 260;  // canvas units a sparkle flies at most
    float sparkleSize = 56;
    SpritePtr sprite;
    std::vector<Color> colors{Color::White()};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sends a wave now.
    void Play();
    // Waves sent since the object came on.
    int waves() const { return waves_; }

private:
    Image& Sparkle(size_t index);
    void Launch(Image& sparkle);

    std::vector<Ref<Image>> sparkles_;
    float sinceWave_ = 0;
    int waves_ = 0;
};

}  // namespace sparvo
