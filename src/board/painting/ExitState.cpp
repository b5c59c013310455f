/*
 * Turns an exit state into its event text by using the enum's number as the index into a fixed
 * table.
 */
#include "board/painting/ExitState.h"

#include <array>

namespace sparvo {

std::string_view ExitStateText(ExitState state) {
    // The order must follow the enum's numbers, from List = 0 to Interstitial = 13. A state added
    // to the enum needs its text at the same position and a larger array size.
    static constexpr std::array<std::string_view, 14> kTexts{"list",
                                                             "art_work",
                                                             "creation",
                                                             "setting",
                                                             "editor",
                                                             "share",
                                                             "unlock_template",
                                                             "unlock_template_reward",
                                                             "unlock_prop",
                                                             "unlock_prop_reward",
                                                             "unlock_texture",
                                                             "unlock_texture_reward",
                                                             "recording",
                                                             "interstitial"};
    // The cast turns a negative value into a very large index, so the one comparison below covers
    // both ends: 14 and -1 both give the empty text.
    const auto index = static_cast<size_t>(state);
    return index < kTexts.size() ? kTexts[index] : std::string_view();
}

}  // namespace sparvo
