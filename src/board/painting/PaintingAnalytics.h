#pragma once

#include <string>

#include "catalog/ItemData.h"
#include "platform/codec/Json.h"

namespace sparvo {

// What the painting screen reports to the analytics.
class PaintingAnalytics {
public:
    virtual ~PaintingAnalytics() = default;

    // "First_start_editor", "UpLoadStartEditor", "UpLoadBackMenu" with the template.
    virtual void TemplateEvent(const std::string& /*event*/, const ItemData& /*item*/) {}
    virtual void OpenTemplate() {}
    virtual void AppExit(const std::string& /*exitText*/) {}
    virtual void Complete(OrderedJson& /*properties*/) {}
};

}  // namespace sparvo
