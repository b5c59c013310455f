#pragma once

namespace sparvo {

// The player's switches that the painting screen follows: the automatic next color and the
// automatic color switch (both on unless the player turns them off).
class PaintingChoices {
public:
    virtual ~PaintingChoices() = default;

    virtual bool AutoToggle() const { return true; }
    virtual bool AutoColor() const { return true; }
};

}  // namespace sparvo
