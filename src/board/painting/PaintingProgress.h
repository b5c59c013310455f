#pragma once

#include <cstddef>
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
    // A kept order as the opening takes it up.
    struct Restored {
        std::vector<int> order;
        bool setAside = false;  // the kept text did not fit the board and was set aside
    };

    // The text of an order as last kept, and how many indexes it holds, so that painting one more
    // sequin appends to it rather than joining the whole order again.
    struct KeptOrder {
        std::string text;
        size_t count = 0;
    };

    explicit PaintingProgress(std::filesystem::path dataFolder);

    void KeepOrder(const std::string& picName, const std::vector<int>& order) const;
    // Keeps `order` as KeepOrder does, through `kept`: when `kept` holds all of it but its last
    // index, that index is appended; otherwise `kept` is joined afresh from the whole order.
    void KeepOrder(const std::string& picName, const std::vector<int>& order,
                   KeptOrder& kept) const;
    // `kept` as it is for `order`, before anything is painted on it.
    static void StartKeeping(const std::vector<int>& order, KeptOrder& kept);
    // The kept order, empty when there is none; nothing when it does not fit a board of
    // `boardSize`.
    std::optional<std::vector<int>> SavedOrder(const std::string& picName, int boardSize) const;
    // The kept order as far as it fits a board of `boardSize`. A text that does not fit all
    // through is kept as it was under UnreadableKey(picName), logged, and replaced by the part
    // that fits; both are flushed.
    Restored RestoreOrder(const std::string& picName, int boardSize) const;
    static std::string UnreadableKey(const std::string& picName);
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
