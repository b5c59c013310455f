/*
 * Feeds stored lists of works, written as JSON text, to WorksUI::ReadListText without any scene.
 * Record() and List() paste their arguments in as they are, so a test can place any value, even a
 * broken one, in a field. Two outcomes are told apart: a bad name costs only its own record and a
 * warning, while a bad number or too deep a nesting refuses the whole list with an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "menus/WorksUI.h"
#include "support/LogCapture.h"

namespace sparvo {
namespace {

// One stored record with the given picName (as JSON text) and type.
std::string Record(const std::string& picName, const std::string& templateType = "0") {
    // No quotes are added, so the caller passes them along for a string: "rose" has to arrive with
    // its quotes, while a nested array goes in bare.
    return R"({"picName":)" + picName + R"(,"templateType":)" + templateType +
           R"(,"index":1,"thumbnailpath":"t","activeTime":""})";
}

// The list is an object keyed by position, not an array: two records a and b give {"0":a,"1":b},
// and none give {}.
std::string List(const std::vector<std::string>& records) {
    std::string text = "{";
    for (size_t i = 0; i < records.size(); ++i) {
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + records[i];
    }
    return text + "}";
}

TEST(WorksLists, NamesThatCouldLeaveTheirFolderAreDroppedAndTheRestKept) {
    testing::LogCapture log;
    std::vector<std::string> records;
    for (const char* name : {R"("../../escaped")", R"("a/b")", R"("")", R"("a\u0001b")",
                             R"("rose")", R"("..")", R"("好看的花")"}) {
        records.push_back(Record(name));
    }
    std::string error;
    auto works = WorksUI::ReadListText(List(records), &error);
    ASSERT_TRUE(works) << error;
    ASSERT_EQ(works->size(), 2u);
    EXPECT_EQ((*works)[0]->picName, "rose");
    EXPECT_EQ((*works)[1]->picName, "好看的花");
    // Seven names go in and two stay, so five warnings are due; each names its record by its place
    // in the stored list.
    EXPECT_EQ(log.Count("is dropped", LogLevel::Warning), 5);
    EXPECT_EQ(log.Count("works[0]", LogLevel::Warning), 1);
}

TEST(WorksLists, DeepNestingAndNumbersPastAnIntAreRefused) {
    // Without a limit, a parser that calls itself for each bracket could run out of stack here.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // 4294967297 is 2^32 + 1; cut to 32 bits it would become 1 and pass for a real type. It is
    // refused as a number and as a string alike.
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {List({Record(deep)}), "deeper than 64 levels"},
        {List({Record(R"("rose")", deep)}), "deeper than 64 levels"},
        {List({Record(R"("rose")", "4294967297")}),
         "works[0].templateType: \"4294967297\" is not a whole number"},
        {List({Record(R"("rose")", R"("4294967297")")}),
         "works[0].templateType: \"4294967297\" is not a whole number"},
    };
    for (const auto& [text, expected] : cases) {
        // The deep texts run to more than 120000 characters, so the trace shows just their
        // beginning.
        SCOPED_TRACE(text.substr(0, 100));
        std::string error;
        EXPECT_FALSE(WorksUI::ReadListText(text, &error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sparvo
