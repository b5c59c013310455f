#pragma once

#include <string>
#include <vector>

namespace sparvo::author {

// `sparvo-author replay DATA_DIR PICNAME -o FILE.mp4|FILE.gif [--seconds N] [--size WxH]`: the
// painting a player saved in DATA_DIR is replayed in its painting order by the game's own
// painting screen, off screen, and filmed by the game's recorder into an MP4 (or an animated GIF
// made from it) of N seconds (2 to 60, default 5) at W x H (default 480 x 854). The player's
// data folder is only read.
int Replay(const std::vector<std::string>& args);

}  // namespace sparvo::author
