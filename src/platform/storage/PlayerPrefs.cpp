/*
 * Picks the store each preference call reaches.
 */
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

PreferenceStore& PlayerPrefs::Store() {
    if (store_) return *store_;
    // Made once, on first need; `Use` copies none of its values.
    static PreferenceStore memoryOnly(":memory:");
    return memoryOnly;
}

}  // namespace sparvo
