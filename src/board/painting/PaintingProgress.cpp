/*
 * Stores and reads back what is known of a picture, through preference keys derived from its
 * picName and one PNG path. Painting goes through the KeepOrder overloads, which write the order
 * without flushing, whereas Record and MarkComplete flush and return the outcome. Opening goes
 * through RestoreOrder, which relies on SavedOrder and falls back to the readable start of the
 * text when that refuses it.
 */
#include "board/painting/PaintingProgress.h"

#include <utility>

#include "board/painting/PaintingOrder.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

std::string CompletionKey(const std::string& picName) {
    return "Item" + picName + "Completion";
}
std::string StartedKey(const std::string& picName) {
    return "ItemHasColoring" + picName;
}
std::string CompleteKey(const std::string& picName) {
    return "TemplateComplete" + picName;
}

}  // namespace

PaintingProgress::PaintingProgress(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

void PaintingProgress::KeepOrder(const std::string& picName, const std::vector<int>& order) const {
    if (!picName.empty()) PlayerPrefs::SetString(picName, PaintingOrder::Join(order));
}

void PaintingProgress::KeepOrder(const std::string& picName, const std::vector<int>& order,
                                 KeptOrder& kept) const {
    // Only the lengths are compared, so `kept` must stem from this same order. With "7,3" and
    // count 2, the order 7, 3, 12 appends ",12" and the count becomes 3; a jump of two, or a
    // shorter order, joins everything afresh.
    if (!order.empty() && kept.count + 1 == order.size()) {
        PaintingOrder::Append(kept.text, order.back());
        kept.count = order.size();
    } else {
        StartKeeping(order, kept);
    }
    if (!picName.empty()) PlayerPrefs::SetString(picName, kept.text);
}

void PaintingProgress::StartKeeping(const std::vector<int>& order, KeptOrder& kept) {
    kept.text = PaintingOrder::Join(order);
    kept.count = order.size();
}

std::optional<std::vector<int>> PaintingProgress::SavedOrder(const std::string& picName,
                                                             int boardSize) const {
    if (picName.empty()) return std::vector<int>{};
    const std::string saved = PlayerPrefs::GetString(picName);
    Log::Info("the saved painting order of ", picName, ": ", saved.size(), " characters");
    // Checked ahead of Parse, which would refuse empty text; a picture without an order thus opens
    // empty and is not treated as unreadable.
    if (saved.empty()) return std::vector<int>{};
    return PaintingOrder::Parse(saved, boardSize);
}

PaintingProgress::Restored PaintingProgress::RestoreOrder(const std::string& picName,
                                                          int boardSize) const {
    if (auto order = SavedOrder(picName, boardSize)) return {std::move(*order), false};
    const std::string saved = PlayerPrefs::GetString(picName);
    PaintingOrder::Reading reading = PaintingOrder::ReadPrefix(saved, boardSize);
    // The copy has to be written before KeepOrder, which overwrites the text under picName with
    // the part that fits.
    PlayerPrefs::SetString(UnreadableKey(picName), saved);
    KeepOrder(picName, reading.order);
    PlayerPrefs::Save();
    constexpr size_t kShown = 24;
    // stoppedAt is at most the text's length, even after a trailing comma, so substr stays in
    // range and shows an empty excerpt there.
    Log::Error("the saved painting order of ", picName, " (", saved.size(),
               " characters) does not fit its board of ", boardSize, " sequins from character ",
               reading.stoppedAt, " on (\"", saved.substr(reading.stoppedAt, kShown),
               "\"): kept under ", UnreadableKey(picName), ", opening with its first ",
               reading.order.size(), " sequins");
    return {std::move(reading.order), true};
}

std::string PaintingProgress::UnreadableKey(const std::string& picName) {
    return picName + "_unreadable";
}

bool PaintingProgress::Record(const std::string& picName, float fraction) const {
    PlayerPrefs::SetFloat(CompletionKey(picName), fraction);
    PlayerPrefs::SetInt(StartedKey(picName), 1);
    // Only an exact 1 sets the mark, and a later, smaller fraction does not clear it.
    if (fraction == 1) PlayerPrefs::SetInt(CompleteKey(picName), 1);
    return PlayerPrefs::Save();
}

bool PaintingProgress::MarkComplete(const std::string& picName) const {
    PlayerPrefs::SetInt(CompleteKey(picName), 1);
    return PlayerPrefs::Save();
}

void PaintingProgress::Forget(const std::string& picName) const {
    PlayerPrefs::DeleteKey(picName);
    PlayerPrefs::DeleteKey(CompleteKey(picName));
    PlayerPrefs::DeleteKey(CompletionKey(picName));
    const std::filesystem::path picture = PicturePath(picName);
    if (Files::Exists(picture)) Files::Remove(picture);
}

std::filesystem::path PaintingProgress::PicturePath(const std::string& picName) const {
    return dataFolder_ / (picName + ".png");
}

bool PaintingProgress::Listed(const ItemList* works, const std::string& picName) {
    return works && ContainsTemplate(*works, picName);
}

}  // namespace sparvo
