#pragma once

#include <filesystem>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"

namespace sparvo {

class Camera;
class GameObject;
class RenderDevice;
class World;

// A work's progress picture: the square in the middle of the view, as the capture camera sees the
// board from the front without the background, on a clear ground, written as PNG. It is taken in
// two steps with the end of the frame in between.
class ProgressPicture {
public:
    enum class Outcome { NotTaken, NotWritten, Written };

    ProgressPicture(Ref<Camera> camera, Ref<GameObject> background);

    // Renders the board into an off-screen target; false without a capture camera or renderer.
    bool Render(World& world, int width);
    // Reads the render back, puts the camera and the background back and writes the picture; a
    // render with nothing on it is not written.
    Outcome Write(const std::filesystem::path& target);

private:
    void Restore();

    Ref<Camera> camera_;
    Ref<GameObject> background_;
    RenderDevice* device_ = nullptr;
    TexturePtr target_;
    int width_ = 0;
    int height_ = 0;
    int top_ = 0;  // the first row of the square in the read-back
    float fieldOfView_ = 0;
    Color backgroundColor_;
};

}  // namespace sparvo
