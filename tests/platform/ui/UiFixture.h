/*
 * Gives UI tests a headless world with a camera and a canvas, plus helpers that place elements and
 * send pointer events in canvas units. The constructor makes the canvas first, because an element
 * without a parent is hung on it. Tap sends its press and release with no frame between them,
 * whereas Drag steps the world after each move.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo::testing {

// A 270 x 480 screen with a black camera and a 1080 x 1920 canvas (a quarter pixel a unit).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        auto& camera = w->CreateObject("camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Black();
        GameObject& c = w->CreateObject("Canvas");
        c.AddComponent<RectTransform>();
        canvas = &c.AddComponent<Canvas>();
    }

    // An element placed by its centre and size in canvas units, anchored at the bottom left.
    GameObject& Element(const std::string& name, Vector2 center, Vector2 size,
                        Transform* parent = nullptr) {
        GameObject& object = w->CreateObject(name, parent ? parent : &canvas->transform());
        // With both anchors on the parent's corner, centre {540, 960} and size {800, 400} cover x
        // 140 to 940 and y 760 to 1160.
        object.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, center, size);
        return object;
    }
    Image& Box(const std::string& name, Vector2 center, Vector2 size, Color color,
               Transform* parent = nullptr) {
        Image& image = Element(name, center, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }
    // Canvas units to screen pixels.
    static Vector2 Px(Vector2 canvasPoint) { return canvasPoint * 0.25f; }
    void Tap(Vector2 canvasPoint, int id = 1) {
        input().PointerDown(id, Px(canvasPoint));
        input().PointerUp(id, Px(canvasPoint));
    }
    void Drag(Vector2 from, Vector2 to, int steps = 8, int id = 1) {
        input().PointerDown(id, Px(from));
        for (int i = 1; i <= steps; ++i) {
            // Without the casts, i / steps would be an integer division and stay 0 until the last
            // step.
            input().PointerMove(id, Px(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
            w.Step();
        }
        // No step follows the release: a test that waits for a glide or an animation steps the
        // world itself.
        input().PointerUp(id, Px(to));
    }
    Input& input() { return w->Service<Input>(); }

    // Must stay declared before screen, which is built from its world and is destroyed first.
    HeadlessWorld w;
    HeadlessScreen screen{w.world()};
    Canvas* canvas = nullptr;
};

}  // namespace sparvo::testing
