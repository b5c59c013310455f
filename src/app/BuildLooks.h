#pragma once

namespace sparvo {

class GamingUI;
class ShareCanvas;
class World;

// The game scene's sequin looks and sparkle brush: the look switcher on the painting screen and
// the panel that leaves sparkles over a finished board.
void BuildLooks(World& world, GamingUI& screen);
// The share screen's look button shows the look in force beside its caption.
void BuildShareLookIcon(World& world, ShareCanvas& share);

}  // namespace sparvo
