#pragma once

#include <memory>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/codec/Color32.h"
#include "platform/render/RenderDevice.h"

namespace sparvo {
class Camera;
class World;
}  // namespace sparvo

namespace sparvo::testing {

// A screen with no display: SDL's software renderer drawing into memory, the same on every
// machine. Frames are drawn on demand and their pixels probed.
class HeadlessScreen {
public:
    HeadlessScreen(World& world, int width = 270, int height = 480);
    ~HeadlessScreen();

    RenderDevice& device() { return *device_; }
    // Draws a frame of the world and keeps its pixels.
    const Bitmap& Render();
    // A pixel of the last frame; y counts from the bottom, like screen points.
    Color32 At(int x, int y) const;
    Color32 At(Vector2 screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // How many pixels of a rectangle (from the bottom left) differ from the color by more than
    // the tolerance on some channel.
    int CountDifferent(int x, int y, int width, int height, Color32 color, int tolerance = 8) const;

private:
    World& world_;
    std::unique_ptr<RenderDevice> device_;
    Bitmap frame_;
};

bool Near(Color32 a, Color32 b, int tolerance = 8);
// An orthographic camera on a black background looking at the origin from 10 units in front:
// 10 units over the default screen's 480 pixels, 48 pixels a unit.
Camera& AddSquareCamera(World& world, const std::string& name = "camera");
// How much of a number's ink a pixel of a tinted sprite carries, 0 to 1: the drawing blends the
// ink (black or white) over the tint.
float InkCoverage(Color32 pixel, Color tint);

}  // namespace sparvo::testing
