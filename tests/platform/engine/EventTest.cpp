/*
 * Checks what an event does when its list of handlers changes under it: during a dispatch, in a
 * nested dispatch and after being copied. Handlers run in the order they subscribed, and the id
 * returned by Subscribe is what removes them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace sparvo {
namespace {

TEST(Events, HandlersMayUnsubscribeThemselvesAndOthersDuringADispatch) {
    Event<int> rewarded;
    std::vector<std::string> calls;
    int second = 0;
    // The lambda captures first by reference, since the id is known only after Subscribe returns;
    // by the time Invoke runs it is set.
    int first = rewarded.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        rewarded.Unsubscribe(first);
        rewarded.Unsubscribe(second);
        rewarded.Subscribe([&](int x) { calls.push_back("late " + std::to_string(x)); });
    });
    second = rewarded.Subscribe([&](int) { calls.push_back("second"); });
    rewarded.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });

    rewarded.Invoke(1);
    // A handler removed during the dispatch is skipped even though its turn had not come, and one
    // added during it waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(rewarded.HandlerCount(), 2u);
    calls.clear();
    rewarded.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "late 2"}));
    rewarded.Unsubscribe(12345);  // unknown ids are ignored
    rewarded.Clear();
    rewarded.Invoke(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Events, NestedDispatchSeesTheSameHandlers) {
    Event<> changed;
    int calls = 0;
    int id = changed.Subscribe([&] {
        // The count stops the recursion: the first call dispatches again, and the nested call only
        // raises it to 2.
        if (++calls == 1) changed.Invoke();
    });
    changed.Invoke();
    EXPECT_EQ(calls, 2);
    changed.Unsubscribe(id);
    changed.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Events, ACopyStartsWithTheHandlersAndThenKeepsItsOwn) {
    Event<int> original;
    std::vector<std::string> heard;
    original.Subscribe([&](int v) { heard.push_back("original " + std::to_string(v)); });
    Event<int> copy = original;
    copy.Subscribe([&](int v) { heard.push_back("copy " + std::to_string(v)); });
    // The copy took over the first handler, but its own later one is unknown to the original.
    original.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"original 1", "original 2", "copy 2"}));
}

}  // namespace
}  // namespace sparvo
