#pragma once

namespace sparvo {

class OpenFileCanvas;
class Transform;
class World;

// Lays out the sequin file editor over the board: open and save, the sequin count, the chosen
// color with its deselect button, the size slider and its reset button, and the dot layer the
// SVG drawings are read into.
class EditorScreen {
public:
    static OpenFileCanvas& Build(World& world, Transform& canvas);
};

}  // namespace sparvo
