#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/TemplateType.h"

namespace sparvo {

// One template of the catalog. Records are shared: the same record may sit in several lists,
// and a flag set on it is seen in all of them.
struct ItemData {
    std::string picName;
    TemplateType templateType = TemplateType::Free;
    int32_t index = 0;
    std::string thumbnailpath;
    std::string activeTime;
    bool isNew = false;
    bool isTomorrow = false;
    bool canShow = false;
    float process = 0;
    std::string templateVideo;

    bool operator==(const ItemData&) const = default;
};

using ItemDataPtr = std::shared_ptr<ItemData>;
using ItemList = std::vector<ItemDataPtr>;

// Lists hold a template when a record of the same picName is in them.
bool ContainsTemplate(const ItemList& list, std::string_view picName);
ItemDataPtr FindTemplate(const ItemList& list, std::string_view picName);

// Whether a picName can name files: not empty, no path separator, no "..", no NUL or control
// character, valid UTF-8, and short enough for its longest file name. Empty when it can; the
// reason when it cannot.
std::string PicNameProblem(std::string_view picName);

}  // namespace sparvo
