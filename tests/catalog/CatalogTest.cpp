/*
 * Covers the picture catalog from its stored files and downloaded documents to the list that ships
 * with the game. Records are written and read back field for field, and broken input must fail
 * with a message that names the place while lists already loaded stay as they were. The group
 * tests feed fixed draws into the choice of a test group and check that a stored choice wins over
 * a new policy. Further tests refuse deep nesting, numbers out of range and unsuitable picture
 * names. The last one opens every shipped picture through the same reader as the painting screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/SequinDocument.h"
#include "platform/codec/Color32.h"

#include "catalog/ItemDatabase.h"
#include "catalog/JsonHelper.h"
#include "catalog/JsonUtil.h"
#include "catalog/SplashDownload.h"
#include "catalog/TemplateDocuments.h"
#include "catalog/UserGroupReport.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::TempFolder;

// Everything but the name, type and video is fixed, so a difference found after a round trip comes
// from the reading or writing and not from the fixture.
ItemDataPtr Item(const std::string& name, TemplateType type = TemplateType::Free,
                 std::string video = "") {
    auto item = std::make_shared<ItemData>();
    item->picName = name;
    item->templateType = type;
    item->index = 7;
    item->thumbnailpath = "Gary/" + name;
    item->activeTime = "12/23/2026";
    item->templateVideo = std::move(video);
    return item;
}

// The name is pasted in as raw JSON, so a caller can pass escapes. Extra text goes before the
// closing brace and must bring its own leading comma. The type is written as a text and the index
// as a number, since the reader takes both forms.
std::string TemplateObject(const std::string& name, const std::string& extra = "") {
    return R"({"picName":")" + name +
           R"(","templateType":"1","index":3,"thumbnailpath":"t","activeTime":"12/24/2026")" +
           extra + "}";
}

TEST(CatalogFiles, TheDatabaseKeepsItsListAsAnEscapedStringAndReadsBackFieldForField) {
    TempFolder folder;
    ItemDatabase db;
    db.buildinItems = {Item("rose", TemplateType::Reward), Item("tulip", TemplateType::Free, "1")};
    // Values other than the defaults, so the comparison below would notice if either field were
    // lost in the file.
    db.buildinItems[0]->isNew = true;
    db.buildinItems[1]->process = 0.5f;
    ASSERT_TRUE(db.Save(folder / ".db"));
    const std::string text = *Files::ReadText(folder / ".db");
    // The value of BuildIn is itself JSON text inside a string, which is why its quotes appear
    // escaped in the file.
    EXPECT_TRUE(text.starts_with(R"({"BuildIn":"{\"Items\":[{\"picName\":\"rose\",)")) << text;
    EXPECT_NE(
        text.find(
            R"(\"templateType\":1,\"index\":7,\"thumbnailpath\":\"Gary/rose\",\"activeTime\":\"12/23/2026\",)"
            R"(\"isNew\":true,\"isTomorrow\":false,\"canShow\":false,\"process\":0.0,\"templateVideo\":\"\"})"),
        std::string::npos);

    ItemDatabase back;
    ASSERT_TRUE(back.Load(folder / ".db"));
    ASSERT_EQ(back.buildinItems.size(), 2u);
    EXPECT_EQ(*back.buildinItems[0], *db.buildinItems[0]);
    EXPECT_EQ(*back.buildinItems[1], *db.buildinItems[1]);

    db.randomItems_has = {Item("pool1")};
    // The pool has its own file and its own pair of calls; loading it leaves the built-in list in
    // place, as the size check at the end shows.
    ASSERT_TRUE(db.Save_1(folder / "randomItems_has.txt"));
    ASSERT_TRUE(back.Load_1(folder / "randomItems_has.txt"));
    EXPECT_EQ(back.randomItems_has[0]->picName, "pool1");

    // A reader that finds an object instead of the text fails, and the list is kept.
    Files::WriteAtomic(folder / ".db", std::string(R"({"BuildIn":{"Items":[]}})"));
    std::string error;
    EXPECT_FALSE(back.Load(folder / ".db", &error));
    EXPECT_NE(error.find("BuildIn"), std::string::npos);
    // Two records are still there from the earlier load: a failed load must not empty or half fill
    // the list.
    EXPECT_EQ(back.buildinItems.size(), 2u);
}

TEST(CatalogFiles, RecordsAreSharedAndComparedByName) {
    ItemDatabase db;
    auto rose = Item("rose");
    db.recommendItems.push_back(rose);
    db.newItems.push_back(rose);
    db.buildinItems.push_back(rose);
    // The three lists hold the same shared record, so a flag set through one is seen through the
    // others.
    db.newItems[0]->isNew = true;
    EXPECT_TRUE(db.buildinItems[0]->isNew);
    EXPECT_TRUE(ContainsTemplate(db.buildinItems, "rose"));
    // Another record of the same name also counts as contained, because names are compared and not
    // pointers. Case matters, as the next check shows.
    EXPECT_TRUE(ContainsTemplate(db.buildinItems, Item("rose")->picName));
    EXPECT_FALSE(ContainsTemplate(db.buildinItems, "Rose"));
}

TEST(CatalogJson, HelperAndTypedReading) {
    const ItemList list = {Item("a"), Item("b")};
    auto back = JsonHelper::FromJson(JsonHelper::ToJson(list, true));
    ASSERT_TRUE(back);
    EXPECT_EQ(*(*back)[1], *list[1]);
    EXPECT_NE(JsonHelper::ToJson(list, true).find('\n'), std::string::npos);
    // The key is "Items" here, while the sections of a downloaded document use "Item"; the two
    // forms are not interchangeable.
    EXPECT_FALSE(JsonHelper::FromJson(R"({"Item":[]})"));

    EXPECT_EQ(JsonUtil::fromJson<Vector2>(R"({"x":1.5,"y":-2})"), Vector2(1.5f, -2));
    EXPECT_FALSE(JsonUtil::fromJson<Vector2>("null"));
    EXPECT_EQ(JsonUtil::fromJson<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(JsonUtil::fromJson<Vector2>("{oops"));
}

TEST(CatalogJson, StoredListsRefuseDeepNestingAndNumbersPastAnInt) {
    // Balanced brackets, so the text is well formed and only its depth of 60000 can be refused. A
    // recursive reader without a limit could run out of stack on it.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    const std::string record =
        R"({"picName":"a","templateType":TYPE,"index":INDEX,"thumbnailpath":"","activeTime":""})";
    // Puts raw JSON in place of the two markers, so a case can supply a number, a quoted text or
    // the nested arrays. The search is case-sensitive and passes over the lowercase "index" key.
    auto list = [&](const std::string& type, const std::string& index) {
        std::string r = record;
        r.replace(r.find("TYPE"), 4, type);
        r.replace(r.find("INDEX"), 5, index);
        return R"({"Items":[)" + r + "]}";
    };
    // 4294967297 is 2^32 + 1 and would become the valid type 1 if cut to 32 bits. -2147483649 is
    // one below the smallest int, and is given as a text to show that both forms share the check.
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {list("0", deep), "deeper than 64 levels"},
        {list(deep, "0"), "deeper than 64 levels"},
        {list("4294967297", "0"), "Items[0].templateType: \"4294967297\" is not a whole number"},
        {list("0", "\"-2147483649\""), "Items[0].index: \"-2147483649\" is not a whole number"},
    };
    TempFolder folder;
    for (const auto& [text, expected] : cases) {
        // The deep cases run to about 120000 characters, so the trace shows only their beginning.
        SCOPED_TRACE(text.substr(0, 120));
        std::string error;
        EXPECT_FALSE(JsonHelper::FromJson(text, &error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // The database file holds the same list as a text.
        Files::WriteAtomic(folder / ".db", JsonText::Write(Json{{"BuildIn", text}}));
        ItemDatabase db;
        db.buildinItems = {Item("kept")};
        EXPECT_FALSE(db.Load(folder / ".db", &error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(db.buildinItems.size(), 1u);
    }
    std::string error;
    // Here the nesting stands in the outer document itself, so the first parse must refuse it.
    EXPECT_FALSE(TemplateDocuments::ReadDatabaseText(R"({"BuildIn":)" + deep + "}", &error));
    EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
    EXPECT_FALSE(JsonUtil::fromJson<std::vector<int>>(deep));
    EXPECT_FALSE(JsonUtil::fromJson<Vector2>(R"({"x":)" + deep + R"(,"y":0})"));
}

TEST(CatalogJson, TypedReadingRefusesNumbersPastTheIntegersRange) {
    // The fraction is dropped before the range is checked: -2147483648.5 becomes the smallest int
    // and 2147483647.9 the largest, and both still fit.
    EXPECT_EQ(JsonUtil::fromJson<int>("-2147483648.5"), -2147483648);
    EXPECT_EQ(JsonUtil::fromJson<std::vector<int>>("[2147483647.9, 1e2]"),
              (std::vector<int>{2147483647, 100}));
    // One past either end of the range, then two values far beyond it. A single bad element also
    // refuses the whole vector.
    for (const char* text : {"2147483648", "-2147483649.0", "1e39", "888888888888888888888"}) {
        EXPECT_FALSE(JsonUtil::fromJson<int>(text)) << text;
        EXPECT_FALSE(JsonUtil::fromJson<std::vector<int>>(std::string("[1,") + text + "]")) << text;
    }
    // The limit follows the element type: 256.5 loses its fraction and 256 is still past the 255
    // of a uint8_t, even two levels down.
    EXPECT_FALSE(JsonUtil::fromJson<std::vector<std::vector<uint8_t>>>("[[1],[256.5]]"));
    EXPECT_EQ(JsonUtil::fromJson<std::vector<float>>("[1e39]")->size(), 1u);  // no integer read
}

class Groups : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Use(&prefs); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    // GroupA has one picture and GroupB two, so the size of a parsed list, or its first name,
    // tells which group was taken. The policy is pasted in as raw JSON.
    static Json ListDocument(const std::string& policy) {
        return *JsonText::Parse(
            R"({"Test":{"Policy":)" + policy + R"(,"GroupA":[)" + TemplateObject("a1") +
            R"(],"GroupB":[)" + TemplateObject("b1") + "," + TemplateObject("b2") +
            R"(]},"Special":{"Item":[]},"Recommend":{"Item":[]},"Misc":{"Item":[]}})");
    }
    PreferenceStore prefs{":memory:"};
    // Declared after prefs and therefore destroyed before it, so objects in the world do not
    // outlive the store.
    HeadlessWorld w;
};

TEST_F(Groups, TheDrawAtItsEdges) {
    const std::vector<TemplateDocuments::Group> halves = {{"GroupA", 50}, {"GroupB", 50}};
    // A group is taken when the running sum of percents reaches the draw. 50 is still within
    // GroupA's 50; 51 passes it and falls within the sum of 100, so GroupB is taken.
    for (auto [draw, group] : std::vector<std::tuple<int, std::string>>{
             {0, "GroupA"}, {50, "GroupA"}, {51, "GroupB"}, {100, "GroupB"}}) {
        EXPECT_EQ(TemplateDocuments::GroupForDraw(halves, draw), group) << draw;
    }
    const std::vector<TemplateDocuments::Group> short_ = {{"X", 30}, {"Y", 30}};
    EXPECT_EQ(TemplateDocuments::GroupForDraw(short_, 0), "X");
    EXPECT_EQ(TemplateDocuments::GroupForDraw(short_, 31), "Y");
    // The sums are 30 and 60, so a draw of 61 passes both and falls back to GroupA, although the
    // policy does not name it.
    EXPECT_EQ(TemplateDocuments::GroupForDraw(short_, 61), "GroupA");
    EXPECT_EQ(TemplateDocuments::GroupForDraw({{"", 100}}, 5), "GroupA");
    // Percents whose sum passes an int: the running sum neither wraps nor reaches a later group.
    const std::vector<TemplateDocuments::Group> huge = {
        {"X", INT32_MAX}, {"Y", INT32_MAX}, {"Z", 100}};
    for (int draw : {0, 50, 100}) EXPECT_EQ(TemplateDocuments::GroupForDraw(huge, draw), "X");
    std::string error;
    auto policy = TemplateDocuments::ParsePolicy(
        *JsonText::Parse(
            R"({"Test":{"Policy":[{"name":"GroupB","percent":2147483647},{"name":"GroupC","percent":1}]}})"),
        &error);
    ASSERT_TRUE(policy) << error;
    // GroupB's percent is the largest int and is accepted as it stands; adding GroupC's 1 must not
    // turn the sum negative and lose the match.
    EXPECT_EQ(TemplateDocuments::GroupForDraw(*policy, 100), "GroupB");
}

TEST_F(Groups, AStoredGroupIsNeverDrawnAgain) {
    auto& loader = w.Spawn<SplashDownload>("SplashDownload");
    struct Analytics : UserGroupReport {
        std::vector<std::string> reported;
        void ReportUserGroup(const std::string& g) override { reported.push_back(g); }
    } analytics;
    w->Provide<UserGroupReport>(analytics);
    const std::vector<std::string>& reported = analytics.reported;
    // Replaces the random draw with a fixed one. 51 is just past GroupA's 50, so GroupB is chosen;
    // its percent is given as a text and counts the same as a number.
    loader.groupDraw = [] { return 51; };
    auto first = loader.ParseData(
        ListDocument(R"([{"name":"GroupA","percent":50},{"name":"GroupB","percent":"50"}])"),
        "Test");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 2u);
    EXPECT_EQ(prefs.GetString("GroupName"), "GroupB");
    // A new draw of 0 under a policy that names GroupA alone would pick GroupA. Getting "b1" shows
    // that the stored name is used instead.
    loader.groupDraw = [] { return 0; };
    auto again = loader.ParseTestData(ListDocument(R"([{"name":"GroupA","percent":100}])"));
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[0]->picName, "b1");
    // The report goes out with the draw and not with the later use of the stored group, whereas
    // the log line below appears on both occasions.
    EXPECT_EQ(reported, (std::vector<std::string>{"GroupB"}));
    EXPECT_EQ(w.log().Count("------GroupName-----GroupB"), 2);
}

TEST_F(Groups, WeightsBelowAHundredFallToGroupA) {
    auto& loader = w.Spawn<SplashDownload>("SplashDownload");
    // 90 is past the only weight of 40, so no group of the policy is reached and GroupA is used
    // from the document.
    loader.groupDraw = [] { return 90; };
    auto list = loader.ParseTestData(ListDocument(R"([{"name":"GroupB","percent":40}])"));
    ASSERT_TRUE(list);
    EXPECT_EQ(prefs.GetString("GroupName"), "GroupA");
    EXPECT_EQ((*list)[0]->picName, "a1");
}

TEST(CatalogDocuments, UnusableDocumentsSayWhatIsMissingAndWhere) {
    const std::string good = TemplateObject("ok");
    // Each case gives a document, the section to read and a part of the message. The message
    // carries the path to the fault: Item[1] is the second record, reached after a sound first
    // one. A fractional index such as 1.5 is refused here, not cut to a whole number.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"[1]", "Recommend", "not a JSON object"},
        {R"({"Misc":{"Item":[]}})", "Recommend", "the section \"Recommend\" is missing"},
        {R"({"Recommend":{}})", "Recommend", "Recommend: the key \"Item\" is missing"},
        {R"({"Recommend":{"Item":{}}})", "Recommend", "Recommend.Item is not an array"},
        {R"({"Recommend":{"Item":[)" + good +
             R"(,{"picName":"x","templateType":0,"index":1,"thumbnailpath":""}]}})",
         "Recommend", "Recommend.Item[1]: the key \"activeTime\" is missing"},
        {R"({"Special":{"Item":[)" +
             TemplateObject("x").replace(TemplateObject("x").find("\"1\""), 3, "\"one\"") + "]}}",
         "Special", "Special.Item[0].templateType: \"one\" is not a whole number"},
        {R"({"Template":{"Item":[{"picName":"x","templateType":0,"index":1.5,"thumbnailpath":"","activeTime":""}]}})",
         "Template", "Template.Item[0].index"},
        // Whole numbers past int32_t, as numbers and as texts alike.
        {R"({"Special":{"Item":[{"picName":"x","templateType":4294967297,"index":1,"thumbnailpath":"","activeTime":""}]}})",
         "Special", "Special.Item[0].templateType: \"4294967297\" is not a whole number"},
        {R"({"Special":{"Item":[{"picName":"x","templateType":"4294967297","index":1,"thumbnailpath":"","activeTime":""}]}})",
         "Special", "Special.Item[0].templateType: \"4294967297\" is not a whole number"},
        {R"({"Misc":{"Item":[{"picName":"x","templateType":0,"index":-2147483649,"thumbnailpath":"","activeTime":""}]}})",
         "Misc", "Misc.Item[0].index: \"-2147483649\" is not a whole number"},
    };
    for (const auto& [text, section, expected] : cases) {
        std::string error;
        EXPECT_FALSE(TemplateDocuments::ParseSection(*JsonText::Parse(text), section, &error))
            << text;
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    }
    std::string error;
    // The policy names a group for which the document has no array, so the policy alone is not
    // enough to read a list.
    const Json noGroup = *JsonText::Parse(R"({"Test":{"Policy":[{"name":"G","percent":100}]}})");
    EXPECT_FALSE(TemplateDocuments::ParseGroup(noGroup, "G", &error));
    EXPECT_NE(error.find("the group array \"G\" is missing"), std::string::npos);
    EXPECT_FALSE(TemplateDocuments::ParsePolicy(*JsonText::Parse(R"({"Test":{}})"), &error));
    EXPECT_NE(error.find("\"Policy\" is missing"), std::string::npos);
    // 4294967396 is 2^32 + 100 and would pass as a plausible 100 percent if it were cut to 32
    // bits.
    EXPECT_FALSE(TemplateDocuments::ParsePolicy(
        *JsonText::Parse(R"({"Test":{"Policy":[{"name":"G","percent":4294967396}]}})"), &error));
    EXPECT_NE(error.find("Test.Policy[0].percent"), std::string::npos) << error;
}

TEST(CatalogDocuments, TheBuiltInListRefusesDeepNesting) {
    TempFolder folder;
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    Files::WriteAtomic(folder / "data",
                       R"({"Item":[{"picName":)" + deep +
                           R"(,"templateType":0,"index":0,"thumbnailpath":"","activeTime":""}]})");
    // Resources rooted in the temporary folder make the reader find the file written above in
    // place of the shipped list.
    const Resources shipped(folder.path());
    std::string error;
    EXPECT_FALSE(SplashDownload::ReadBuiltInList(&shipped, &error));
    EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
}

TEST(CatalogDocuments, NamesThatCouldLeaveTheirFolderAreRefusedAndTheRestKept) {
    // Created before the parsing so that it catches the warnings counted at the end.
    testing::LogCapture log;
    std::string items;
    for (const char* name :
         {"../../etc/passwd", "a/b", "", "a\\\\b", "a\\u0000b", "fine_one", "..", "好看的花"}) {
        if (!items.empty()) items += ",";
        items += TemplateObject(name, R"(,"templateVideo":"1")");
    }
    std::vector<std::string> refused;
    auto list = TemplateDocuments::ParseSection(*JsonText::Parse(R"({"Item":[)" + items + "]}"), "",
                                                nullptr, &refused);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->picName, "fine_one");
    EXPECT_EQ((*list)[0]->templateVideo, "1");
    EXPECT_EQ((*list)[1]->picName, "好看的花");
    // Eight names go in and two are kept. The six others are handed back to the caller and logged
    // with a warning apiece, while the parse as a whole succeeds.
    EXPECT_EQ(refused.size(), 6u);
    EXPECT_EQ(log.Count("is refused", LogLevel::Warning), 6);
    // Length is a reason for refusal too: 201 plain letters are too many.
    EXPECT_FALSE(PicNameProblem(std::string(201, 'a')).empty());
}

TEST(CatalogDocuments, TheBuiltInListShipsWithTheGame) {
    HeadlessWorld w;
    Resources resources(SPARVO_ASSETS_DIR);
    auto& loader = w.Spawn<SplashDownload>("SplashDownload");
    // The loader gets a pointer to the shipped assets, so resources must live as long as the
    // loader uses it.
    loader.resources = &resources;
    auto list = loader.LoadResourceItems();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->empty());
    for (const ItemDataPtr& item : *list) {
        // Every shipped picture reads as the painting screen reads it, with a thumbnail beside it.
        auto text = resources.LoadText("SVG/" + item->picName);
        ASSERT_TRUE(text) << item->picName;
        std::string error;
        auto doc = SequinDocument::Read(*text, SequinDocumentReader::PaintingScreen, &error);
        ASSERT_TRUE(doc) << item->picName << ": " << error;
        EXPECT_GE(doc->sequins.size(), 800u) << item->picName;
        EXPECT_LE(doc->sequins.size(), 6000u) << item->picName;
        std::set<uint32_t> colors;
        // Colors are compared after conversion to 32 bits, so two that differ only in their float
        // values count as one.
        for (const auto& s : doc->sequins) colors.insert(Color32::From(s.color).Packed());
        // Look-alike colors are merged when pictures are built: fox keeps four.
        EXPECT_GE(colors.size(), 4u) << item->picName;
        EXPECT_LE(colors.size(), 25u) << item->picName;
        EXPECT_TRUE(resources.LoadPicture(item->thumbnailpath)) << item->thumbnailpath;
    }
}

}  // namespace
}  // namespace sparvo
