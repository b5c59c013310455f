/*
 * Shows a long list with row objects only for the indexes the viewport covers. Each layout finds
 * that range from the scroll position and the known heights, pools the rows that left it, asks the
 * factory for those that entered and stacks them downwards. Nothing is laid out before Init, and
 * the factory must take its rows from NewListItem, which records the template whose pool a row
 * returns to. Heights start as a guess and are corrected as rows are made.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace sparvo {

RectTransform* ListView::Content() const {
    ScrollRect* s = scrollRect.Get();
    return s ? s->content.Get() : nullptr;
}

void ListView::AddTemplate(const std::string& name, GameObject& templateObject) {
    templateObject.SetActive(false);
    Template t{Ref<GameObject>(templateObject), 100};
    if (auto* rt = templateObject.GetComponent<RectTransform>()) t.height = rt->sizeDelta.y;
    templates_[name] = t;
}

void ListView::Init(int count, RowFactory factory) {
    factory_ = std::move(factory);
    // Set before the count, because Layout does nothing until it is true.
    initialised_ = true;
    SetListItemCount(count, true);
}

GameObject* ListView::NewListItem(const std::string& templateName) {
    auto& pool = pool_[templateName];
    if (!pool.empty()) {
        // A pooled row still holds what the factory last put in it, so the factory has to fill in
        // everything that varies.
        GameObject* row = pool.back();
        pool.pop_back();
        row->SetActive(true);
        return row;
    }
    auto it = templates_.find(templateName);
    RectTransform* content = Content();
    if (it == templates_.end() || !it->second.object || !content) {
        Log::Warning("the list has no row template \"", templateName, "\"");
        return nullptr;
    }
    GameObject& row = world().Instantiate(*it->second.object, &content->transform());
    row.SetName(templateName);
    row.SetActive(true);
    templateOf_[&row] = templateName;
    ++rowsMade_;
    return &row;
}

float ListView::RowHeightOf(GameObject& row) const {
    const RectTransform* rt = row.GetComponent<RectTransform>();
    return rt ? rt->sizeDelta.y : 100;
}

// Adds up what lies before the index: with padding 10, rows of 50 and spacing 5, row 2 starts at
// 10 + 55 + 55 = 120.
float ListView::TopOf(int index) const {
    float top = paddingTop;
    for (int i = 0; i < index && i < static_cast<int>(heights_.size()); ++i)
        top += heights_[static_cast<size_t>(i)] + spacing;
    return top;
}

void ListView::Recycle(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    GameObject* row = it->second;
    shown_.erase(it);
    row->SetActive(false);
    pool_[templateOf_[row]].push_back(row);
}

void ListView::SetListItemCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    const float guess = templates_.empty() ? 100 : templates_.begin()->second.height;
    // Indexes that remain keep their learned heights; new ones get the height of the first
    // template by name.
    heights_.resize(static_cast<size_t>(count_), guess);
    for (auto it = shown_.begin(); it != shown_.end();) {
        // The iterator moves on first, because Recycle erases this entry from shown_ and would
        // leave it invalid.
        const int index = (it++)->first;
        if (index >= count_) Recycle(index);
    }
    if (resetPosition) MovePanelToItemIndex(0);
    Layout(true);
}

void ListView::RefreshAllShownItems() {
    Layout(true);
}

void ListView::MovePanelToItemIndex(int index, float offset) {
    RectTransform* content = Content();
    if (!content) return;
    if (ScrollRect* s = scrollRect.Get()) s->StopMovement();
    const float range = scrollRect ? scrollRect->ScrollRange().y : 0;
    // The scroll range limits the move, so a row near the end may come to rest below the top of
    // the viewport.
    content->anchoredPosition.y =
        std::clamp(TopOf(std::clamp(index, 0, std::max(0, count_))) + offset, 0.0f, range);
    Layout(false);
}

void ListView::Layout(bool refreshAll) {
    RectTransform* content = Content();
    ScrollRect* scroll = scrollRect.Get();
    if (!initialised_ || !content || !scroll) return;
    const RectTransform* view = scroll->viewport
                                    ? scroll->viewport.Get()
                                    : scroll->gameObject().GetComponent<RectTransform>();
    const float viewHeight = view ? view->size().y : 0;
    const float scrolled = content->anchoredPosition.y;

    // Which rows the viewport shows now.
    int first = 0;
    float top = paddingTop;
    // Passes the rows that end above the viewport. With rows of 100, no padding or spacing and a
    // scroll of 250, rows 0 and 1 are passed and row 2 is first, at top 200. A viewport of 300
    // then reaches to 550, so last stops at 6 and rows 2 to 5 are shown.
    while (first < count_ && top + heights_[static_cast<size_t>(first)] < scrolled) {
        top += heights_[static_cast<size_t>(first)] + spacing;
        ++first;
    }
    int last = first;
    float bottom = top;
    while (last < count_ && bottom < scrolled + viewHeight) {
        bottom += heights_[static_cast<size_t>(last)] + spacing;
        ++last;
    }
    for (auto it = shown_.begin(); it != shown_.end();) {
        const int index = (it++)->first;
        // A refresh pools even the visible rows before the loop below, so the factory can fill
        // those same objects again.
        if (index < first || index >= last || refreshAll) Recycle(index);
    }
    float y = top;
    for (int i = first; i < last; ++i) {
        GameObject* row = nullptr;
        if (auto it = shown_.find(i); it != shown_.end()) {
            row = it->second;
        } else if (factory_) {
            row = factory_(*this, i);
            if (!row) continue;
            shown_[i] = row;
        }
        if (!row) continue;
        // The real height places the rows below at once; the choice of visible rows uses it from
        // the next layout on.
        heights_[static_cast<size_t>(i)] = RowHeightOf(*row);
        if (auto* rt = row->GetComponent<RectTransform>()) {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            // Rows hang from the top edge of the content and y points up, so going down the list
            // is negative.
            rt->anchoredPosition = {0, -y};
            rt->sizeDelta.x = 0;
        }
        y += heights_[static_cast<size_t>(i)] + spacing;
    }
    // The content is as tall as every row.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // Measured after the loop so that it includes the heights just learned. It covers the top
    // padding and a spacing after the last row.
    content->sizeDelta = {0, TopOf(count_)};
}

void ListView::LateUpdate() {
    // Rows that stay visible are kept and only placed again, without asking the factory.
    Layout(false);
}

}  // namespace sparvo
