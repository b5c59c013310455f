#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "board/painting/GamingUI.h"
#include "catalog/SplashDownload.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/UIController.h"
#include "menus/Item.h"
#include "menus/MenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;

TEST(GameScenes, ConsentThenLoadingThenTheGameWithTheMenuInFront) {
    HeadlessWorld w;
    HeadlessScreen screen(w.world());
    GameScenes::Register(w.world());
    w->LoadScene(GameScenes::kConsent);
    w.Step();
    EXPECT_EQ(w->activeSceneIndex(), GameScenes::kLoading);
    // The loading scene is on screen, frame after frame, until the game scene is let in, and it
    // waits for nothing else: frames that take no time at all bring the game scene in.
    int loadingFrames = 0;
    while (w->activeSceneIndex() == GameScenes::kLoading && loadingFrames < 10) {
        EXPECT_NE(w->Find("LoadingCanvas"), nullptr);
        EXPECT_FALSE(GameScenes::MenuInFront(w.world()));
        w.Step(0);
        ++loadingFrames;
    }
    ASSERT_EQ(w->activeSceneIndex(), GameScenes::kGame);
    EXPECT_GE(loadingFrames, 1);
    EXPECT_EQ(w->Find("LoadingCanvas"), nullptr);
    w.Step();
    EXPECT_TRUE(GameScenes::MenuInFront(w.world()));
    ASSERT_NE(AdsManager::Instance(), nullptr);  // kept from the loading scene
    EXPECT_TRUE(AdsManager::Instance()->gameObject().keptAcrossScenes());
    UIController* controller = UIController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(MenuUI::Instance()->MCanvasGroup()->alpha, 1);
    for (auto* s : {&controller->gamingUI, &controller->creationUI, &controller->settingUI,
                    &controller->shareUI}) {
        EXPECT_EQ((*s)->gameObject().GetComponent<CanvasGroup>()->alpha, 0);
    }

    // The prompt comes over the menu and goes again.
    PromptUI::Instance()->ShowPrompt("ID_LOADING_FAIL");
    EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 1);
    PromptUI::Instance()->OnClickOk();
    w.StepFor(0.5);
    EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 0);

    // The gallery is the way into pictures; the header's About button tells the pictures' credit.
    EXPECT_EQ(w->Find("开始涂色 Paint"), nullptr);
    Input& input = w->Service<Input>();
    GameObject* about = w->Find("About");
    ASSERT_NE(about, nullptr);
    const Vector2 aboutAt = about->GetComponent<RectTransform>()->ScreenCenter();
    input.PointerDown(1, aboutAt);
    w.Step();
    input.PointerUp(1, aboutAt);
    w.Step();
    EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 1);
    EXPECT_NE(PromptUI::Instance()->ptompt_Text->text.find("Twemoji"), std::string::npos);
    PromptUI::Instance()->OnClickOk();
    w.StepFor(0.5);

    // A tap on the first card of the gallery opens the first picture of the catalog on the
    // painting screen, under the picture's own name; its back button returns.
    const Resources shipped(AppFolders::FindResources());
    const auto builtIn = SplashDownload::ReadBuiltInList(&shipped);
    ASSERT_TRUE(builtIn && !builtIn->empty());
    GameObject* firstCard = nullptr;
    for (Item* item : w->FindObjectsOfType<Item>())
        if (item->itemData && item->itemData->picName == builtIn->front()->picName)
            firstCard = &item->transform().Find("Card")->gameObject();
    ASSERT_NE(firstCard, nullptr);
    const Vector2 card = firstCard->GetComponent<RectTransform>()->ScreenCenter();
    input.PointerDown(1, card);
    w.Step();
    input.PointerUp(1, card);
    w.StepFor(2.5);
    GamingUI* gaming = GamingUI::Instance();
    ASSERT_NE(gaming, nullptr);
    EXPECT_EQ(gaming->MCanvasGroup()->alpha, 1);
    EXPECT_EQ(gaming->saveDataName, builtIn->front()->picName);
    EXPECT_EQ(gaming->curItemData.picName, builtIn->front()->picName);
    EXPECT_GT(gaming->allPaintCount(), 1000);
    EXPECT_FALSE(gaming->Toggles().empty());
    const Vector2 back = Vector2{100, 1920 - 128} * 0.25f;
    input.PointerDown(1, back);
    w.Step();
    input.PointerUp(1, back);
    w.StepFor(1.5);
    EXPECT_EQ(MenuUI::Instance()->MCanvasGroup()->alpha, 1);
    EXPECT_EQ(gaming->MCanvasGroup()->alpha, 0);
}

}  // namespace
}  // namespace sparvo
