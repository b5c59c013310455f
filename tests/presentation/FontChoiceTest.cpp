/*
 * Checks which font file the shared text cache chooses for a text, and that it can draw with it.
 * The tests swap font pairs in the one shared cache, so the fixture remembers the installed pair
 * and hands it back after each test. The choice is made for a whole text, not by character, and
 * when one font is missing the other takes over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/TextCache.h"

namespace sparvo {
namespace {

// Puts the installed fonts back after a test that changes them.
class FontChoice : public ::testing::Test {
protected:
    void SetUp() override {
        installed = TextCache::InstalledFonts();
        // A skip here keeps the test body from running, but TearDown still runs and hands the same
        // pair back.
        if (installed.latin.empty() || installed.cjk.empty())
            GTEST_SKIP() << "needs fonts-noto-core and fonts-wqy-microhei";
    }
    void TearDown() override { texts.UseFonts(installed); }
    TextCache& texts = TextCache::Shared();
    FontFiles installed;
};

TEST_F(FontChoice, LatinTextsTakeNotoSansAndEveryOtherTextTheChineseFont) {
    texts.UseFonts(installed);
    EXPECT_NE(installed.latin.find("NotoSans-Regular"), std::string::npos);
    EXPECT_NE(installed.cjk.find("wqy-microhei"), std::string::npos);
    struct Case {
        const char* text;
        bool latin;
    };
    const Case cases[] = {
        {"Settings", true},
        {"Music: on, 100%", true},
        {"Line one\nline two", true},
        {"Café à la crème", true},
        {"设置", false},
        {"Sparvo 亮片", false},  // one Chinese character takes the whole text
        {"完成！", false},
        {"\xE2\x9C\x95", false},  // a symbol Noto Sans lacks ("✕")
        {"bad \xC3", false},      // not UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts.FontFileFor(c.text), c.latin ? installed.latin : installed.cjk) << c.text;
        EXPECT_NE(texts.Render(c.text, 32), nullptr) << c.text;
    }
}

TEST_F(FontChoice, WithoutNotoSansTheChineseFontDrawsEverything) {
    // Two ways to lack the Latin font: a path with no file behind it here, and an empty path
    // further down. Both must end at the Chinese font.
    texts.UseFonts({"/nonexistent/NotoSans-Regular.ttf", installed.cjk});
    for (const char* text : {"Settings", "设置"}) {
        EXPECT_EQ(texts.FontFileFor(text), installed.cjk) << text;
        EXPECT_NE(texts.Render(text, 32), nullptr) << text;
    }
    texts.UseFonts({{}, installed.cjk});
    EXPECT_EQ(texts.FontFileFor("Settings"), installed.cjk);
    texts.UseFonts({installed.latin, {}});
    EXPECT_EQ(texts.FontFileFor("设置"), installed.latin) << "the only font there is";
    texts.UseFonts({});
    EXPECT_EQ(texts.FontFileFor("Settings"), "");
    EXPECT_EQ(texts.Render("Settings", 32), nullptr);
}

}  // namespace
}  // namespace sparvo
