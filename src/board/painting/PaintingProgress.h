#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ItemData.h"

namespace sparvo {

// A picture's progress as the player's preferences and the data folder keep it, under its
// picName: the painting order (picName), the fraction painted ("Item<picName>Completion"), the
// started and completed marks ("ItemHasColoring<picName>", "TemplateComplete<picName>") and the
// progress picture (<data folder>/<picName>.png). A picture with an empty picName keeps no order.
class PaintingProgress {
public:
    explicit PaintingProgress(std::filesystem::path dataFolder);

    void KeepOrder(const std::string& picName, const std::vector<int>& order) const;
    // The kept order, empty when there is none; nothing when it does not fit a board of
    // `boardSize`.
    std::optional<std::vector<int>> SavedOrder(const std::string& picName, int boardSize) const;
    // Writes the fraction and the started mark, the completed mark too when the fraction is whole,
    // and flushes them; false when the flush failed.
    bool Record(const std::string& picName, float fraction) const;
    bool MarkComplete(const std::string& picName) const;
    // Forgets the order, the fraction, the completed mark and the progress picture; the started
    // mark stays.
    void Forget(const std::string& picName) const;

    std::filesystem::path PicturePath(const std::string& picName) const;
    // Whether the works list (null without one) holds the picture.
    static bool Listed(const ItemList* works, const std::string& picName);

private:
    std::filesystem::path dataFolder_;
};

}  // namespace sparvo
