#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/SequinDocument.h"

namespace sparvo::author {

// A picture document made from numbers alone, for boards of any size: a rosette of scalloped
// rings, one color per ring, every ring holding about as many sequins as the next. The sequins
// lie on the sampler's staggered grid and are sized as the sampler sizes them (1.2 grid steps).
struct GeneratedPicture {
    static constexpr int kMostSequins = 1000000;
    static constexpr int kMostColors = 16;
    // Without a step of its own the rosette fills a disc 4.4 board units across, the width every
    // sampled drawing is given, so the picture fits the board camera like every other.
    static constexpr float kPictureUnits = 4.4f;

    int sequins = 0;
    int colors = 8;
    float step = 0;  // the grid step in board units; 0: the one that fits the disc above

    // The step for `sequins` sequins in the disc of kPictureUnits across.
    static float FittingStep(int sequins);
    // The palette the rings take their colors from, in ring order from the centre out; no two
    // of them look alike.
    static const std::vector<Color>& Palette();

    // Exactly `sequins` records (the grid points nearest the centre, by columns), in `colors`
    // colors; the same numbers always give the same document.
    SequinDocument Make() const;
};

// `sparvo-author doc generate --sequins N [--colors K] [--step S] -o FILE`.
int GenerateDocument(const std::vector<std::string>& args);

}  // namespace sparvo::author
