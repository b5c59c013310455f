/*
 * Drives the demo scene through simulated touch and mouse input on a 270 x 480 screen, and checks
 * the picked color, the camera's movement and that the board is drawn.
 */
#include <gtest/gtest.h>

#include "demo/DemoScene.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Toggle.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;

TEST(DemoScene, PaletteTogglePicksAColorAndTheMouseMovesTheCamera) {
    HeadlessWorld w;
    HeadlessScreen screen(w.world(), 270, 480);
    DemoBoard& board = BuildDemoScene(w.world(), 500);
    w.Step();
    screen.Render();
    EXPECT_EQ(board.dots.size(), 500u);
    // -1 means that no color is picked, and the first swatch has index 0.
    EXPECT_EQ(board.selected, -1);

    // The first swatch of the palette bar sits at the bottom left.
    Input& input = w->Service<Input>();
    input.PointerDown(1, {25, 30});
    input.PointerUp(1, {25, 30});
    EXPECT_EQ(board.selected, 0);

    Transform& camera = board.camera->transform();
    const Vector3 before = camera.localPosition();
    // The wheel turns over the middle of the screen. The position saved before it also serves the
    // drag check further down.
    input.MouseWheel({135, 240}, 3);
    EXPECT_GT(camera.localPosition().z, before.z);  // closer
    input.MouseDown(1, {135, 240});
    input.MouseMove({135, 200});
    // The drag comes in two moves of 40 pixels between press and release.
    input.MouseMove({135, 160});
    input.MouseUp(1, {135, 160});
    EXPECT_GT(camera.localPosition().y, before.y);  // dragged the board up: the camera went up it
    screen.Render();
    EXPECT_GT(screen.device().stats().renderersDrawn, 100);
}

}  // namespace
}  // namespace sparvo
