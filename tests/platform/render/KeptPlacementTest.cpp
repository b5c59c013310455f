/*
 * Checks that a sprite drawn from kept corners and pixels still follows each change of its
 * placement, and that a memory pool hands out aligned, separate and reusable slots. The fixture
 * builds a world with a camera, a parent and a child square; its tests change the scene, render
 * two frames and sample one pixel that must be red and one that must be black. Changes pile up
 * within a test, so the expected pixels depend on the steps before. The pool test shares none of
 * this and works on raw memory.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererPool.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::Near;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A still sprite is drawn from the corners and pixels it kept; every way its placement can
// change between frames must reach the next frame. 48 pixels a unit, (135, 240) the centre.
class KeptPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &testing::AddSquareCamera(w.world());
        parent = &w->CreateObject("parent").transform();
        // The square hangs under the parent, so a change to the parent must reach a sprite whose
        // own local values stayed the same.
        square = &Square(w->CreateObject("square", parent));
    }

    static SpriteRenderer& Square(GameObject& object) {
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // The square reaches 24 pixels to each side of its centre, so a sample 48 pixels away lies
        // well outside it.
        renderer.sprite = Sprite::Whole(Texture::Solid(4, 4, Color::White()), 4);  // one unit
        renderer.color = {1, 0, 0, 1};
        return renderer;
    }

    // Red at the pixel and black at another, in two frames, so that the second draws from what
    // the first kept.
    void ExpectRedAtAndNot(int x, int y, int blackX, int blackY, const std::string& step) {
        // A failure in frame 0 means the change was not noticed; one in frame 1 alone means that
        // what was kept after it is wrong.
        for (int frame = 0; frame < 2; ++frame) {
            screen.Render();
            EXPECT_TRUE(Near(screen.At(x, y), kRed)) << step << " frame " << frame;
            EXPECT_TRUE(Near(screen.At(blackX, blackY), kBlack)) << step << " frame " << frame;
        }
    }

    // The world is declared before the screen because the screen is built from it; destruction
    // runs in reverse, so the screen goes first.
    HeadlessWorld w;
    HeadlessScreen screen{w.world()};
    Camera* camera = nullptr;
    Transform* parent = nullptr;
    SpriteRenderer* square = nullptr;
};

TEST_F(KeptPlacement, EveryChangeOfPlacementSpriteOrViewIsDrawn) {
    ExpectRedAtAndNot(135, 240, 135 + 48, 240, "first frame");
    // Steps run in order on one scene, each starting where the last one ended. The black point was
    // red just before the change, so a square left at its old place fails the step.
    struct Step {
        std::string name;
        std::function<void()> change;
        int x, y;            // red now
        int blackX, blackY;  // red before, not now
    };
    const std::vector<Step> steps = {
        {"its own position",
         [&] {
             square->transform().SetLocalPosition({1, 0, 0});
         },
         183, 240, 135, 240},
        {"its parent's position",
         [&] {
             parent->SetLocalPosition({0, 1, 0});
         },
         183, 288, 183, 240},
        {"its parent's rotation, after its position was read",
         [&] {
             (void)square->transform().position();
             // The read comes first so that a world position worked out before the turn cannot be
             // used after it. The local (1, 0) turns into (0, 1), and the parent's (0, 1) makes it
             // (0, 2): y = 240 + 96 = 336.
             parent->SetLocalRotation(Quaternion::Euler({0, 0, 90}));
         },
         135, 336, 183, 288},
        {"a new parent", [&] { square->transform().SetParent(nullptr, false); }, 183, 240, 135,
         336},
        {"a sprite with another pivot",  // from 2 to 3 units right
         [&] {
             // Without its parent the square is back at x = 1. A pivot of -1 puts its left edge
             // one width further right, so its centre is at 2.5: 135 + 120 = 255.
             square->sprite = Sprite::Whole(Texture::Solid(4, 4, Color::White()), 4, {-1, 0.5f});
         },
         255, 240, 183, 240},
        {"the camera's position",
         [&] {
             // The square's centre is now 2.5 - 2 = 0.5 units right of the view's centre: 135 + 24
             // = 159.
             camera->transform().SetLocalPosition({2, 0, -10});
         },
         159, 240, 255, 240},
        {"the camera's size",  // 24 pixels a unit
         [&] { camera->orthographicSize = 10; }, 147, 240, 175, 240},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectRedAtAndNot(step.x, step.y, step.blackX, step.blackY, step.name);
    }
}

TEST_F(KeptPlacement, CopiesAndTwoRenderersOnOneObjectEachFollowTheirOwnPlacement) {
    SpriteRenderer& second = Square(w->CreateObject("second"));
    second.transform().SetLocalPosition({0, 2, 0});
    SpriteRenderer& twin = Square(second.gameObject());  // the transform has one watcher
    // Rendered before copying, so that the original already has a kept placement which the copy
    // must not go on using.
    screen.Render();
    SpriteRenderer& copy = w->Instantiate(*square);
    copy.transform().SetLocalPosition({-2, 0, 0});
    ExpectRedAtAndNot(135 - 96, 240, 135 - 96, 240 - 96, "a copy");
    EXPECT_TRUE(Near(screen.At(135, 240), kRed)) << "the original stays";

    // Both renderers draw the same square, so if either one missed the move, red would remain at
    // (135, 336).
    second.transform().SetLocalPosition({2, 2, 0});
    ExpectRedAtAndNot(231, 336, 135, 336, "both renderers of one object");
    second.SetEnabled(false);
    // Moved while the first renderer is disabled: the twin has to learn of the move without it.
    second.transform().SetLocalPosition({2, -2, 0});
    ExpectRedAtAndNot(231, 144, 231, 336, "the other one, with the first disabled");
    second.SetEnabled(true);
    w->Destroy(second);  // destroyed while it watches the transform
    w->Step(0);
    // Only the component was destroyed, so the object and its twin live on, but `second` must not
    // be used from here.
    twin.transform().SetLocalPosition({-2, -2, 0});
    ExpectRedAtAndNot(39, 144, 231, 144, "the other one, with the first destroyed");
    twin.gameObject().SetActive(false);
    // No frame is drawn while the object is inactive, so the move has to be picked up once it is
    // active again.
    twin.transform().SetLocalPosition({0, -2, 0});
    twin.gameObject().SetActive(true);
    ExpectRedAtAndNot(135, 144, 39, 144, "moved while inactive");
}

TEST(RendererPool, SlotsAreAlignedDistinctReusedAndLargerSizesComeFromTheHeap) {
    RendererPool pool(200);  // slots of 208 bytes
    std::vector<void*> live;
    std::set<uintptr_t> starts;
    for (int i = 0; i < 600; ++i) {  // more than two slabs
        void* slot = pool.Allocate(200);
        live.push_back(slot);
        const auto at = reinterpret_cast<uintptr_t>(slot);
        EXPECT_EQ(at % alignof(std::max_align_t), 0u);
        starts.insert(at);
    }
    // A slot handed out twice would be a single entry in the set.
    EXPECT_EQ(starts.size(), live.size());
    // The set is sorted, so comparing neighbours is enough to show that no two slots overlap.
    for (auto a = starts.begin(), b = std::next(a); b != starts.end(); ++a, ++b)
        EXPECT_GE(*b - *a, 208u);
    // Every other one freed and made again: the freed slots are used, not new ones.
    std::set<uintptr_t> freed;
    for (size_t i = 0; i < live.size(); i += 2) {
        freed.insert(reinterpret_cast<uintptr_t>(live[i]));
        pool.Free(live[i], 200);
    }
    for (size_t i = 0; i < live.size(); i += 2) {
        live[i] = pool.Allocate(200);
        EXPECT_TRUE(freed.count(reinterpret_cast<uintptr_t>(live[i]))) << i;
    }
    // 1000 bytes do not fit a 208-byte slot. Free is given the same size as Allocate, here and for
    // the slots.
    void* large = pool.Allocate(1000);
    static_cast<char*>(large)[999] = 1;  // its own memory, whole
    pool.Free(large, 1000);
    for (void* slot : live) pool.Free(slot, 200);
    live.clear();
    // Requests smaller than the pool's own size must work too, after all the earlier slots were
    // given back.
    for (int i = 0; i < 300; ++i) live.push_back(pool.Allocate(100));
    for (void* slot : live) pool.Free(slot, 100);
}

}  // namespace
}  // namespace sparvo
