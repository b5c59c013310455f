#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalog/ItemDatabase.h"
#include "platform/codec/Json.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

class Resources;

// The start-up loader's reading of the template documents: the lists, the A/B test group and the
// built-in list.
class SplashDownload : public QoSingleMono<SplashDownload> {
public:
    ItemDatabase remoteItems, lastItems, remoteItems_all, remoteItems_has;
    const Resources* resources = nullptr;

    // The draw of the A/B group, 0 to 100; the game's random draw unless set.
    std::function<int()> groupDraw;

    std::optional<ItemList> ParseItemsData(const Json& list, std::string* error = nullptr) const;
    std::optional<ItemList> ParseData(const Json& document, const std::string& section,
                                      std::string* error = nullptr) const;
    // The player's A/B group (drawn once and kept as "GroupName") and its test templates.
    std::optional<ItemList> ParseTestData(const Json& document, std::string* error = nullptr) const;
    // The built-in list "data".
    std::optional<ItemList> LoadResourceItems(std::string* error = nullptr) const;
    static std::optional<ItemList> ReadBuiltInList(const Resources* shipped,
                                                   std::string* error = nullptr);
};

}  // namespace sparvo
