#pragma once

#include <string>

#include "catalog/ItemData.h"
#include "platform/codec/Json.h"

namespace sparvo {

// The analytics properties of a completed template: a "gameindex" "complete" event whose list
// holds the template's page (where it was opened from, its kind, newness, update date as
// YYYY-MM-DD and place in the list).
class CompletionEvent {
public:
    // `isTest` when the template is the one under test.
    static OrderedJson Properties(const ItemData& item, const std::string& menuSource, bool isTest);

private:
    static OrderedJson Page(const ItemData& item, const std::string& menuSource, bool isTest);
    // The stored date ("2026-12-23 01:05:00", "2026-12-23" or "12/23/2026") as "2026-12-23"; empty
    // when it is none of those.
    static std::string IsoDateOf(const std::string& storedDate);
};

}  // namespace sparvo
