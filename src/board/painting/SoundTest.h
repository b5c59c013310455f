#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/painting/MusicKey.h"
#include "platform/engine/Component.h"

namespace sparvo {

// The melody reader: melodies written in numbered notation ("1 2 3 ^5# <1") turned into the
// playback pitches of their notes, one melody after another.
class SoundTest : public Behaviour<SoundTest> {
public:
    float scale = 1.0594631f;  // the equal-tempered semitone
    std::vector<std::string> musicArr;
    std::vector<MusicKey> musicKeyList;
    int playCount = 0;

    void RandomMusiceKeyList();
    static std::vector<MusicKey> GetMusicKeyList(std::string_view musicS);
    float GetNextMusicKeyPitch();
    float GetMusicKeyPitch(const MusicKey& musicKey) const;
};

}  // namespace sparvo
