#include <gtest/gtest.h>

#include <string>

#include "platform/render/LineBreaks.h"

namespace sparvo {
namespace {

// Every character is 10 pixels wide, a Chinese one as much as a Latin one.
int TenPerCharacter(std::string_view text) {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * 10;
}

struct WrapCase {
    const char* text;
    int width;
    const char* lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereChineseTypesettingAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(LineBreaks::Wrap(c.text, c.width, TenPerCharacter), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Wrapping,
    ::testing::Values(
        WrapCase{"请阅读《隐私政策》。谢谢", 90,
                 "请阅读《隐私政\n策》。谢谢"},                        // "》。" never starts
        WrapCase{"请阅读《隐私政策》", 40, "请阅读\n《隐私政\n策》"},  // "《" never ends a line
        WrapCase{"点击“同意并继续”即表示", 60, "点击“同意并\n继续”即表示"},
        WrapCase{"亮片数量：5000颗", 60, "亮片数量：\n5000颗"},  // a number stays whole
        WrapCase{"Tap 亮片 to paint", 80, "Tap 亮片\nto paint"},
        WrapCase{"第一行\n第二行很长很长", 40, "第一行\n第二行很\n长很长"},  // breaks kept
        WrapCase{"短", 100, "短"}, WrapCase{"", 100, ""}));

TEST(LineBreaks, ALongWordKeepsALineOfItsOwnAndOnlyChineseNeedsTheRules) {
    EXPECT_EQ(LineBreaks::Wrap("看 Supercalifragilistic 吧", 60, TenPerCharacter),
              "看\nSupercalifragilistic\n吧");
    EXPECT_TRUE(LineBreaks::NeedsChineseRules("Save 保存"));
    EXPECT_FALSE(LineBreaks::NeedsChineseRules("Save the picture — café"));
    EXPECT_EQ(LineBreaks::Wrap("\xE4\xBD", 10, TenPerCharacter), "\xE4\xBD");  // cut sequence
}

}  // namespace
}  // namespace sparvo
