/*
 * Builds the JSON properties of a completed picture in two layers, fixed fields on the outside and
 * one page made from the item as the only element of a list, with the item's stored date brought
 * to one form on the way.
 */
#include "board/painting/CompletionEvent.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/host/Clock.h"

namespace sparvo {

OrderedJson CompletionEvent::Properties(const ItemData& item, const std::string& menuSource,
                                        bool isTest) {
    OrderedJson properties = OrderedJson::object();
    properties["event"] = "gameindex";
    properties["content"] = "content";
    properties["action"] = "complete";
    properties["value"] = 1;
    properties["list"] = OrderedJson::array({Page(item, menuSource, isTest)});
    return properties;
}

OrderedJson CompletionEvent::Page(const ItemData& item, const std::string& menuSource,
                                  bool isTest) {
    OrderedJson page = OrderedJson::object();
    page["source"] = menuSource;
    // Two kinds are reported: every template type other than Reward goes out as "free".
    page["module_type"] = item.templateType == TemplateType::Reward ? "reward" : "free";
    page["id"] = item.picName;
    // The flags go out as the strings "1" and "-1", not as JSON booleans.
    page["is_new"] = item.isNew ? "1" : "-1";
    const std::string updateTime = IsoDateOf(item.activeTime);
    Log::Info("update_time : ", updateTime);
    page["update_time"] = updateTime;
    page["is_test"] = isTest ? "1" : "-1";
    page["pos"] = item.index;
    return page;
}

std::string CompletionEvent::IsoDateOf(const std::string& storedDate) {
    // The month-day-year form is tried only after the general parse fails. A date neither can read
    // gives an empty string, and the page then still carries "update_time", only empty.
    if (auto date = Clock::Parse(storedDate)) return Clock::FormatIsoDate(*date);
    if (auto date = Clock::ParseMonthDayYear(storedDate)) return Clock::FormatIsoDate(*date);
    return {};
}

}  // namespace sparvo
