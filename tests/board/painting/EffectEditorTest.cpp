/*
 * Checks how a chosen effect is written into a picture's document. Colors are first collected
 * through AddColor, then WithEffect adds the effect's keys to the text, and Save writes the result
 * to a file in a given folder. The results are read back with the painting screen's own reader, so
 * the tests hold the editor to what that screen accepts.
 */
#include "board/painting/EffectEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/SequinDocument.h"
#include "platform/codec/ColorText.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

const Color kRed(1, 0.2f, 0.2f, 1);
const Color kBlue(0.2f, 0.4f, 1, 1);

std::string Picture() {
    SequinDocument document;
    document.sequinSize = 0.1f;
    // Three sequins, so that the lamp order "2,0" names indexes that exist on the board.
    document.sequins = {{{0, 0}, kRed, 0}, {{0.3f, 0}, kBlue, 0}, {{0.6f, 0}, kRed, 0}};
    return document.Write(false);
}

EffectEditor::Effect NoLamp(int type) {
    return {.type = type, .lampOrder = {}};
}

TEST(EffectEditor, AddsTheChosenEffectAsThePaintingScreenReadsIt) {
    struct Case {
        int chosen;
        int type;
        size_t flashingAreas;
        std::vector<int> lamp;
    };
    // Type 1 adds a flashing area and type 2 a lamp. A choice beyond the range is brought back
    // into it: 7 is written as 2, with the lamp that belongs to it, and -1 as 0.
    for (const Case& c : {Case{0, 0, 0, {}}, Case{1, 1, 1, {}}, Case{2, 2, 0, {2, 0}},
                          Case{7, 2, 0, {2, 0}}, Case{-1, 0, 0, {}}}) {
        SCOPED_TRACE(c.chosen);
        EffectEditor::CollectedColors colors;
        EffectEditor editor(colors);
        // Red is added twice on purpose; the list must end up as red, blue, in the order of first
        // adding.
        for (Color color : {kRed, kBlue, kRed}) editor.AddColor(color);
        auto text = editor.WithEffect(Picture(), {.type = c.chosen, .lampOrder = "2,0"});
        ASSERT_TRUE(text);
        auto document = SequinDocument::Read(*text, SequinDocumentReader::PaintingScreen);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->sequins.size(), 3u);
        EXPECT_EQ(document->effectType, c.type);
        ASSERT_EQ(document->flashingAreas.size(), c.flashingAreas);
        if (c.flashingAreas) {
            EXPECT_EQ(document->flashingAreas[0].Times, 3);
        }
        EXPECT_EQ(document->lamp, c.lamp);
        ASSERT_EQ(document->effectColors.size(), 2u);  // red is collected once
        EXPECT_EQ(ColorText::ToHexRGB(document->effectColors[0].FH_Color),
                  ColorText::ToHexRGB(kRed));
        EXPECT_EQ(ColorText::ToHexRGB(document->effectColors[1].FH_Color),
                  ColorText::ToHexRGB(kBlue));
    }
}

TEST(EffectEditor, RefusesAKeyOfTheChosenEffectThatIsThereAlready) {
    std::string withArea = Picture();
    // Inserting at size() - 1 puts the key just before the document's closing brace, so the text
    // stays valid JSON.
    withArea.insert(withArea.size() - 1, R"(,"TypeFlashingArea":{"Times":1})");
    EffectEditor::CollectedColors colors;
    EffectEditor editor(colors);
    EXPECT_FALSE(editor.WithEffect(withArea, NoLamp(1)));
    // Only a key that the chosen effect itself would write is in the way: the existing flashing
    // area stops type 1 but not type 2.
    EXPECT_TRUE(editor.WithEffect(withArea, NoLamp(2)));
    // A top-level array has no place for keys, so it is refused even when the type needs neither
    // area nor lamp.
    EXPECT_FALSE(editor.WithEffect("[1,2]", NoLamp(0)));
}

TEST(EffectEditor, SavesUnderThePicturesNameInTheDataFolderOnly) {
    TempFolder data;
    EffectEditor::CollectedColors colors;
    EffectEditor editor(colors);
    EXPECT_TRUE(editor.Save(Picture(), NoLamp(0), "rose", data.path()));
    auto written = Files::ReadText(data / "rose.txt");
    ASSERT_TRUE(written);
    EXPECT_TRUE(SequinDocument::Read(*written, SequinDocumentReader::PaintingScreen));
    // This name would lead to rose.txt beside the data folder. Save must return false, and the
    // check after it makes sure that nothing was written there either.
    EXPECT_FALSE(editor.Save(Picture(), NoLamp(0), "../rose", data.path()));
    EXPECT_FALSE(Files::Exists(data.path().parent_path() / "rose.txt"));
    EXPECT_FALSE(editor.Save(Picture(), NoLamp(0), "", data.path()));
}

}  // namespace
}  // namespace sparvo::testing
