#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

namespace sparvo {

class GameObject;
class ListView;

// A vertical list of many rows that makes only the rows on screen. Rows come from named row
// templates (inactive objects it copies); the factory is asked for the row at an index and
// answers with NewListItem(templateName), filled in. Rows that scroll out go back to a pool per
// template and are handed out again. The count may change; the rows on screen can be refreshed.
class ListView : public Behaviour<ListView> {
public:
    using RowFactory = std::function<GameObject*(ListView& list, int index)>;

    Ref<ScrollRect> scrollRect;
    float spacing = 0;
    float paddingTop = 0;

    void AddTemplate(const std::string& name, GameObject& templateObject);
    void Init(int count, RowFactory factory);
    // A row from this template: a pooled one if there is one, else a new copy.
    GameObject* NewListItem(const std::string& templateName);

    int count() const { return count_; }
    void SetListItemCount(int count, bool resetPosition = true);
    // Asks again for every row on screen.
    void RefreshAllShownItems();
    // Scrolls so that the row at this index is at the top.
    void MovePanelToItemIndex(int index, float offset = 0);
    // The rows now on screen, by index.
    const std::map<int, GameObject*>& shownItems() const { return shown_; }
    int rowsMade() const { return rowsMade_; }

    void LateUpdate() override;

private:
    struct Template {
        Ref<GameObject> object;
        float height = 100;
    };
    void Layout(bool refreshAll);
    float RowHeightOf(GameObject& row) const;
    float TopOf(int index) const;
    void Recycle(int index);
    RectTransform* Content() const;

    std::map<std::string, Template> templates_;
    std::map<std::string, std::vector<GameObject*>> pool_;
    std::map<const GameObject*, std::string> templateOf_;
    std::map<int, GameObject*> shown_;
    std::vector<float> heights_;  // per index, learned from the rows made
    RowFactory factory_;
    int count_ = 0;
    int rowsMade_ = 0;
    bool initialised_ = false;
};

}  // namespace sparvo
