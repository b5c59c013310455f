/*
 * Checks that a GameChoices component provides the world with two services, the painting switches
 * and the document check, and that both are gone once its object is destroyed. The switches are
 * asked again after a resource manager appears, so their answers must follow it rather than stay
 * as first read.
 */
#include <gtest/gtest.h>

#include "app/GameChoices.h"
#include "board/SequinDocument.h"
#include "catalog/ResMgr.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

TEST(GameChoices, ThePaintingScreenFollowsTheDrawnSwitchesAndFetchedDocumentsAreReadAsBoards) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("GameChoices");
    object.AddComponent<GameChoices>();
    PaintingChoices& choices = w->Use<PaintingChoices>();
    EXPECT_TRUE(choices.AutoToggle());  // no resource manager: both on
    EXPECT_TRUE(choices.AutoColor());
    ResMgr& resources = w.Spawn<ResMgr>("ResMgr");
    resources.autoToggle = false;
    resources.autoColor = true;
    EXPECT_FALSE(choices.AutoToggle());
    EXPECT_TRUE(choices.AutoColor());

    const PictureDocumentCheck& check = w->Use<PictureDocumentCheck>();
    SequinDocument document;
    document.sequinSize = 0.1f;
    document.sequins.push_back({{0, 0}, Color(1, 0, 0, 1), 0});
    EXPECT_TRUE(check.Reads(document.Write(false)));
    EXPECT_FALSE(check.Reads("not a document"));
    // 1e39 lies beyond the largest float, about 3.4e38, so this text is refused although it is
    // valid JSON.
    EXPECT_FALSE(check.Reads(R"({"SequinSize":1e39,"SequinInfoArr":[]})"));

    w->DestroyImmediate(object);
    EXPECT_EQ(w->Provided<PaintingChoices>(), nullptr);
    EXPECT_EQ(w->Provided<PictureDocumentCheck>(), nullptr);
}

}  // namespace
}  // namespace sparvo
