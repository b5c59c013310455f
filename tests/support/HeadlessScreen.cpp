/*
 * Draws a world into memory and probes the pixels. The constructor points the world's Display at a
 * device this object owns and the destructor detaches it, so the world must outlive the screen. At
 * and CountDifferent read only the frame stored by the last Render, so Render has to come first.
 */
#include "support/HeadlessScreen.h"

#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace sparvo::testing {

Camera& AddSquareCamera(World& world, const std::string& name) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::Black();
    return camera;
}

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Compares channel averages. Under a tint averaging 0.6, a pixel at 0.3 gives 0.3 / 0.6 = 0.5 of
// dark ink, and one at 0.8 gives 0.2 / 0.4 = 0.5 of light ink.
float InkCoverage(Color32 pixel, Color tint) {
    const float under = (tint.r + tint.g + tint.b) / 3;
    const Color p = pixel.ToColor();
    const float seen = (p.r + p.g + p.b) / 3;
    if (seen < under) return (under - seen) / under;
    return seen > under ? (seen - under) / (1 - under) : 0;
}

HeadlessScreen::HeadlessScreen(World& world, int width, int height)
    : world_(world), device_(RenderDevice::ForSurface(width, height)) {
    Display& display = world.Service<Display>();
    display.device = device_.get();
    display.width = width;
    display.height = height;
}

HeadlessScreen::~HeadlessScreen() {
    Display& display = world_.Service<Display>();
    // A device that another screen has installed since then is left in place.
    if (display.device == device_.get()) display.device = nullptr;
}

const Bitmap& HeadlessScreen::Render() {
    device_->RenderFrame(world_, false);
    // When no pixels can be read back, the previous frame is kept and returned.
    if (auto pixels = device_->ReadPixels()) frame_ = std::move(*pixels);
    return frame_;
}

Color32 HeadlessScreen::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return {};
    // Rows are stored from the top, so y = 0 in a frame 480 high is row 479.
    const size_t i = frame_.PixelIndex(x, frame_.height - 1 - y);
    return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2], frame_.rgba[i + 3]};
}

int HeadlessScreen::CountDifferent(int x, int y, int width, int height, Color32 color,
                                   int tolerance) const {
    int n = 0;
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) n += !Near(At(i, j), color, tolerance);
    }
    return n;
}

}  // namespace sparvo::testing
