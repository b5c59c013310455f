/*
 * Pins down the exact results of the codecs: PNG, color and number texts, JSON, MD5, LZMA and
 * UTF-16. Most cases pair an input with its expected value and then try damaged or out-of-range
 * input, which has to come back as an empty result, often with a message in an error string. The
 * JSON part compares the project's parser with the library's own, then covers its hooks, its depth
 * limit and the typed readers built on top. The cases share no data, but the number test changes
 * the process locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <tuple>

#include "platform/codec/Color32.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"
#include "platform/codec/Lzma.h"
#include "platform/codec/Md5.h"
#include "platform/codec/NumberText.h"
#include "platform/codec/Png.h"
#include "platform/codec/TextEncoding.h"
#include "platform/storage/Files.h"

namespace sparvo {
namespace {

TEST(PngCodec, RoundTripKeepsEveryPixelAndRefusesGarbage) {
    Bitmap image{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        // The values differ from pixel to pixel, so swapped pixels or channels would show. Pixel 0
        // is {0, 255, 255, 0}: its color has to survive although its alpha is 0.
        image.rgba.insert(image.rgba.end(),
                          {static_cast<uint8_t>(i * 40), 255, static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i * 50)});
    }
    auto bytes = Png::Encode(image);
    ASSERT_TRUE(bytes);
    auto back = Png::Decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);

    std::string error;
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Png::Decode(garbage, &error));
    EXPECT_FALSE(error.empty());
    // Half of a valid file still starts with a correct signature, so this fails later than the
    // garbage above.
    std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + static_cast<long>(bytes->size() / 2));
    EXPECT_FALSE(Png::Decode(cut));
    // A 2 x 2 bitmap needs 16 bytes; with 3 the encoder has to refuse and not read past the end.
    EXPECT_FALSE(Png::Encode(Bitmap{2, 2, {1, 2, 3}}));
}

TEST(ColorTexts, HtmlFormsAndHexWriting) {
    // Short forms double each digit: the last 8 of #0F08 becomes 0x88, which is 136. Without alpha
    // digits the color is opaque.
    const std::vector<std::tuple<std::string, Color32>> good = {
        {"#FF0000", {255, 0, 0, 255}},
        {"#ff8000", {255, 128, 0, 255}},
        {"#0F0", {0, 255, 0, 255}},
        {"#0F08", {0, 255, 0, 136}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"red", {255, 0, 0, 255}},
    };
    for (const auto& [text, expected] : good) {
        auto color = ColorText::ParseHtml(text);
        ASSERT_TRUE(color) << text;
        EXPECT_EQ(Color32::From(*color), expected) << text;
    }
    // Five and seven digits match no form, a bare FF0000 is not a color name, and "#ff 000" has
    // the right length but holds a space.
    for (std::string bad : {"", "#", "FF0000", "#FF00F", "#GG0000", "#FF00000", "#ff 000"}) {
        EXPECT_FALSE(ColorText::ParseHtml(bad)) << bad;
    }
    // 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex. The alpha of 0.2 is left out of the
    // RGB form.
    EXPECT_EQ(ColorText::ToHexRGB({1, 0.5f, 0, 0.2f}), "FF8000");
    // Channels are clamped to 0..1 first, so 2 gives FF and -1 gives 00; 0.0196 * 255 is 4.998,
    // which rounds to 05.
    EXPECT_EQ(ColorText::ToHexRGB({2, -1, 0.0196f}), "FF0005");
    EXPECT_EQ(ColorText::ToHexRGBA({0, 0, 0, 1}), "000000FF");
}

TEST(ColorKeys, RoundHalvesToEvenAndCompareBySameColor) {
    // Halves go to the even neighbor: 0.5 to 0, 1.5 to 2 and 2.5 also to 2. Rounding halves up
    // would give 1, 2 and 3.
    EXPECT_EQ(Color32::From({0.5f / 255, 1.5f / 255, 2.5f / 255, 1}), (Color32{0, 2, 2, 255}));
    EXPECT_EQ(Color32::From({0.6f / 255, 254.5f / 255, 1.2f, -0.3f}), (Color32{1, 254, 255, 0}));

    const Color a = *ColorText::ParseHtml("#3366CC");
    // SameColor allows for float error: a trip through bytes or a shift of 1e-6 keeps the color
    // the same, while one byte step in blue, about 0.004, makes it another.
    EXPECT_TRUE(SameColor(a, Color32::From(a).ToColor()));
    EXPECT_TRUE(SameColor(a, {a.r + 1e-6f, a.g, a.b, a.a}));
    EXPECT_FALSE(SameColor(a, *ColorText::ParseHtml("#3366CD")));
}

TEST(NumberTexts, FloatsAndFixedFourDecimalsWhateverTheLocale) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, where installed
    // The texts have seven significant digits where those read back as the same float, and nine
    // otherwise. 123456.79f would be 123456.8 with seven, a different float, so it is written
    // 123456.789. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // 16777216.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.2f, "0.2"},
        {1.0f, "1"},
        {-3.25f, "-3.25"},
        {0.1f + 0.2f, "0.3"},
        {16777217.0f, "16777216"},
        {1.0000001f, "1.00000012"},
        {123456.79f, "123456.789"},
        {1e-7f, "1e-07"},
    };
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(NumberText::Float(value), text);
        EXPECT_EQ(NumberText::ParseFloat(NumberText::Float(value)), value) << text;
    }
    // A value that rounds to zero loses its minus sign: -0.00001 is written 0.0000.
    const std::vector<std::pair<float, std::string>> fixed = {
        {2, "2.0000"},       {0.125f, "0.1250"},    {0.1f, "0.1000"},
        {-1.25f, "-1.2500"}, {-0.00001f, "0.0000"}, {12.34567f, "12.3457"},
    };
    for (const auto& [value, text] : fixed) EXPECT_EQ(NumberText::Fixed4(value), text);
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_ALL, "C");

    // Spaces around the number and a leading plus are accepted. A comma makes the whole text
    // invalid; "1,5" is not read as 1.
    EXPECT_EQ(NumberText::ParseFloat(" 1.5 "), 1.5f);
    EXPECT_EQ(NumberText::ParseFloat("+2"), 2.0f);
    EXPECT_FALSE(NumberText::ParseFloat("1,5"));
    EXPECT_FALSE(NumberText::ParseFloat("abc"));
    EXPECT_FALSE(NumberText::ParseFloat(""));
    EXPECT_FALSE(NumberText::ParseInt("3.5"));
    EXPECT_EQ(NumberText::ParseInt("-42"), -42);
    // 1e39 is here because the largest float is about 3.4e38: overflow is refused like the written
    // infinities. For doubles the same happens with 1e309.
    for (const char* notFinite : {"nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e39"}) {
        EXPECT_FALSE(NumberText::ParseFloat(notFinite)) << notFinite;
    }
    for (const char* notFinite : {"nan", "inf", "1e309"}) {
        EXPECT_FALSE(NumberText::ParseDouble(notFinite)) << notFinite;
    }
    EXPECT_EQ(NumberText::ParseDouble("1e300"), 1e300);
}

TEST(JsonTexts, KeepOrderWhenAskedAndReportWhereTextBreaks) {
    // The key b stands before a because the library's default object sorts its keys, which would
    // turn them around.
    auto ordered = JsonText::ParseOrdered(R"({"b":1,"a":{"y":"\"q\"","x":2.5}})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(JsonText::Write(*ordered), R"({"b":1,"a":{"y":"\"q\"","x":2.5}})");
    std::string error;
    EXPECT_FALSE(JsonText::Parse(R"({"a":)", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos);
    // The bytes FF and FE occur nowhere in valid UTF-8. Each becomes one U+FFFD, the bytes EF BF
    // BD.
    Json bad = std::string("\xff\xfe");
    EXPECT_EQ(JsonText::Write(bad), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");  // replaced, not thrown
}

// Arrays and objects nested `depth` deep around a number: [[1]], {"a":{"a":1}}.
std::string Nested(size_t depth, bool objects = false) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(JsonTexts, BuildTheLibrarysOwnValue) {
    // The texts collect what a hand-fed value builder can get wrong: the largest unsigned 64-bit
    // number, an escaped character, empty containers, a key given twice, a bare text at the top
    // and a negative zero.
    for (const std::string text : {
             R"({"b":[1,-2,3.5,1e300,18446744073709551615,"s\u00e9",true,false,null,{},[]]})",
             R"({"a":1,"a":2,"c":{"z":{},"y":[[],[{}]]}})",
             R"(  "text"  )",
             "-0",
         }) {
        SCOPED_TRACE(text);
        const auto value = JsonText::Parse(text);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, Json::parse(text));
        const auto ordered = JsonText::ParseOrdered(text);
        ASSERT_TRUE(ordered);
        // Comparing the written texts also checks the order of the members.
        EXPECT_EQ(ordered->dump(), OrderedJson::parse(text).dump());
    }
    std::vector<std::pair<size_t, std::string>> keys;
    // The key hook gets the depth of the object that holds the key, and arrays count as levels
    // too. The key c is at 4: the root is 1, the object under a is 2, the array is 3 and its
    // element is 4.
    JsonText::Parse(R"({"a":{"b":[{"c":1}]},"d":2})", nullptr,
                    [&](size_t depth, const std::string& key) { keys.emplace_back(depth, key); });
    EXPECT_EQ(keys, (std::vector<std::pair<size_t, std::string>>{
                        {1, "a"}, {2, "b"}, {4, "c"}, {1, "d"}}));
}

// A taken text stays out of the value; the rest is built as without a taker, members given
// twice included.
TEST(JsonTexts, ATakerKeepsTheTextsItTakesOutOfTheValue) {
    std::vector<std::tuple<size_t, std::string, std::string>> offered;
    // The taker sees a text before it is stored, along with the object built so far. Returning
    // true keeps the text out. The contains check refuses a key that is already stored, so a
    // repeated member still replaces the earlier value.
    const auto take = [&](size_t depth, const std::string& key, std::string& text,
                          const Json& object) {
        offered.emplace_back(depth, key, text);
        return depth == 2 && text.starts_with("take") && !object.contains(key);
    };
    const auto value = JsonText::Parse(
        R"({"t":"keep","o":{"a":"take1","b":"keep","a":"take2","c":["take3"],"d":{"e":"take4"}},)"
        R"("o2":{"b":"keep","b":"take5"}})",
        nullptr, nullptr, take);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, Json::parse(R"({"t":"keep","o":{"b":"keep","c":["take3"],"d":{"e":"take4"}},)"
                                  R"("o2":{"b":"take5"}})"));
    using Offer = std::tuple<size_t, std::string, std::string>;
    // Both a texts are taken, since the first never entered the object. The text take3 is missing
    // here because array elements are not offered. For o2 the stored "keep" makes the taker refuse
    // take5, which then overwrites it.
    EXPECT_EQ(offered, (std::vector<Offer>{{1, "t", "keep"},
                                           {2, "a", "take1"},
                                           {2, "b", "keep"},
                                           {2, "a", "take2"},
                                           {3, "e", "take4"},
                                           {2, "b", "keep"},
                                           {2, "b", "take5"}}));
}

TEST(JsonTexts, NestingDeeperThanAnyDocumentIsRefused) {
    const size_t limit = JsonText::kMaxDepth;
    for (bool objects : {false, true}) {
        EXPECT_TRUE(JsonText::Parse(Nested(limit, objects))) << objects;
        EXPECT_TRUE(JsonText::ParseOrdered(Nested(limit, objects))) << objects;
        // The object around the nested value adds one more level. The 60000 case has to end in the
        // same error and not exhaust the stack.
        for (size_t depth : {limit + 1, size_t{60000}}) {
            SCOPED_TRACE(::testing::Message() << depth << (objects ? " objects" : " arrays"));
            const std::string text = "{\"SequinSize\":" + Nested(depth, objects) + "}";
            std::string error;
            EXPECT_FALSE(JsonText::Parse(text, &error));
            EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
            // Without this, the message left by Parse could satisfy the check on ParseOrdered.
            error.clear();
            EXPECT_FALSE(JsonText::ParseOrdered(text, &error));
            EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
        }
    }
    // Broken text deep down is still broken text, reported as the parser reports it.
    std::string error;
    // 70 characters are 64 opening brackets, the 1 and 5 closing ones. The depth is still allowed,
    // so the missing 59 brackets are what gets reported.
    EXPECT_FALSE(JsonText::Parse(Nested(limit).substr(0, 70), &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

TEST(JsonReaders, NumbersOutsideTheirTypeAreRefusedAsNumbersAndAsTexts) {
    const std::vector<std::tuple<std::string, int32_t>> wholeGood = {
        {"2147483647", 2147483647},
        {R"("2147483647")", 2147483647},
        {"-2147483648", INT32_MIN},
        {R"("-2147483648")", INT32_MIN},
        {"0", 0},
    };
    for (const auto& [text, expected] : wholeGood) {
        EXPECT_EQ(JsonReader::WholeNumber(Json::parse(text), "n"), expected) << text;
    }
    // Plain truncation to 32 bits would turn 4294967297 into 1 and 18446744073709551615 into -1.
    // 1.0 is refused as well, because its JSON type is a float even though its value is whole.
    for (const char* text :
         {"4294967297", R"("4294967297")", "2147483648", "-2147483649", R"("-2147483649")",
          "18446744073709551615", "-9223372036854775808", "1.0", "[1]"}) {
        std::string error;
        // Guard runs the reader and turns a refusal into a false result plus a message, which
        // begins with the label passed to the reader.
        EXPECT_FALSE(JsonReader::Guard(&error, [&] {
            return JsonReader::WholeNumber(Json::parse(text), "Item[0].templateType");
        })) << text;
        EXPECT_NE(error.find("Item[0].templateType: \""), std::string::npos) << error;
        EXPECT_NE(error.find("is not a whole number"), std::string::npos) << error;
    }

    // 3.4e38 lies just under the largest float, about 3.403e38, so it has to pass where 1e39 does
    // not.
    EXPECT_EQ(JsonReader::Number(Json::parse("3.4e38"), "x"), 3.4e38f);
    EXPECT_EQ(JsonReader::Number(Json::parse(R"("-2.5")"), "x"), -2.5f);
    for (const char* text : {"1e39", "-1e39", "1e300", R"("1e39")", R"("nan")", R"("inf")",
                             R"("-Infinity")", "null"}) {
        std::string error;
        EXPECT_FALSE(JsonReader::Guard(&error, [&] {
            return JsonReader::Number(Json::parse(text), "Pos.x");
        })) << text;
        EXPECT_TRUE(error.starts_with("Pos.x: ")) << error;
    }
}

TEST(Digests, Md5AsLowerCaseHex) {
    EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // The digest is taken over the UTF-8 bytes, so the literal and its spelled-out bytes have to
    // agree.
    EXPECT_EQ(Md5::Hex("亮片"), Md5::Hex(std::string("\xe4\xba\xae\xe7\x89\x87")));
}

TEST(LzmaStreams, FileMadeByXzDecodesAndDamageIsReported) {
    auto bytes = Files::ReadBytes(SPARVO_TEST_FIXTURES "/lzma/greeting-utf16le.lzma");
    ASSERT_TRUE(bytes);
    std::string error;
    auto decoded = Lzma::DecodeAlone(*bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(*decoded), "Sparvo 亮片 sequins\n");

    // The same stream with its length written into the header, as the documents' writer does.
    std::vector<uint8_t> sized = *bytes;
    // The header is one properties byte, four bytes of dictionary size and then eight bytes of
    // unpacked length, lowest byte first. The length therefore starts at offset 5.
    for (int i = 0; i < 8; ++i)
        sized[5 + static_cast<size_t>(i)] = static_cast<uint8_t>(decoded->size() >> (8 * i));
    auto again = Lzma::DecodeAlone(sized, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *decoded);

    // 20 bytes are the 13-byte header and 7 bytes of the stream.
    std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + 20);
    EXPECT_FALSE(Lzma::DecodeAlone(cut, &error));
    std::vector<uint8_t> huge = *bytes;
    // This announces 0x7f7f7f7f7f7f7f7f bytes. The length has to be refused by the size limit
    // before memory is set aside for it.
    for (int i = 0; i < 8; ++i) huge[5 + static_cast<size_t>(i)] = 0x7f;
    EXPECT_FALSE(Lzma::DecodeAlone(huge, &error));
    EXPECT_NE(error.find("256 MiB"), std::string::npos);
    EXPECT_FALSE(Lzma::DecodeAlone(std::vector<uint8_t>{1, 2, 3}));
}

TEST(TextEncodings, Utf16WithSurrogatesBomAndDamage) {
    // Lays 16-bit units out as little-endian bytes: 0x4EAE becomes AE 4E.
    auto units = [](std::initializer_list<uint16_t> list) {
        std::vector<uint8_t> out;
        for (uint16_t u : list) {
            out.push_back(static_cast<uint8_t>(u & 0xff));
            out.push_back(static_cast<uint8_t>(u >> 8));
        }
        return out;
    };
    // The leading FEFF is a byte order mark and leaves no character behind.
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(units({0xFEFF, 'A', 0x4EAE})), "A亮");
    // The pair combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one character of four UTF-8
    // bytes.
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(units({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
    // A high surrogate without its partner becomes U+FFFD, and the unit after it is kept, not
    // swallowed.
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(units({0xD83D, 'x'})), "\xEF\xBF\xBDx");
    auto odd = units({'a'});
    // A single byte left at the end is half a unit; it is reported as U+FFFD and not dropped.
    odd.push_back('b');
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(odd), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace sparvo
