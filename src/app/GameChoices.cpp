/*
 * Answers the painting screen's questions about the player's switches from the resource manager,
 * and checks picture documents with the board's reader. Both answers are provided to the world
 * while the component lives.
 */
#include "app/GameChoices.h"

#include "board/SequinDocument.h"
#include "catalog/ResMgr.h"
#include "platform/engine/World.h"

namespace sparvo {

void GameChoices::Awake() {
    world().Provide<PaintingChoices>(choices_);
    world().Provide<PictureDocumentCheck>(documentCheck_);
}

void GameChoices::OnDestroy() {
    world().Withdraw<PaintingChoices>(choices_);
    world().Withdraw<PictureDocumentCheck>(documentCheck_);
}

// Counts as on until the resource manager exists.
bool GameChoices::Choices::AutoToggle() const {
    const ResMgr* resources = ResMgr::Instance();
    return !resources || resources->autoToggle;
}

bool GameChoices::Choices::AutoColor() const {
    const ResMgr* resources = ResMgr::Instance();
    return !resources || resources->autoColor;
}

bool GameChoices::DocumentCheck::Reads(std::string_view text) const {
    // Parses the whole text and drops the result; a text passes when the reader gives a document.
    return SequinDocument::Read(text, SequinDocumentReader::PaintingScreen).has_value();
}

}  // namespace sparvo
