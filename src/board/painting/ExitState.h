#pragma once

#include <string_view>

namespace sparvo {

// Where the player is when the app exits, sent with the app-exit event.
enum class ExitState {
    List = 0,
    ArtWork = 1,
    Creation = 2,
    Setting = 3,
    Editor = 4,
    Share = 5,
    Unlock_Template = 6,
    Unlock_Template_Reward = 7,
    Unlock_Prop = 8,
    Unlock_Prop_Reward = 9,
    Unlock_Texture = 10,
    Unlock_Texture_Reward = 11,
    Recording = 12,
    Interstitial = 13,
};

// The event's text for a state ("art_work"); the empty text for a value outside the list.
std::string_view ExitStateText(ExitState state);

}  // namespace sparvo
