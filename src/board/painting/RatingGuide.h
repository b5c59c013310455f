#pragma once

namespace sparvo {

// What the painting screen asks of the rating guide.
class RatingGuide {
public:
    virtual ~RatingGuide() = default;

    virtual bool ShowGuide() const { return false; }
    virtual void OpenGuide() {}
};

}  // namespace sparvo
