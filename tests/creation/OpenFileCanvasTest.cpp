/*
 * Opens pictures in the editor, resizes their colors and saves them, with a headless board and
 * display. A tap selects a color, after which the slider works on that color's sequins; with
 * nothing selected it works on the size of the whole picture. Saving writes the document and a
 * preview next to it, so the fixtures are first copied into a temporary folder. The path rules are
 * checked without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinDocument.h"
#include "board/SequinTemplate.h"
#include "creation/EditorScreen.h"
#include "creation/EditorTapPanel.h"
#include "creation/OpenFileCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/ui/SceneUi.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

// The color the two red sequins carry in the fixtures, and the key under which their size is
// looked up.
const Color kRed{1, 0, 0, 1};

// The editor over a board of three sequins: two red, one green with a size of its own.
class OpenFileCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cameraObject = w->CreateObject("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -20});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.isMain = true;
        camera.fieldOfView = 30;
        GameObject& board = w->CreateObject("SequinMove");
        auto& builder = w.Spawn<CameraSequinDotDetect>("CameraSequinDotDetect");
        builder.sequinTemplate = &SequinTemplate::Build(w.world());
        builder.sequinMove = &board.transform();
        GameObject& canvas = scene_ui::CanvasObject(w.world(), "Canvas");
        // Built after the board, and the first frame comes last, so everything the editor needs
        // exists when it starts.
        editor = &EditorScreen::Build(w.world(), canvas.transform());
        w.Step();
    }
    // SaveFile writes over the opened document, so the tests work on a copy and the fixture stays
    // as it was.
    std::filesystem::path Copy(const std::string& fixture) {
        const auto to = folder / fixture;
        std::filesystem::copy_file(
            std::filesystem::path(SPARVO_TEST_FIXTURES) / "creation" / fixture, to);
        return to;
    }
    // A sequin's size is the scale of its transform, so this reads what is shown and not what the
    // editor has stored.
    float SizeOf(size_t i) const { return editor->sequins[i]->transform().localScale().x; }

    TempFolder folder;
    HeadlessWorld w;
    HeadlessScreen display{w.world(), 270, 480};
    OpenFileCanvas* editor = nullptr;
};

TEST_F(OpenFileCanvasTest, TheSliderSizesOneColorAndResetGivesItThePictureSizeAgain) {
    ASSERT_TRUE(editor->OpenFile(Copy("three.txt")));
    ASSERT_EQ(editor->sequins.size(), 3u);
    EXPECT_FLOAT_EQ(editor->origSequinSize, 0.1f);
    EXPECT_FLOAT_EQ(SizeOf(2), 0.2f);  // green's own size
    // A plain object that is not spawned: picking needs only the editor and a point on the board.
    EditorTapPanel tap;
    tap.editor = editor;
    ASSERT_TRUE(tap.PickAt({-0.45f, 0.05f, 0}));  // a red sequin
    ASSERT_TRUE(editor->SelectedColor());
    EXPECT_TRUE(SameColor(*editor->SelectedColor(), kRed));
    EXPECT_FALSE(editor->ResetUsable());

    // Red is selected, so both red sequins change and the green one stays at 0.2.
    editor->SizeValueChange(0.3f);
    EXPECT_FLOAT_EQ(SizeOf(0), 0.3f);
    EXPECT_FLOAT_EQ(SizeOf(1), 0.3f);
    EXPECT_FLOAT_EQ(SizeOf(2), 0.2f);
    EXPECT_TRUE(editor->ResetUsable());
    editor->ResetColorSize();
    EXPECT_FLOAT_EQ(SizeOf(0), 0.1f);
    // Reset removes red's entry instead of storing 0.1 in it, so red follows the picture size
    // again.
    EXPECT_FALSE(editor->colorSizeDic.contains(Color32::From(kRed)));

    editor->ResetColor();  // the whole picture: the green keeps its own size
    // With no color selected the slider changes the picture size itself. Red has no entry and goes
    // along to 0.15, while green's own 0.2 wins.
    editor->SizeValueChange(0.15f);
    EXPECT_FLOAT_EQ(SizeOf(1), 0.15f);
    EXPECT_FLOAT_EQ(SizeOf(2), 0.2f);
    EXPECT_FLOAT_EQ(editor->origSequinSize, 0.15f);
}

TEST_F(OpenFileCanvasTest, SavingACompressedFileRewritesItAsTextWithThePreviewBeside) {
    const auto opened = Copy("three.7zip");
    ASSERT_TRUE(editor->OpenFile(opened));
    EditorTapPanel tap;
    tap.editor = editor;
    ASSERT_TRUE(tap.PickAt({0, 0, 0}));
    editor->SizeValueChange(0.25f);
    ASSERT_TRUE(editor->SaveFile());

    // The name still ends in 7zip, but the content must now be readable as plain text.
    const auto text = Files::ReadText(opened);
    ASSERT_TRUE(text);
    const auto saved = SequinDocument::Read(*text, SequinDocumentReader::Editor);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sequins.size(), 3u);
    // Only the selected red was resized: the picture size stays 0.1 and green keeps 0.2, so 0.25
    // is stored as red's own size.
    EXPECT_FLOAT_EQ(saved->sequinSize, 0.1f);
    EXPECT_FLOAT_EQ(saved->SizeFor(kRed), 0.25f);
    EXPECT_FLOAT_EQ(saved->SizeFor(Color(0, 1, 0, 1)), 0.2f);
    const auto preview = Files::ReadBytes(folder / "three.png");
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->empty());

    // The ending no longer tells the format, so opening must cope with text under a 7zip name.
    ASSERT_TRUE(editor->OpenFile(opened));  // read back as the plain text it now is
    EXPECT_FLOAT_EQ(SizeOf(0), 0.25f);
}

TEST(OpenFileCanvasPaths, AnSvgIsSavedAsTextAndEveryPreviewIsAPng) {
    // An SVG is only read, so its document moves to a txt beside it, while a 7zip is overwritten
    // under its own name.
    EXPECT_EQ(OpenFileCanvas::DocumentPath("/a/cat.svg"), std::filesystem::path("/a/cat.txt"));
    EXPECT_EQ(OpenFileCanvas::DocumentPath("/a/cat.7zip"), std::filesystem::path("/a/cat.7zip"));
    for (const char* opened : {"/a/cat.svg", "/a/cat.txt", "/a/cat.7zip"})
        EXPECT_EQ(OpenFileCanvas::PreviewPath(opened), std::filesystem::path("/a/cat.png"));
}

}  // namespace
}  // namespace sparvo::testing
