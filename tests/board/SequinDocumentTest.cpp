#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/SequinDocument.h"
#include "platform/codec/ColorText.h"

namespace sparvo {
namespace {

// One sequin entry as the writers write it, for building test documents by hand.
std::string Entry(float x, float y, const std::string& color) {
    std::string text = SequinDocument::SequinText({{x, y}, Color::Black(), 0});
    return text.replace(text.find("000000"), 6, color);
}

// A text as a JSON string.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

SequinDocument MustRead(const std::string& text,
                        SequinDocumentReader reader = SequinDocumentReader::PaintingScreen) {
    std::string error;
    auto doc = SequinDocument::Read(text, reader, &error);
    EXPECT_TRUE(doc) << error;
    return doc.value_or(SequinDocument{});
}

TEST(SequinDocuments, TheWriterProducesTheLayeredText) {
    SequinDocument doc;
    doc.sequinSize = 0.14f;
    doc.sequins = {{{2, -1.25f}, *ColorText::ParseHtml("#FF0000"), 0},
                   {{0.125f, 0.1f}, *ColorText::ParseHtml("#00ff80"), 0}};
    doc.colorSizes = {{Color32{255, 0, 0, 255}, 0.2f}};
    EXPECT_EQ(
        doc.Write(true),
        R"({"SequinEditorVer":"2.0","SequinSize":0.14,"SequinColorSize":{"FF0000":0.2},"SequinInfoArr":{)"
        R"("0":"{\"Pos\":\"{\\\"x\\\":2.0000,\\\"y\\\":-1.2500}\",\"Color\":\"FF0000\"}",)"
        R"("1":"{\"Pos\":\"{\\\"x\\\":0.1250,\\\"y\\\":0.1000}\",\"Color\":\"00FF80\"}"}})");
    EXPECT_EQ(doc.Write(false).find("SequinColorSize"), std::string::npos);
}

TEST(SequinDocuments, WriteThenReadKeepsFourDecimalsAndEightBitColors) {
    SequinDocument doc;
    doc.sequinSize = 0.1f + 0.2f;
    doc.sequins = {{{1.23456f, -0.00004f}, {0.5f, 0.25f, 0.1f, 1}, 0},
                   {{-7.5f, 3}, {1, 1, 1, 1}, 0}};
    const SequinDocument back = MustRead(doc.Write(true));
    ASSERT_EQ(back.sequins.size(), 2u);
    EXPECT_FLOAT_EQ(back.sequins[0].pos.x, 1.2346f);
    EXPECT_FLOAT_EQ(back.sequins[0].pos.y, 0);
    EXPECT_EQ(Color32::From(back.sequins[0].color), Color32::From(doc.sequins[0].color));
    EXPECT_EQ(back.sequins[0].size, 0);
    EXPECT_EQ(back.sequinSize, doc.sequinSize);
    EXPECT_EQ(back.Write(true), MustRead(back.Write(true)).Write(true));
}

TEST(SequinDocuments, EntriesByIndexSizesByColorAndEffectsByType) {
    const std::string arr =
        "{\"1\":" + Quoted(Entry(1, 1, "00FF00")) + ",\"0\":" + Quoted(Entry(0, 0, "ff0000")) + "}";
    const SequinDocument doc = MustRead(
        "{\"SequinSize\":0.14,\"SequinColorSize\":{\"ff0000\":0.2},\"SequinEffectsType\":2,"
        "\"TypeFlashingArea\":{\"Times\":3,\"Frequency\":3,\"Interval\":3},\"TypeHorseRaceLamp\":{"
        "\"index\":\"5,2,9\"},"
        "\"TypeFH_Color\":{\"0\":\"{\\\"FH_Color\\\":\\\"00FF00\\\"}\"},\"SequinInfoArr\":" +
        arr + "}");
    ASSERT_EQ(doc.sequins.size(), 2u);
    EXPECT_EQ(ColorText::ToHexRGB(doc.sequins[0].color),
              "FF0000");  // "0" comes first, wherever it stands
    EXPECT_EQ(doc.SizeFor(doc.sequins[0].color), 0.2f);
    EXPECT_EQ(doc.SizeFor(doc.sequins[1].color), 0.14f);
    EXPECT_EQ(doc.effectType, 2);
    EXPECT_EQ(doc.lamp, (std::vector<int>{5, 2, 9}));
    EXPECT_TRUE(doc.flashingAreas.empty());  // the key of another effect type is ignored
    ASSERT_EQ(doc.effectColors.size(), 1u);
    EXPECT_EQ(ColorText::ToHexRGB(doc.effectColors[0].FH_Color), "00FF00");

    const SequinDocument flashing = MustRead(
        "{\"SequinSize\":\"0.1\",\"SequinEffectsType\":\"1\",\"TypeFlashingArea\":{\"Times\":4,"
        "\"Frequency\":\"2\",\"Interval\":1},"
        "\"TypeHorseRaceLamp\":{\"index\":\"5\"},\"SequinInfoArr\":{}}");
    ASSERT_EQ(flashing.flashingAreas.size(), 1u);
    EXPECT_EQ(flashing.flashingAreas[0].Frequency, 2);
    EXPECT_TRUE(flashing.lamp.empty());
    EXPECT_TRUE(flashing.sequins.empty());

    // Effect colors without an effect type; an empty lamp order is an empty lamp.
    const SequinDocument colorsOnly = MustRead(
        "{\"SequinSize\":1,\"TypeFH_Color\":{\"0\":\"{\\\"FH_Color\\\":\\\"0000FF\\\"}\"},"
        "\"SequinEffectsType\":2,"
        "\"TypeHorseRaceLamp\":{\"index\":\"\"},\"SequinInfoArr\":{}}");
    EXPECT_EQ(colorsOnly.effectColors.size(), 1u);
    EXPECT_TRUE(colorsOnly.lamp.empty());
}

TEST(SequinDocuments, TheOtherReadersTakeLess) {
    const std::string text =
        "{\"SequinSize\":0.3,\"SequinColorSize\":{\"FF0000\":0.5},\"SequinEffectsType\":1,"
        "\"TypeFlashingArea\":{\"Times\":1,\"Frequency\":1,\"Interval\":1},\"SequinInfoArr\":{"
        "\"0\":" +
        Quoted(Entry(0, 0, "FF0000")) + "}}";
    const SequinDocument editor = MustRead(text, SequinDocumentReader::Editor);
    EXPECT_EQ(editor.colorSizes.size(), 1u);
    EXPECT_TRUE(editor.flashingAreas.empty());
    const SequinDocument creation = MustRead(text, SequinDocumentReader::Creation);
    EXPECT_TRUE(creation.colorSizes.empty());
    EXPECT_EQ(creation.sequins.size(), 1u);
    EXPECT_EQ(creation.sequinSize, 0.3f);
    // The creation reader reads the keys but not the values.
    const std::string badSize =
        "{\"SequinSize\":1,\"SequinColorSize\":{\"FF0000\":\"big\"},\"SequinInfoArr\":{}}";
    EXPECT_TRUE(SequinDocument::Read(badSize, SequinDocumentReader::Creation));
    EXPECT_FALSE(SequinDocument::Read(badSize, SequinDocumentReader::Editor));
}

TEST(SequinDocuments, UnreadableDocumentsSayWhatAndWhere) {
    const std::string good = Quoted(Entry(0, 0, "FF0000"));
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {"not json", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"SequinInfoArr\":{}}", "\"SequinSize\" is missing"},
        {"{\"SequinSize\":1}", "\"SequinInfoArr\" is missing"},
        {"{\"SequinSize\":\"big\",\"SequinInfoArr\":{}}", "SequinSize: \"big\" is not a number"},
        {"{\"SequinSize\":1,\"SequinInfoArr\":[]}", "\"SequinInfoArr\" is not an object"},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":" + good + ",\"2\":" + good + "}}",
         "SequinInfoArr[1] is missing"},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"01\":" + good + "}}",
         "SequinInfoArr[0] is missing"},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":\"{oops\"}}",
         "SequinInfoArr[0] does not hold"},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":\"{\\\"Color\\\":\\\"FF0000\\\"}\"}}",
         "SequinInfoArr[0]: the key \"Pos\""},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":\"{\\\"Pos\\\":\\\"{\\\\\\\"x\\\\\\\":"
         "\\\\\\\"a\\\\\\\",\\\\\\\"y\\\\\\\":0}\\\",\\\"Color\\\":\\\"FF0000\\\"}\"}}",
         "SequinInfoArr[0].Pos.x"},
        {"{\"SequinSize\":1,\"SequinColorSize\":{\"ff0000\":0.2,\"FF0000\":0.3},\"SequinInfoArr\":{"
         "}}",
         "SequinColorSize[\"FF0000\"]: the color is given twice"},
        {"{\"SequinSize\":1,\"SequinEffectsType\":2,\"TypeHorseRaceLamp\":{\"index\":\"1,x\"},"
         "\"SequinInfoArr\":{}}",
         "TypeHorseRaceLamp.index: \"x\""},
        {"{\"SequinSize\":1,\"SequinEffectsType\":1,\"TypeFlashingArea\":{\"Times\":1},"
         "\"SequinInfoArr\":{}}",
         "TypeFlashingArea: the key \"Frequency\" is missing"},
        {"{\"SequinSize\":1,\"SequinEffectsType\":1.5,\"SequinInfoArr\":{}}", "SequinEffectsType"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(SequinDocument::Read(text, SequinDocumentReader::PaintingScreen, &error))
            << text;
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    }
}

TEST(SequinDocuments, AColorTextThatDoesNotParseReadsAsClear) {
    const SequinDocument doc = MustRead(
        "{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":" + Quoted(Entry(0, 0, "ZZZZZZ")) + "}}");
    EXPECT_EQ(doc.sequins[0].color, Color::Clear());
}

}  // namespace
}  // namespace sparvo
