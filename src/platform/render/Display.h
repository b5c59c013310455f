#pragma once

namespace sparvo {

class RenderDevice;
class World;

// The size of the screen the world is shown on, in pixels, kept up to date by the renderer.
class Display {
public:
    explicit Display(World&) {}
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    RenderDevice* device = nullptr;  // the renderer that shows the world, for captures
};

}  // namespace sparvo
