/*
 * Paints on the real painting screen through PaintingFixture and checks what survives leaving,
 * pausing, completing and forgetting. A test opens a document, paints sequins by index, ends the
 * session in one of these ways, and then reads the preferences, the picture file and the list of
 * works. Reopening the same document shows whether the stored order is applied again. The last
 * test stands apart and takes the text form of the works list there and back without a screen.
 */
#include <gtest/gtest.h>

#include "menus/WorksUI.h"
#include "platform/codec/Png.h"
#include "platform/storage/Files.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

class Progress : public PaintingFixture {
protected:
    // Steps the world long enough for the menu to come to the front before a test reads results. A
    // failed ASSERT here returns from this helper alone, so the calling test goes on.
    void Leave() {
        screen->BackToMenu();
        w.StepFor(2.5);
        ASSERT_TRUE(MenuInFront());
    }
    std::filesystem::path Picture(const std::string& picName = "pic") const {
        return data / (picName + ".png");
    }
    // Keeps the order of the list, since the tests check which work stands at its head as well as
    // which are present.
    std::vector<std::string> Works() const {
        std::vector<std::string> names;
        for (const auto& item : WorksUI::Instance()->coloringItems) names.push_back(item->picName);
        return names;
    }
};

TEST_F(Progress, ThePaintingOrderIsKeptAndComesBack) {
    // Thirteen sequins make 12 the last valid index, so the order painted below reaches the end of
    // the board.
    Open(Document(std::vector<Color>(13, kBlue)));
    for (int index : {7, 3, 12}) screen->PaintSequin(*screen->sequins[static_cast<size_t>(index)]);
    EXPECT_EQ(prefs.GetString("pic"), "7,3,12");
    Leave();
    Open(Document(std::vector<Color>(13, kBlue)));
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen->sequins[static_cast<size_t>(i)]->isPainted, i == 7 || i == 3 || i == 12);
    }
    // All thirteen share one color, and three are painted: 13 - 3 = 10 remain on its toggle.
    EXPECT_EQ(screen->Toggles()[0]->colorRemainCount, 10);
}

TEST_F(Progress, LeavingWithSomethingPaintedWritesTheFractionThePictureAndTheWork) {
    Open(Document({kBlue, kBlue, kRed, kRed}));
    screen->PaintSequin(*screen->sequins[0]);
    Leave();
    // One sequin of four is painted, hence 0.25.
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItempicCompletion"), 0.25f);
    EXPECT_EQ(prefs.GetInt("ItemHasColoringpic"), 1);
    EXPECT_FALSE(prefs.HasKey("TemplateCompletepic"));
    EXPECT_EQ(Works(), std::vector<std::string>{"pic"});

    auto bytes = Files::ReadBytes(Picture());
    ASSERT_TRUE(bytes);
    auto image = Png::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 512);
    EXPECT_EQ(image->height, 512);
    EXPECT_EQ(image->rgba[3], 0);  // a clear corner
    int opaque = 0;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the alpha
    // values and counts the fully opaque ones.
    for (size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] == 255;
    EXPECT_GT(opaque, 100);  // the sequins

    // Another picture goes to the head of the list; coming back to the first does not add it twice.
    Open(Document({kGreen, kGreen}), "other");
    screen->PaintSequin(*screen->sequins[0]);
    Leave();
    Open(Document({kBlue, kBlue, kRed, kRed}));
    // Sequin 0 comes back from the saved order, so this second one makes 2 of 4, the 0.5 expected
    // below. Without the restored sequin the fraction would be 0.25 again.
    screen->PaintSequin(*screen->sequins[1]);
    Leave();
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItempicCompletion"), 0.5f);
    EXPECT_EQ(Works(), (std::vector<std::string>{"other", "pic"}));
}

TEST_F(Progress, LeavingWithNothingPaintedWritesNothing) {
    Open(Document({kBlue, kRed}));
    Leave();
    EXPECT_FALSE(Files::Exists(Picture()));
    EXPECT_FALSE(prefs.HasKey("ItempicCompletion"));
    EXPECT_FALSE(prefs.HasKey("ItemHasColoringpic"));
    EXPECT_TRUE(Works().empty());
}

TEST_F(Progress, OnlyAWholeFractionMarksTheTemplateComplete) {
    ItemData item;
    item.picName = "rose";
    // Calls the bookkeeping directly with an item that has no open picture: a half marks the work
    // as started, and the complete flag waits for a fraction of 1.
    screen->RefreshItem(item, 0.5f);
    EXPECT_FALSE(prefs.HasKey("TemplateCompleterose"));
    EXPECT_EQ(prefs.GetInt("ItemHasColoringrose"), 1);
    screen->RefreshItem(item, 1);
    EXPECT_EQ(prefs.GetInt("TemplateCompleterose"), 1);
}

TEST_F(Progress, PausingWritesThePictureAndListsOnlyAStartedWork) {
    Open(Document({kBlue, kRed}));
    w->SetApplicationPaused(true);
    w.StepFor(1);
    // Unlike leaving, pausing writes the picture even with nothing painted; the list still waits
    // for the first painted sequin.
    EXPECT_TRUE(Files::Exists(Picture()));
    EXPECT_TRUE(Works().empty());
    // The screen's canvas is hidden while the application is paused and shown again on resuming.
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 0);
    w->SetApplicationPaused(false);
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 1);

    screen->PaintSequin(*screen->sequins[0]);
    w->SetApplicationPaused(true);
    w.StepFor(1);
    w->SetApplicationPaused(false);
    EXPECT_EQ(Works(), std::vector<std::string>{"pic"});
}

TEST_F(Progress, ACompletedPictureIsMarkedAndListed) {
    Open(Document({kBlue, kRed}));
    screen->PaintSequin(*screen->sequins[0]);
    screen->PaintSequin(*screen->sequins[1]);
    // Painting the last sequin completes the picture, so this test goes on through the share step
    // instead of calling Leave.
    ContinueFromShare();
    EXPECT_EQ(prefs.GetInt("TemplateCompletepic"), 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItempicCompletion"), 1);
    EXPECT_TRUE(Files::Exists(Picture()));
    EXPECT_EQ(Works(), std::vector<std::string>{"pic"});
}

TEST_F(Progress, AForgottenWorkOpensWithNothingPainted) {
    Open(Document({kBlue, kRed}));
    screen->PaintSequin(*screen->sequins[0]);
    Leave();
    ASSERT_TRUE(Files::Exists(Picture()));
    screen->ForgetWork(screen->curItemData);
    EXPECT_FALSE(prefs.HasKey("pic"));
    EXPECT_FALSE(prefs.HasKey("TemplateCompletepic"));
    // The default of -1 tells a stored 0 from a missing key: forgetting through the screen leaves
    // the fraction present at zero.
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItempicCompletion", -1), 0);
    EXPECT_EQ(prefs.GetInt("ItemHasColoringpic"), 1);
    EXPECT_FALSE(Files::Exists(Picture()));
    EXPECT_TRUE(Works().empty());
    // Reopening proves that the painting order is gone too, as a kept one would paint sequin 0
    // again.
    Open(Document({kBlue, kRed}));
    EXPECT_EQ(screen->paintedCount(), 0);
}

TEST_F(Progress, APictureThatCannotBeWrittenLeavesTheFractionAndTellsThePlayer) {
    screen->dataFolder = data / "not-a-folder";
    // A regular file now occupies the path that the screen uses as its folder, so no picture can
    // be created beneath it.
    Files::WriteAtomic(screen->dataFolder, std::string_view("a file in the way"));
    Open(Document({kBlue, kRed}));
    screen->PaintSequin(*screen->sequins[0]);
    Leave();
    EXPECT_FALSE(prefs.HasKey("ItempicCompletion"));
    EXPECT_TRUE(Works().empty());
    // The order is stored as sequins are painted, before the picture is attempted on leaving. The
    // fraction and the list entry depend on the picture, so they are absent.
    EXPECT_EQ(prefs.GetString("pic"), "0");  // the painting order is safe all the same
    EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 1);
}

TEST(WorksList, KeepsItsRecordsInOrderAndRefusesBrokenText) {
    ItemList items;
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<ItemData>();
        item->picName = "pic" + std::to_string(i);
        item->templateType = i % 2 ? TemplateType::Reward : TemplateType::Free;
        item->index = i * 3;
        item->thumbnailpath = "Gary/pic" + std::to_string(i);
        item->activeTime = "2026-12-0" + std::to_string(i + 1);
        item->isNew = true;
        item->process = 0.5f;
        items.push_back(item);
    }
    std::string error;
    auto back = WorksUI::ReadListText(WorksUI::ListText(items), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ItemData expected = *items[i];
        // The text does not carry isNew and process, so both come back at their defaults although
        // every source record had them set.
        expected.isNew = false;
        expected.process = 0;
        EXPECT_EQ(*(*back)[i], expected);
    }
    // In turn: an array instead of an object, a lone record keyed "1" instead of "0", a template
    // type that is not a number, and text that is cut short.
    for (
        const char* broken :
        {"[]",
         R"({"1":{"picName":"a","templateType":0,"index":0,"thumbnailpath":"","activeTime":""}})",
         R"({"0":{"picName":"a","templateType":"x","index":0,"thumbnailpath":"","activeTime":""}})",
         "{"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(WorksUI::ReadListText(broken, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sparvo::testing
