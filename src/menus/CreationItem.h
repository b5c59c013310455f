#pragma once

#include <optional>

#include "creation/CreationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {

class CreationListManager;

// One cell of the creation grid: the "create" cell, or a creation's thumbnail.
class CreationItem : public Behaviour<CreationItem> {
public:
    Ref<GameObject> creatType;  // the look of the "create" cell
    Ref<GameObject> showType;   // the look of a creation cell
    bool isCreatButton = false;
    Ref<RawImage> thumbnail;
    Ref<Text> label;
    Ref<Button> button;
    std::optional<CreationItemData> itemData;
    Ref<CreationListManager> manager;

    void Start() override;
    void SetItem(const std::optional<CreationItemData>& data, bool isCreat);
    void OnClickButton();
    void RemapReferences(const CloneMap& map) override;

private:
    bool listening_ = false;
};

// One row of the creation grid: its two cells, left then right.
class CreationListItem : public Behaviour<CreationListItem> {
public:
    std::vector<Ref<CreationItem>> creationItems;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
