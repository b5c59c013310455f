#pragma once

namespace sparvo {

// What the painting screen and the board camera ask of the sound player.
class PaintingSound {
public:
    virtual ~PaintingSound() = default;

    virtual void PlayEnterTemplate() {}
    virtual void PlayCompleteTemplate() {}
    virtual void PlayMusicKey() {}
};

}  // namespace sparvo
