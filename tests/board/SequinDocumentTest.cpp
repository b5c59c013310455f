/*
 * Pins down the text form of a sequin document: what the writer puts out, what each reader takes
 * from it, and the message that comes with a refused text. The form is JSON that holds more JSON
 * as text, two layers down for a position, so the helpers build it from the inside out and Quoted
 * adds one layer at a time. MustRead serves the texts that have to read; the others go straight to
 * SequinDocument::Read with a string for the error. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/SequinDocument.h"
#include "platform/codec/ColorText.h"
#include "support/LogCapture.h"

namespace sparvo {
namespace {

// One sequin entry as the writers write it, for building test documents by hand.
std::string Entry(float x, float y, const std::string& color) {
    // Black is written as 000000, and the first such run is swapped for the wanted color, which
    // need not be a valid one. The coordinates come before it in the text, so they must not hold
    // six zeros in a row; 0.0000 has only four.
    std::string text = SequinDocument::SequinText({{x, y}, Color::Black(), 0});
    return text.replace(text.find("000000"), 6, color);
}

// A text as a JSON string.
std::string Quoted(const std::string& text) {
    // Escapes quotes and backslashes and nothing else, so the text must be free of control
    // characters. Applied twice it gives the two layers of a position: a quote becomes \" the
    // first time and \\\" the second.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A failed read is recorded together with the reader's message, and an empty document comes back
// so that the test can go on. Callers that index into sequins should therefore assert the size
// first.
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
    // Positions have four decimals, so 2 becomes 2.0000, while sizes stay short, as in 0.14.
    // Colors come out in capitals, 00ff80 as 00FF80. The quotes round x carry three backslashes
    // because Pos is a text inside the sequin's text, which is itself a text in the document.
    EXPECT_EQ(
        doc.Write(true),
        R"({"SequinEditorVer":"2.0","SequinSize":0.14,"SequinColorSize":{"FF0000":0.2},"SequinInfoArr":{)"
        R"("0":"{\"Pos\":\"{\\\"x\\\":2.0000,\\\"y\\\":-1.2500}\",\"Color\":\"FF0000\"}",)"
        R"("1":"{\"Pos\":\"{\\\"x\\\":0.1250,\\\"y\\\":0.1000}\",\"Color\":\"00FF80\"}"}})");
    // The flag decides whether the sizes by color are written; with false even the key is left
    // out.
    EXPECT_EQ(doc.Write(false).find("SequinColorSize"), std::string::npos);
}

TEST(SequinDocuments, WriteThenReadKeepsFourDecimalsAndEightBitColors) {
    SequinDocument doc;
    doc.sequinSize = 0.1f + 0.2f;
    // At four decimals 1.23456 becomes 1.2346 and -0.00004 becomes zero. The float comparison
    // below takes a negative zero as equal to zero, so the sign left by the rounding does not
    // matter.
    doc.sequins = {{{1.23456f, -0.00004f}, {0.5f, 0.25f, 0.1f, 1}, 0},
                   {{-7.5f, 3}, {1, 1, 1, 1}, 0}};
    const SequinDocument back = MustRead(doc.Write(true));
    ASSERT_EQ(back.sequins.size(), 2u);
    EXPECT_FLOAT_EQ(back.sequins[0].pos.x, 1.2346f);
    EXPECT_FLOAT_EQ(back.sequins[0].pos.y, 0);
    EXPECT_EQ(Color32::From(back.sequins[0].color), Color32::From(doc.sequins[0].color));
    EXPECT_EQ(back.sequins[0].size, 0);
    // Unlike a position, the default size has to come back as exactly the same float, hence no
    // tolerance.
    EXPECT_EQ(back.sequinSize, doc.sequinSize);
    // Rounding happens once: after the first trip the values already have four decimals, so
    // another read and write must give the same text.
    EXPECT_EQ(back.Write(true), MustRead(back.Write(true)).Write(true));
}

TEST(SequinDocuments, EntriesByIndexSizesByColorAndEffectsByType) {
    // Index 1 is written ahead of index 0 so that the order of the text and the order of the keys
    // differ.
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
    // Red has a size of its own, given in lower case as ff0000, and gets 0.2; green has none and
    // falls back to the default 0.14.
    EXPECT_EQ(doc.SizeFor(doc.sequins[0].color), 0.2f);
    EXPECT_EQ(doc.SizeFor(doc.sequins[1].color), 0.14f);
    EXPECT_EQ(doc.effectType, 2);
    // The lamp keeps the order in which the indexes are written; they are not sorted.
    EXPECT_EQ(doc.lamp, (std::vector<int>{5, 2, 9}));
    EXPECT_TRUE(doc.flashingAreas.empty());  // the key of another effect type is ignored
    ASSERT_EQ(doc.effectColors.size(), 1u);
    EXPECT_EQ(ColorText::ToHexRGB(doc.effectColors[0].FH_Color), "00FF00");

    // Type 1 reads the flashing area and leaves the lamp alone, the reverse of type 2 above.
    // Numbers may also come as texts, as the size, the type and the frequency do here. The single
    // area object gives a list of one.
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
    // One text goes through two readers. The editor keeps the size by color but drops the flashing
    // area; the creation reader drops the size by color as well and keeps the default size and the
    // sequins.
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

// A document with a default size, the given extra keys and the entries.
std::string Document(const std::string& size, const std::string& extra = "",
                     const std::string& entries = "") {
    // The extra keys go straight behind the size, so a non-empty extra has to start with a comma;
    // entries are placed inside their braces and must not.
    return "{\"SequinSize\":" + size + extra + ",\"SequinInfoArr\":{" + entries + "}}";
}

// An entry whose position is given as written, as the text holding it.
std::string EntryAt(const std::string& x) {
    // The x goes unescaped into the innermost object, so a caller can pass a number, or a quoted
    // text with its own quotes. The plain 0 for y sets the entry apart from the writers' four
    // decimals.
    return "\"0\":" +
           Quoted("{\"Pos\":" + Quoted("{\"x\":" + x + ",\"y\":0}") + ",\"Color\":\"FF0000\"}");
}

// An entry as the writers write it, with the text of its x as given.
std::string WrittenEntryAt(const std::string& x) {
    // Same layers as EntryAt, but y has the four decimals of a written entry, so the x alone
    // decides whether the text is readable.
    return "\"0\":" + Quoted("{\"Pos\":" + Quoted("{\"x\":" + x + ",\"y\":0.0000}") +
                             ",\"Color\":\"FF0000\"}");
}

// Arrays nested `depth` deep around a number.
std::string Nested(size_t depth) {
    // A depth of 2 gives [[1]]. At 65 the arrays alone pass the limit of 64 levels, whatever
    // stands round them.
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

// Each case pairs a text with a part of its message, mostly the path to the value at fault.
// Indexes must run from 0 without a gap: two entries under 0 and 2 lack 1, and a lone 01 does not
// count as 0. Colors are compared without regard to case, so ff0000 and FF0000 are the same key
// given twice.
TEST(SequinDocuments, UnreadableDocumentsSayWhatAndWhere) {
    const std::string good = Quoted(Entry(0, 0, "FF0000"));
    // The numbers sit just past particular limits. A float ends near 3.4e38, so 1e39 does not fit,
    // while 1e30 fits and fails the size range instead. 4294967298 is 2 to the power of 32 plus 2:
    // cut down to 32 bits it would pass for effect type 2, and 4294967297 would likewise pass for
    // 1, so both have to be refused before any narrowing.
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
        // Numbers a float cannot hold, and texts that are no finite number.
        {Document("1e39"), "SequinSize: 1e+39 is beyond a float's range"},
        {Document("\"nan\""), "SequinSize: \"nan\" is not a number"},
        {Document("\"inf\""), "SequinSize: \"inf\" is not a number"},
        {Document("1", ",\"SequinColorSize\":{\"FF0000\":-1e39}"),
         "SequinColorSize[\"FF0000\"]: -1e+39 is beyond"},
        {Document("1", "", EntryAt("1e39")), "SequinInfoArr[0].Pos.x: 1e+39 is beyond"},
        // Texts shaped as the writers write them but for a number JSON refuses or a float
        // cannot hold.
        {Document("1", "", WrittenEntryAt("00.5000")), "SequinInfoArr[0].Pos does not hold"},
        {Document("1", "", WrittenEntryAt("1" + std::string(40, '0') + ".0000")),
         "SequinInfoArr[0].Pos.x: 1e+40 is beyond"},
        {Document("1", "", EntryAt("\"-infinity\"")),
         "SequinInfoArr[0].Pos.x: \"-infinity\" is not"},
        // Sizes no picture can have.
        {Document("1e30"), "SequinSize: 1e+30 is not a size from 0.001 to 10"},
        {Document("0"), "SequinSize: 0 is not a size"},
        {Document("-0.1"), "SequinSize: -0.1 is not a size"},
        {Document("\"10.5\""), "SequinSize: 10.5 is not a size"},
        {Document("0.1", ",\"SequinColorSize\":{\"FF0000\":0.0001}"),
         "SequinColorSize[\"FF0000\"]: 0.0001 is not a size"},
        // Whole numbers past int32_t, as numbers and as texts alike.
        {Document("1", ",\"SequinEffectsType\":4294967298"),
         "SequinEffectsType: \"4294967298\" is not a whole number"},
        {Document("1", ",\"SequinEffectsType\":\"4294967298\""),
         "SequinEffectsType: \"4294967298\" is not a whole number"},
        {Document("1",
                  ",\"SequinEffectsType\":1,\"TypeFlashingArea\":{\"Times\":4294967297,"
                  "\"Frequency\":1,\"Interval\":1}"),
         "TypeFlashingArea.Times: \"4294967297\" is not a whole number"},
        {Document("1",
                  ",\"SequinEffectsType\":2,\"TypeHorseRaceLamp\":{\"index\":\"1,4294967296\"}"),
         "TypeHorseRaceLamp.index: \"4294967296\""},
        // Nesting deeper than any document, wherever it is.
        {Document(Nested(60000)), "deeper than 64 levels"},
        {Document("1", ",\"TypeHorseRaceLamp\":{\"index\":" + Nested(65) + "}"),
         "deeper than 64 levels"},
        {Document("1", "", "\"0\":" + Quoted("{\"Pos\":" + Nested(60000) + "}")),
         "SequinInfoArr[0] does not hold a JSON object: arrays and objects nest deeper than 64"},
    };
    for (const auto& [text, expected] : cases) {
        // A new string for each case, so that a message left by an earlier one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(SequinDocument::Read(text, SequinDocumentReader::PaintingScreen, &error))
            << text;
        // Looks for the expected words anywhere in the message, which leaves the rest of its
        // wording free to change.
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    }
}

TEST(SequinDocuments, SequinTextsInAnyJsonShapeReadAsTheirValues) {
    const std::string pos = Quoted(R"({"x":1,"y":2})");
    const std::vector<std::tuple<std::string, Vector2, std::string>> cases = {
        {R"({"Pos":)" + pos + R"(,"Color":"FF0000"})", {1, 2}, "FF0000"},
        {R"({"Color":"00FF00","Pos":)" + Quoted(R"({"y":-2.5,"x":1e0})") + "}",
         {1, -2.5f},
         "00FF00"},
        {R"({"Pos":)" + Quoted(R"({"x":"1.5","y":2})") + R"(,"Color":"FF0000"})",
         {1.5f, 2},
         "FF0000"},
        {R"({"Note":[1,{"a":null}],"Pos":)" + Quoted(R"({"x":1,"z":{"a":[true]},"y":2})") +
             R"(,"Color":"F00"})",
         {1, 2},
         "FF0000"},
        {R"({"Pos":)" + pos + R"(,"Pos":)" + Quoted(R"({"x":3,"y":4})") +
             R"(,"Color":"\u0046F0000"})",
         {3, 4},
         "FF0000"},
    };
    for (const auto& [sequin, expectedPos, expectedColor] : cases) {
        const SequinDocument doc =
            MustRead("{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":" + Quoted(sequin) + "}}");
        ASSERT_EQ(doc.sequins.size(), 1u) << sequin;
        // Exact comparison works because the positions used here, such as 1.5 and -2.5, have exact
        // float values.
        EXPECT_EQ(doc.sequins[0].pos.x, expectedPos.x) << sequin;
        EXPECT_EQ(doc.sequins[0].pos.y, expectedPos.y) << sequin;
        EXPECT_EQ(ColorText::ToHexRGB(doc.sequins[0].color), expectedColor) << sequin;
    }
}

// Entries of the usual shape and odd ones, keys given twice and the whole object given twice
// read as the tree of the text holds them: the later of two texts of a key wins.
TEST(SequinDocuments, RepeatedKeysAndMixedShapesReadAsTheirLastText) {
    // The three entries differ in position, (1, 1), (2, 2) and (3, 4), so the position read back
    // tells which text won.
    const std::string usual0 = Quoted(Entry(1, 1, "FF0000"));
    const std::string usual1 = Quoted(Entry(2, 2, "00FF00"));
    const std::string odd =
        Quoted(R"({"Color":"0000FF","Pos":)" + Quoted(R"({"y":4,"x":3})") + R"(,"Note":[1]})");
    const auto Doc = [](const std::string& entries) {
        return "{\"SequinSize\":1,\"SequinInfoArr\":{" + entries + "}}";
    };
    // In the last case the second SequinInfoArr replaces the first as a whole. If the two were
    // merged, index 1 of the first would survive and there would be two sequins instead of one.
    const std::vector<std::tuple<std::string, std::vector<Vector2>>> cases = {
        {Doc("\"1\":" + usual1 + ",\"0\":" + odd), {{3, 4}, {2, 2}}},
        {Doc("\"0\":" + usual0 + ",\"0\":" + odd), {{3, 4}}},
        {Doc("\"0\":" + odd + ",\"0\":" + usual0), {{1, 1}}},
        {Doc("\"0\":" + usual0 + ",\"0\":" + usual1), {{2, 2}}},
        {Doc("\"0\":" + odd + ",\"0\":" + usual0 + ",\"0\":" + usual1), {{2, 2}}},
        {"{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":" + usual0 + ",\"1\":" + usual1 +
             "},\"SequinInfoArr\":{\"0\":" + usual1 + "}}",
         {{2, 2}}},
    };
    for (const auto& [text, expected] : cases) {
        const SequinDocument doc = MustRead(text);
        ASSERT_EQ(doc.sequins.size(), expected.size()) << text;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(doc.sequins[i].pos.x, expected[i].x) << text;
            EXPECT_EQ(doc.sequins[i].pos.y, expected[i].y) << text;
        }
    }
    // A usual text later replaced by a number is no longer a sequin text.
    std::string error;
    EXPECT_FALSE(SequinDocument::Read(Doc("\"0\":" + usual0 + ",\"0\":5"),
                                      SequinDocumentReader::PaintingScreen, &error));
    EXPECT_NE(error.find("SequinInfoArr[0] is not a text holding JSON"), std::string::npos)
        << error;
    // A key that repeats counts once: the index after the last is missing.
    EXPECT_FALSE(
        SequinDocument::Read(Doc("\"0\":" + usual0 + ",\"0\":" + usual0 + ",\"2\":" + usual1),
                             SequinDocumentReader::PaintingScreen, &error));
    EXPECT_NE(error.find("SequinInfoArr[1] is missing"), std::string::npos) << error;
}

TEST(SequinDocuments, SizesAtTheEdgesOfTheirRangeAreRead) {
    // Both ends of the range, 0.001 and 10, belong to it. Each text is used twice, as the default
    // size and as the size of red, and has to give exactly the nearest float in both places.
    const std::vector<std::tuple<std::string, float>> sizes = {
        {"0.001", 0.001f}, {"10", 10.0f}, {"\"0.06071573\"", 0.06071573f}};
    for (const auto& [text, size] : sizes) {
        const SequinDocument doc =
            MustRead(Document(text, ",\"SequinColorSize\":{\"FF0000\":" + text + "}"));
        EXPECT_EQ(doc.sequinSize, size) << text;
        ASSERT_EQ(doc.colorSizes.size(), 1u) << text;
        EXPECT_EQ(doc.colorSizes[0].second, size) << text;
    }
}

TEST(SequinDocuments, AColorTextThatDoesNotParseReadsAsClear) {
    // The capture has to exist before the read, since the warning is logged while the document is
    // being read. A bad color costs only that color: the document still reads and the sequin stays
    // in it.
    testing::LogCapture log;
    const SequinDocument doc = MustRead(
        "{\"SequinSize\":1,\"SequinInfoArr\":{\"0\":" + Quoted(Entry(0, 0, "ZZZZZZ")) + "}}");
    EXPECT_EQ(doc.sequins[0].color, Color::Clear());
    EXPECT_EQ(log.Count("SequinInfoArr[0].Color: \"ZZZZZZ\" is not a color", LogLevel::Warning), 1);
}

}  // namespace
}  // namespace sparvo
