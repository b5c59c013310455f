/*
 * Checks how a tab-separated table becomes texts by id, and how those texts reach the player. Read
 * parses a table held in a string, while the Localization fixture writes one to a temporary folder
 * and loads it through a manager in a headless world, where lookups go through the Texts service.
 * The last tests read the shipped table and scan the game's sources, so that the two cannot drift
 * apart: an id named in code needs a text, and a Chinese literal needs an entry in the list of
 * exceptions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "presentation/GPLocalizeMgr.h"
#include "presentation/LocalizedTable.h"
#include "presentation/MultiLanguage.h"
#include "presentation/Utils.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessWorld;

// Add writes into the map it is given, so each call starts from an empty one and the result comes
// from this one table alone.
LocalizedTable::Texts Read(const std::string& table, const std::string& language) {
    LocalizedTable::Texts texts;
    LocalizedTable::Add("MultiLanguage", table, language, texts);
    return texts;
}

TEST(LocalizedTable, PicksTheLanguageColumnAndTurnsBackslashNIntoALineBreak) {
    // In the literal, \\n puts a backslash and an n into the table, while \n ends a line. The
    // first two lines end in \r\n, so OK must come out without the \r. The empty line and the lone
    // x at the end add no id, which leaves two.
    const std::string table =
        "ID\tChinese\tEnglish\r\nID_OK\t好的\tOK\r\nID_TWO\t一\\n二\tone\\ntwo\n\nx\n";
    EXPECT_EQ(Read(table, "English").at("ID_OK"), "OK");
    EXPECT_EQ(Read(table, "Chinese").at("ID_OK"), "好的");
    EXPECT_EQ(Read(table, "English").at("ID_TWO"), "one\ntwo");
    // A language no header cell starts with reads column 1.
    EXPECT_EQ(Read(table, "Japanese").at("ID_OK"), "好的");
    EXPECT_EQ(Read(table, "English").size(), 2u) << "lines of one character or none are skipped";
}

TEST(LocalizedTable, FaultyRowsAreLeftOutWithAWarningAndTheRestIsRead) {
    // A null warning means that the log must hold no warning at all; otherwise exactly one warning
    // must contain the given words. Only the ids are compared here, not their texts.
    struct Case {
        const char* what;
        std::string table;
        std::string language;
        std::set<std::string> ids;  // read
        const char* warning;
    };
    const Case cases[] = {
        {"a missing language column", "ID\tChinese\nID_A\t甲\n", "English", {"ID_A"}, nullptr},
        {"no language column at all", "ID\nID_A\n", "English", {}, "has no column"},
        {"a short line",
         "ID\tChinese\tEnglish\nID_A\t甲\nID_B\t乙\tB\n",
         "English",
         {"ID_B"},
         "(ID_A) has no text for English"},
        {"a duplicated id: the first wins",
         "ID\tChinese\tEnglish\nID_A\t甲\tA\nID_A\t乙\tA2\nID_B\t乙\tB\n",
         "English",
         {"ID_A", "ID_B"},
         "repeats the id ID_A"},
        {"a line that is not UTF-8",
         "ID\tChinese\tEnglish\nID_A\t\xC4\xE3\tA\nID_B\t乙\tB\n",
         "English",
         {"ID_B"},
         "is not UTF-8"},
        {"a UTF-8 byte order mark",
         "\xEF\xBB\xBFID\tChinese\tEnglish\nID_A\t甲\tA\n",
         "English",
         {"ID_A"},
         nullptr},
        {"an empty table", "", "English", {}, "has no column"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the counts cover this table's warnings alone.
        testing::LogCapture log;
        const LocalizedTable::Texts texts = Read(c.table, c.language);
        std::set<std::string> ids;
        for (const auto& [id, text] : texts) ids.insert(id);
        EXPECT_EQ(ids, c.ids) << c.what;
        if (c.warning)
            EXPECT_EQ(log.Count(c.warning, LogLevel::Warning), 1) << c.what;
        else
            EXPECT_EQ(log.Warnings(), 0) << c.what;
    }
    // The id set above cannot tell which of the two ID_A rows won, so the text is read as well: A
    // from the first row, not A2. The index 3 is the place of that case in the list and must
    // follow it if cases are added before it.
    EXPECT_EQ(Read(cases[3].table, "English").at("ID_A"), "A");
}

TEST(LocalizedTable, TellsUtf8FromOtherBytes) {
    EXPECT_TRUE(LocalizedTable::IsUtf8("亮片 ok 😀"));
    // In order: an overlong form of the slash, a three-byte sequence cut after two bytes, a
    // surrogate, a code point past U+10FFFF, and a continuation byte without a lead byte.
    for (const char* bad : {"\xC0\xAF", "\xE4\xBA", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\x80"})
        EXPECT_FALSE(LocalizedTable::IsUtf8(bad)) << bad;
}

class Localization : public ::testing::Test {
protected:
    // The unnamed ofstream ends with its statement, so the file is written and closed before
    // LoadLocalizedText reads it. The folder has to be set before the load. The world owns the
    // manager, so the reference is good only as long as the manager lives there.
    GPLocalizeMgr& Manager(const std::string& table, const std::string& language) {
        std::ofstream(folder / "MultiLanguage.txt") << table;
        GPLocalizeMgr& manager = w.Spawn<GPLocalizeMgr>("GPLocalizeMgr");
        manager.resourcesFolder = folder.path();
        manager.LoadLocalizedText(language);
        return manager;
    }
    // Declared before the world and so destroyed after it: the table's folder is still there while
    // the world is taken down.
    testing::TempFolder folder;
    HeadlessWorld w;
};

TEST_F(Localization, AnswersByIdAnUnknownIdEmptyWithOneWarningAndASecondManagerGoes) {
    GPLocalizeMgr& manager = Manager("ID\tChinese\tEnglish\nID_OK\t好的\tOK\n", "English");
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(w->Use<Texts>().Localize("ID_OK"), "OK");
    // Three lookups of the unknown id answer with an empty text each time but leave one warning in
    // the log, not three.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->Use<Texts>().Localize("ID_NONE"), "");
    EXPECT_EQ(w.log().Count("no text for the id ID_NONE", LogLevel::Warning), 1);

    // After the step the first manager is still the instance and its texts still answer. The
    // failure message prints only the address of the second one, since the object behind that
    // reference may be gone.
    GPLocalizeMgr& second = w.Spawn<GPLocalizeMgr>("Second");
    w.Step();
    EXPECT_EQ(GPLocalizeMgr::instance(), &manager);
    EXPECT_EQ(w->FindObjectOfType<GPLocalizeMgr>(), &manager) << &second;
    EXPECT_EQ(w->Use<Texts>().Localize("ID_OK"), "OK");
}

TEST_F(Localization, AMissingTableGivesEmptyTextsAndMultiLanguageShowsItsText) {
    GPLocalizeMgr& manager = w.Spawn<GPLocalizeMgr>("GPLocalizeMgr");
    manager.resourcesFolder = folder / "nowhere";
    manager.LoadLocalizedText("English");
    EXPECT_TRUE(manager.localizedText.empty());
    EXPECT_EQ(manager.Localize("ID_OK"), "");
    // The same manager loads again, now from a folder with a table: a load that found nothing does
    // not block a later one.
    manager.resourcesFolder = folder.path();
    std::ofstream(folder / "MultiLanguage.txt")
        << "ID\tChinese\tEnglish\nID_TWO\t一\\n二\tone\\ntwo\n";
    manager.LoadLocalizedText("Chinese");
    Text& text = w.Spawn<Text>("Label");
    // The key is set before the step, by the end of which the Text on the same object shows the
    // text of that key.
    text.gameObject().AddComponent<MultiLanguage>().key = "ID_TWO";
    w.Step();
    EXPECT_EQ(text.text, "一\n二");
}

TEST(Utils, ScreenShapesAndLanguages) {
    // Width over height is 0.75 for 1200 by 1600, 0.5625 for 1080 by 1920 and 0.45 for 1080 by
    // 2400. The middle shape is neither a pad nor narrow.
    EXPECT_TRUE(Utils::IsPad(1200, 1600));
    EXPECT_FALSE(Utils::IsPad(1080, 1920));
    EXPECT_TRUE(Utils::IsNarrowScreen(1080, 2400));
    EXPECT_FALSE(Utils::IsNarrowScreen(1080, 1920));
    EXPECT_TRUE(Utils::IsChinese("ChineseSimplified"));
    EXPECT_FALSE(Utils::IsChinese("English"));
    // Language names are brought down to a column of the table: a Chinese variant to Chinese, and
    // a language without a column, such as French, to English.
    EXPECT_EQ(GPLocalizeMgr::TableLanguage("ChineseTraditional"), "Chinese");
    EXPECT_EQ(GPLocalizeMgr::TableLanguage("French"), "English");
    EXPECT_EQ(Utils::Fill("再完成 {0} 张", "2"), "再完成 2 张");
}

// Every text id the game's code names has a text in both languages in the shipped table.
TEST(ShippedTexts, EveryIdInTheCodeHasAChineseAndAnEnglishText) {
    const fs::path root = fs::path(SPARVO_ASSETS_DIR).parent_path();
    std::ifstream file(fs::path(SPARVO_ASSETS_DIR) / "MultiLanguage.txt");
    const std::string table((std::istreambuf_iterator<char>(file)), {});
    const LocalizedTable::Texts chinese = Read(table, "Chinese");
    const LocalizedTable::Texts english = Read(table, "English");
    // Matches a literal that is a whole id. The last character may not be an underscore, so a
    // prefix that code joins with an action, such as "ID_", is not taken for an id.
    const std::regex id("\"(ID_[A-Z0-9_]*[A-Z0-9])\"");
    std::set<std::string> used;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream source(entry.path());
        const std::string code((std::istreambuf_iterator<char>(source)), {});
        for (auto it = std::sregex_iterator(code.begin(), code.end(), id);
             it != std::sregex_iterator(); ++it)
            used.insert((*it)[1]);
    }
    // Ids put together from parts ("ID_" + action).
    for (const char* action : {"DELETE", "RESTART"})
        for (const char* form : {"ID_%s", "ID_%s_WORK", "ID_CANNOT_RESTORE_%s", "ID_CONFIRM_%s"}) {
            char name[64];
            std::snprintf(name, sizeof name, form, action);
            used.insert(name);
        }
    // Without this, a pattern that matched nothing would leave the loop below little to check. The
    // two actions and four forms give eight names at most, so the others must come from the scan.
    EXPECT_GT(used.size(), 20u);
    for (const std::string& name : used) {
        // A missing id fails just like an empty text. The contains check comes first because at
        // throws for an unknown id.
        EXPECT_FALSE(chinese.contains(name) ? chinese.at(name).empty() : true) << name;
        EXPECT_FALSE(english.contains(name) ? english.at(name).empty() : true) << name;
    }
}

// The string literals of a line of code that hold a Chinese character (U+4E00 to U+9FFF).
std::vector<std::string> ChineseLiterals(const std::string& line) {
    std::vector<std::string> literals;
    for (std::size_t open = line.find('"'); open != std::string::npos;) {
        // A backslash is stepped over together with the character after it, so an escaped quote
        // does not end the literal. A literal still open at the end of the line is dropped, and
        // the search goes on after the closing quote, so that one is not taken for the next
        // opening quote.
        std::size_t close = open + 1;
        while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
        if (close >= line.size()) break;
        const std::string literal = line.substr(open + 1, close - open - 1);
        // In UTF-8 the bytes E4 to E9 lead the characters U+4000 to U+9FFF, which takes in the
        // range above; continuation bytes end at BF and never match. The cast is needed where char
        // is signed, as such a byte would be negative there.
        if (std::any_of(literal.begin(), literal.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte >= 0xE4 && byte <= 0xE9;
            }))
            literals.push_back(literal);
        open = line.find('"', close + 1);
    }
    return literals;
}

// A text the player sees comes from the table: the game's sources hold no Chinese literal but the
// few that are names or values rather than texts shown.
TEST(ShippedTexts, TheGameShowsNoChineseLiteralOfItsOwn) {
    const fs::path src = fs::path(SPARVO_ASSETS_DIR).parent_path() / "src";
    // Compared with whole literals: one that holds such a text among other characters is still
    // reported.
    const std::set<std::string> notShown = {
        "测试覆盖安装2",
        "测试覆盖安装3",     // splash reasons sent to the analytics
        "未找到对应颜色点",  // the find tool's log line
        "未知",              // the advert network's answer for an unknown type
        "保存成功",
        "保存失败",  // the host's album answer, chosen by the system language
    };
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path relative = fs::relative(entry.path(), src);
        // The first part of the path below src: platform/ui/Text.h gives platform. A folder of
        // that name deeper down is still scanned.
        const std::string top = relative.begin()->string();
        if (top == "platform" || top == "demo") continue;  // the engine and its demo
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream source(entry.path());
        std::string line;
        for (int number = 1; std::getline(source, line); ++number) {
            // The scan goes line by line. A line that names Log:: is skipped whole, but the
            // further lines of a log call that runs on are not, and a quoted Chinese word in a
            // comment counts as a literal too.
            if (line.find("Log::") != std::string::npos) continue;
            for (const std::string& literal : ChineseLiterals(line))
                if (!notShown.contains(literal))
                    found.push_back(relative.string() + ":" + std::to_string(number) + " " +
                                    literal);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace sparvo
