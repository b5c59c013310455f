#pragma once

namespace sparvo {

// The two color themes of the game.
enum class Theme { Black = 0, White = 1 };

}  // namespace sparvo
