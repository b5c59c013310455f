/*
 * Checks the JSON event built for a completed picture: its exact text and key order for one fully
 * filled item, then the values that vary with the item. Properties takes the item, the source and
 * the test flag, so no scene or store is needed.
 */
#include "board/painting/CompletionEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace sparvo::testing {
namespace {

TEST(CompletionEvent, ListsTheCompletedTemplatesPage) {
    ItemData item;
    item.picName = "rose";
    item.templateType = TemplateType::Reward;
    item.isNew = true;
    item.index = 7;
    item.activeTime = "12/23/2026";
    EXPECT_EQ(CompletionEvent::Properties(item, "daily", true).dump(),
              R"({"event":"gameindex","content":"content","action":"complete","value":1,)"
              R"("list":[{"source":"daily","module_type":"reward","id":"rose","is_new":"1",)"
              R"("update_time":"2026-12-23","is_test":"1","pos":7}]})");

    struct Case {
        const char* stored;
        const char* iso;
    };
    // Back to the defaults, which must read as "free" and "-1" below.
    item = ItemData{};
    // A time of day is cut off, an ISO date passes unchanged, and text that is no date gives an
    // empty update_time instead of a failure.
    for (const Case& c : {Case{"2026-12-23 01:05:00", "2026-12-23"},
                          Case{"2026-12-23", "2026-12-23"}, Case{"someday", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.stored);
        item.activeTime = c.stored;
        const OrderedJson page = CompletionEvent::Properties(item, "", false)["list"][0];
        EXPECT_EQ(page["update_time"], c.iso);
        EXPECT_EQ(page["module_type"], "free");
        EXPECT_EQ(page["is_new"], "-1");
        EXPECT_EQ(page["is_test"], "-1");
    }
}

}  // namespace
}  // namespace sparvo::testing
