/*
 * Runs the creation screen from opening an item to saving, discarding or sharing it, with real
 * files in a temporary folder and a real board in a headless world. The gallery, adverts, theme
 * and creation list are small recording services, so a test decides what a pick, an advert or a
 * theme switch answers. An item is set before the screen shows, strokes go through the paint
 * panel, and the results are read from the files, the preferences and the list. The last tests
 * check the theme colors and the file layer on their own, without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "catalog/screens/PromptUI.h"
#include "creation/CreationAdverts.h"
#include "creation/CreationColors.h"
#include "creation/CreationFiles.h"
#include "creation/CreationGallery.h"
#include "creation/CreationScreen.h"
#include "creation/CreationUI.h"
#include "creation/PaintPanel.h"
#include "creation/PhotoImportManager.h"
#include "platform/engine/GameObject.h"
#include "platform/host/PhotoGallery.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/ui/SceneUi.h"
#include "presentation/ThemeSource.h"
#include "support/GameTexts.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

// The player's pictures: every pick answers one file, decoded as told.
struct OnePhoto : PhotoGallery {
    // Answers before it returns, so a test sees the imported photo, or its failure, right after
    // CreatNew without stepping the world.
    void PickImage(const std::string&, std::function<void(Answer)> done) override {
        done({Outcome::Picked, "/pictures/photo.png", {}});
    }
    // Ignores the path. Each side is capped by itself, so a maxSide of 250 gives 250 x 200 and the
    // proportions are not kept. Every byte is 200, alpha included.
    std::optional<Bitmap> Decode(const std::filesystem::path&, int maxSide,
                                 std::string* error) override {
        if (!problem.empty()) {
            if (error) *error = problem;
            return std::nullopt;
        }
        Bitmap photo{std::min(300, maxSide), std::min(200, maxSide), {}};
        photo.rgba.assign(static_cast<size_t>(photo.width * photo.height) * 4, 200);
        return photo;
    }
    // Empty means that decoding works; any other text becomes the reason of the failure.
    std::string problem;
};

// Adverts on, a rewarded advert ready when told, and the policy's two events.
struct ImportAdverts : CreationAdverts {
    bool ShouldShowADS() const override { return true; }
    bool IsAvailableRewardVideo() const override { return ready; }
    // Only notes the request and its type. No advert plays, so the test itself invokes completed
    // or closed to end it.
    void ShowRewarded(int type) override {
        shown.push_back(type);
        rewardType = type;
    }
    int RewardType() const override { return rewardType; }
    void SetRewardType(int type) override { rewardType = type; }
    Event<>* OnWatchRewardedCompleted() override { return &completed; }
    Event<>* OnCloseRewardVideo() override { return &closed; }
    // False makes the screen answer a watch request with the prompt instead of an advert.
    bool ready = false;
    int rewardType = kNormalReward;
    std::vector<int> shown;
    // Handlers are counted on these events, which shows whether the screen lets go of them once an
    // advert is over.
    Event<> completed, closed;
};

// Answers the theme anew at each call, so changing the field is a theme switch for whoever asks
// next.
struct ShownTheme : ThemeSource {
    std::optional<Theme> CurrentTheme() const override { return theme; }
    Theme theme = Theme::Black;
};

// Keeps the items in the order they were listed, as they were at the moment of saving.
struct RecordingList : CreationGallery {
    void AddUserCreationList(const CreationItemData& item) override { added.push_back(item); }
    std::vector<CreationItemData> added;
};

class CreationScreenTest : public ::testing::Test {
protected:
    // Builds the camera, board, prompt and theme before the screen. The gallery and the creation
    // list come after Build but before the first Step, so the screen has every service when its
    // first frame runs.
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        LoadGameTexts(w.world(), "English");
        GameObject& cameraObject = w->CreateObject("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -20});
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The theme test finds this camera again through Camera::Main to read the board's
        // background.
        camera.isMain = true;
        camera.fieldOfView = 30;
        GameObject& board = w->CreateObject("SequinMove");
        auto& builder = w.Spawn<CameraSequinDotDetect>("CameraSequinDotDetect");
        builder.sequinTemplate = &SequinTemplate::Build(w.world());
        builder.sequinMove = &board.transform();
        GameObject& canvas = scene_ui::CanvasObject(w.world(), "Canvas");
        w->Provide<ThemeSource>(themes);
        GameObject& prompt = scene_ui::Panel(w.world(), "PromptUI", canvas.transform(), {});
        PromptUI& box = prompt.AddComponent<PromptUI>();
        // The label starts empty, so any text found in it later was put there by the code under
        // test.
        box.ptompt_Text =
            &scene_ui::Label(w.world(), prompt.transform(), "", 40, {0.5f, 0.5f}, {}, {800, 200});
        box.Hide();
        // The screen saves into the same temporary folder that the tests inspect through
        // CreationFiles.
        screen = &CreationScreen::Build(w.world(), canvas.transform(), Resources(SPARVO_ASSETS_DIR),
                                        data.path());
        screen->photo->toast = [this](const std::string& text) { toasts.push_back(text); };
        w->Provide<PhotoGallery>(photos);
        w->Provide<CreationGallery>(list);
        w.Step();
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // The item must be set before Show, which loads that item's saved sequins and photo.
    void Open(const CreationItemData& item) {
        screen->currentItemData = item;
        screen->Show();
        w.Step();
    }
    // Picks a color first, since a stroke without one places nothing. The stroke goes along y = 0
    // in a single step, with a sequin at its start and one at every 0.2: from 0 to 0.5 it leaves
    // three, at 0, 0.2 and 0.4. Equal ends leave one.
    void Draw(float fromX, float toX) {
        screen->SelectColor(Color(0.2f, 0.6f, 1, 1));
        screen->paintPanel->BeginStroke({fromX, 0, 0});
        screen->paintPanel->StrokeStep({toX, 0, 0});
        screen->paintPanel->EndStroke();
    }
    // This is the dialog that asks whether to save on leaving, not the one that offers an advert.
    bool DialogShown() const { return screen->confimPopUP->activeSelf(); }
    Image& ImageAt(const std::string& path) {
        Transform* found = screen->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return *found->gameObject().GetComponent<Image>();
    }
    // The path names the button; its text is the button's first child.
    Text& LabelOf(const std::string& path) {
        Transform* found = screen->transform().Find(path);
        EXPECT_TRUE(found) << path;
        return *found->GetChild(0)->gameObject().GetComponent<Text>();
    }

    PreferenceStore prefs{":memory:"};
    TempFolder data;
    HeadlessWorld w;
    // Built from the world, so it has to be declared after it.
    HeadlessScreen display{w.world(), 270, 480};
    OnePhoto photos;
    RecordingList list;
    ShownTheme themes;
    CreationUI* screen = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(CreationScreenTest, ThePaletteComesFromTheShippedColors) {
    Open({"1", 1, 0, 0});
    // Compared with the shipped list itself, so adding a color to that list needs no change here.
    EXPECT_EQ(
        screen->paletteButtons.size(),
        CreationUI::ParsePalette(*Resources(SPARVO_ASSETS_DIR).LoadText("CreationPalette")).size());
    // Commas, CRLF and LF all separate colors, and the empty pieces after the last one are
    // dropped, so three remain.
    const auto three = CreationUI::ParsePalette("FF0000,00FF00\r\n0000FF\n,");
    ASSERT_EQ(three.size(), 3u);
    EXPECT_TRUE(SameColor(three[2], Color(0, 0, 1, 1)));
}

TEST_F(CreationScreenTest, ASavedCreationReopensWithItsSequinsAndPhoto) {
    const CreationFiles files(data.path());
    Open({"1", 1, 0, 0});
    Draw(-1, 1.1f);  // 11 sequins, from -1 to 1
    screen->CreatNew();
    EXPECT_TRUE(screen->photo->QuadShown());
    // Until the creation is saved, its photo is kept under a temporary name.
    EXPECT_TRUE(Files::Exists(files.TemporaryPhoto(screen->currentItemData)));
    screen->BackToMenu();
    ASSERT_TRUE(DialogShown());
    screen->OnClickConfimButton();

    ASSERT_EQ(list.added.size(), 1u);
    const CreationItemData saved = list.added.front();
    // The third value marks the imported photo and the fourth is the count of 11 sequins; both
    // were 0 when the item was opened.
    EXPECT_EQ(saved, (CreationItemData{"1", 1, 1, 11}));
    EXPECT_EQ(PlayerPrefs::GetInt("CreationSequinsCount1"), 11);
    for (const auto& file : {files.Document("1"), files.Thumbnail("1"), files.FormalPhoto(saved)})
        EXPECT_TRUE(Files::Exists(file)) << file;
    // Saving turns the temporary photo into the formal one and leaves no copy behind.
    EXPECT_FALSE(Files::Exists(files.TemporaryPhoto(saved)));
    EXPECT_FALSE(screen->Shown());
    // The closed screen holds no sequins, so the 11 found after reopening must come from the saved
    // document.
    EXPECT_EQ(screen->SequinCount(), 0);

    Open(saved);
    EXPECT_EQ(screen->SequinCount(), 11);
    EXPECT_TRUE(screen->photo->QuadShown());
}

TEST_F(CreationScreenTest, APhotoThatCannotBeUsedIsToldAndChangesNothing) {
    const CreationFiles files(data.path());
    // Four reasons a decoder or the file system can give. The toast may add words of its own but
    // must contain the reason.
    for (const char* problem :
         {"the file is not a PNG or JPEG picture", "the file is empty",
          "the picture is too large (20000 x 20000)", "No such file or directory"}) {
        SCOPED_TRACE(problem);
        // The toasts of the previous round are dropped, so the count of one belongs to this
        // problem.
        toasts.clear();
        photos.problem = problem;
        Open({"2", 2, 0, 0});
        screen->CreatNew();
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_NE(toasts.front().find(problem), std::string::npos);
        EXPECT_FALSE(screen->photo->QuadShown());
        EXPECT_EQ(screen->currentItemData.hasImport, 0);
        EXPECT_FALSE(screen->hasImportImage);
        // A failed import must leave no temporary photo, or a later save could take it for the
        // creation's own.
        EXPECT_FALSE(Files::Exists(files.TemporaryPhoto(screen->currentItemData)));
    }
}

TEST_F(CreationScreenTest, LeavingAskesToSaveOnlyWhenThereIsSomethingToSave) {
    Open({"3", 3, 0, 0});
    screen->BackToMenu();
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(screen->Shown());

    Open({"3", 3, 0, 0});
    // Equal ends place a single sequin, which is already enough to be asked.
    Draw(0, 0);
    screen->BackToMenu();
    EXPECT_TRUE(DialogShown());
    // Cancel here means leaving without saving: no document is written and nothing is listed.
    screen->OnClickConfimCancel();
    EXPECT_FALSE(Files::Exists(CreationFiles(data.path()).Document("3")));
    EXPECT_TRUE(list.added.empty());
}

TEST_F(CreationScreenTest, FinishingSavesListsAndOpensTheSharePanel) {
    Open({"4", 4, 0, 0});
    EXPECT_FALSE(screen->finishButton->raycastTarget);  // nothing to finish yet
    Draw(0, 0.5f);
    EXPECT_TRUE(screen->finishButton->raycastTarget);
    screen->OnClickComplete();
    EXPECT_GE(screen->creation_ShareUI->alpha, 1.0f);
    EXPECT_LE(screen->creation_GameUI->alpha, 0.0f);
    ASSERT_EQ(list.added.size(), 1u);
    EXPECT_EQ(list.added.front().paintingCount, 0);  // finishing keeps the leave dialog's count
    // The stroke from 0 to 0.5 left three sequins. The preference holds that count even though the
    // listed item keeps 0.
    EXPECT_EQ(PlayerPrefs::GetInt("CreationSequinsCount4"), 3);
    EXPECT_TRUE(screen->thumbnail->sprite);
}

TEST_F(CreationScreenTest, WithAdvertsOnAWatchedAdvertPaysForThePhotosOfOneCreation) {
    ImportAdverts adverts;
    // Provided after SetUp has built the screen, so only this test meets the advert dialog; the
    // others import without it.
    w->Provide<CreationAdverts>(adverts);
    Open({"6", 6, 0, 0});
    // The import waits behind the advert dialog, so no photo may show yet.
    screen->CreatNew();
    ASSERT_TRUE(screen->importRewardPopUp->activeSelf());
    EXPECT_FALSE(screen->photo->QuadShown());

    screen->OnClickWatchReward();  // no advert ready: the prompt, the dialog stays
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_TRUE(screen->importRewardPopUp->activeSelf());
    EXPECT_FALSE(PromptUI::Instance()->ptompt_Text->text.empty());

    adverts.ready = true;
    // No watch has been started from this screen, so a completed advert must not import anything.
    adverts.completed.Invoke();  // another feature's advert grants nothing here
    EXPECT_FALSE(screen->photo->QuadShown());
    screen->OnClickWatchReward();
    EXPECT_EQ(adverts.shown, std::vector<int>{CreationAdverts::kImportReward});
    EXPECT_FALSE(screen->importRewardPopUp->activeSelf());
    adverts.completed.Invoke();
    adverts.completed.Invoke();  // granted once
    EXPECT_TRUE(screen->photo->QuadShown());
    // The type goes back to normal after the grant, so the next completed advert is not taken for
    // an import.
    EXPECT_EQ(adverts.rewardType, CreationAdverts::kNormalReward);
    // The key ends with the creation's own name, so the payment counts for this creation and for
    // no other.
    EXPECT_EQ(PlayerPrefs::GetInt("HasWatchedImportADS6"), 1);
    EXPECT_EQ(adverts.completed.HandlerCount(), 0u);

    screen->CreatNew();  // paid for: the next photo needs no advert
    EXPECT_FALSE(screen->importRewardPopUp->activeSelf());
    EXPECT_EQ(adverts.shown.size(), 1u);

    // Closed halfway, the advert pays nothing; discarding the creation forgets what was paid.
    screen->OnClickConfimCancel();
    Open({"7", 7, 0, 0});
    screen->CreatNew();
    screen->OnClickWatchReward();
    // Plays the policy's part when an advert is closed early: the type is reset before the closed
    // event. The completed event that follows must then find no handler left.
    adverts.rewardType = CreationAdverts::kNormalReward;
    adverts.closed.Invoke();
    adverts.completed.Invoke();
    EXPECT_FALSE(screen->photo->QuadShown());
    EXPECT_EQ(adverts.completed.HandlerCount(), 0u);
    // Written by hand, because the closed advert paid nothing; discarding the creation must remove
    // the key.
    PlayerPrefs::SetInt("HasWatchedImportADS7", 1);
    screen->OnClickConfimCancel();
    EXPECT_FALSE(PlayerPrefs::HasKey("HasWatchedImportADS7"));
}

TEST_F(CreationScreenTest, TheWhiteThemeShowsLightBarsAndDarkTexts) {
    themes.theme = Theme::White;
    Open({"8", 8, 0, 0});
    w.Step();
    const CreationColors& white = CreationColors::For(Theme::White);
    EXPECT_EQ(ImageAt("Creation_GameUI/TopBar").color, white.bar);
    EXPECT_EQ(ImageAt("Creation_GameUI/BottomBar").color, white.bar);
    EXPECT_EQ(screen->remainText->color, white.text);
    EXPECT_EQ(LabelOf("Creation_GameUI/TopBar/ID_BACK").color, white.quietText);
    EXPECT_EQ(ImageAt("Creation_GameUI/BottomBar/Eraser").color, white.quiet);
    EXPECT_EQ(Camera::Main(w.world())->backgroundColor, white.board);

    themes.theme = Theme::Black;  // the switch is followed
    // One frame is enough for the open screen to take up the new theme, without showing it again.
    w.Step();
    EXPECT_EQ(ImageAt("Creation_GameUI/TopBar").color, CreationColors::For(Theme::Black).bar);
    EXPECT_EQ(screen->remainText->color, CreationColors::For(Theme::Black).text);
}

// Every text stands at least 4.5 : 1 against what it is drawn on, in both themes.
TEST(CreationColors, EveryTextIsReadableOnItsBackground) {
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by
    // how bright it looks. Alpha is ignored, so the colors are compared as if opaque.
    auto luminance = [](Color c) {
        auto channel = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    // The lighter color goes on top, so the order of the arguments does not matter. Black on white
    // gives 1.05 / 0.05 = 21, and equal colors give 1.
    auto contrast = [&](Color a, Color b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    for (const Theme theme : {Theme::Black, Theme::White}) {
        const CreationColors& c = CreationColors::For(theme);
        SCOPED_TRACE(static_cast<int>(theme));
        // Each pair is a text and the surface it is drawn on. A new text color is covered only
        // once its pair is added here.
        for (const auto& [text, back] :
             std::vector<std::pair<Color, Color>>{{c.text, c.bar},
                                                  {c.text, c.popUp},
                                                  {c.text, c.shareBack},
                                                  {c.quietText, c.quiet},
                                                  {c.accentText, c.accent}})
            EXPECT_GE(contrast(text, back), 4.5f);
    }
}

TEST(CreationFiles, AFullDiskKeepsThePreviousDocumentAndThumbnailWhole) {
    TempFolder data;
    CreationFiles files(data.path());
    const CreationItemData item{"5", 5, 0, 0};
    const std::vector<uint8_t> oldPicture{1, 2, 3}, newPicture{4, 5, 6};
    ASSERT_TRUE(files.SaveCreation(item, "old", oldPicture));
    // Round 0 fails the first write and round 1 the second. In round 1 one new file is already
    // written, yet both old ones must stay, so neither may be replaced before both writes have
    // worked.
    for (int failing = 0; failing < 2; ++failing) {
        int writes = 0;
        // Replaces the writer after the first save, which went through normally; other writes
        // still reach the disk.
        files.write = [&](const CreationFiles::Path& file, std::span<const uint8_t> bytes,
                          std::string* error) {
            if (writes++ == failing) {
                if (error) *error = "No space left on device";
                return false;
            }
            return Files::WriteAtomic(file, bytes, error);
        };
        EXPECT_FALSE(files.SaveCreation(item, "new", newPicture));
        EXPECT_EQ(Files::ReadText(files.Document("5")), "old");
        EXPECT_EQ(Files::ReadBytes(files.Thumbnail("5")), oldPicture);
        // The two files are the old document and the old thumbnail.
        EXPECT_EQ(Files::List(data.path()).size(), 2u);  // no staging file is left
    }
}

TEST(CreationFiles, NamesThatLeadOutOfTheDataFolderNameNoFile) {
    const CreationFiles files("/data");
    // Parent steps, separators, an empty name and a line break are all refused. The answer is an
    // empty path, and SaveCreation fails before it writes.
    for (const char* name : {"../x", "a/b", "", "..", "x\n"}) {
        EXPECT_TRUE(files.Document(name).empty()) << name;
        EXPECT_TRUE(files.Thumbnail(name).empty()) << name;
        EXPECT_FALSE(files.SaveCreation({name, 1, 0, 0}, "text", {})) << name;
    }
    EXPECT_EQ(files.Document("12"), std::filesystem::path("/data/Creation12.txt"));
}

}  // namespace
}  // namespace sparvo::testing
