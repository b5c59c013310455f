#pragma once

namespace sparvo {

// One note of a melody in numbered notation: its tone (1-7, 0 a rest), octave and sharp.
struct MusicKey {
    int tone = 0;
    int octave = 1;
    int accidentals = 0;

    bool operator==(const MusicKey&) const = default;
};

}  // namespace sparvo
