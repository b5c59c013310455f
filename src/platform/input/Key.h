#pragma once

namespace sparvo {

// The keys the game reads. Back is the phone's back key (Escape on desktop).
enum class Key { Back, Space, Enter, Backspace, Delete, Left, Right, Home, End, Tab, Count };

}  // namespace sparvo
