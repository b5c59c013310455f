#pragma once

#include "board/painting/PaintingChoices.h"
#include "catalog/PictureDocumentCheck.h"
#include "platform/engine/Component.h"

namespace sparvo {

// The player's switches drawn by the resource manager, as the painting screen asks for them, and
// the board's own reader as the check of fetched picture documents. Kept for the whole process.
class GameChoices : public Behaviour<GameChoices> {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Choices : PaintingChoices {
        bool AutoToggle() const override;
        bool AutoColor() const override;
    };
    struct DocumentCheck : PictureDocumentCheck {
        bool Reads(std::string_view text) const override;
    };

    Choices choices_;
    DocumentCheck documentCheck_;
};

}  // namespace sparvo
