#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/PointerSink.h"

namespace sparvo {

class World;

// Pointers, keys and typed text of one world, fed by the window's event pump or by tests.
// On desktop the mouse plays every gesture: the left button is one finger, a right-button drag
// is two fingers moving together, and the wheel is a pinch at the cursor, each notch spreading
// the pretend fingers by kWheelNotchScale.
class Input {
public:
    static constexpr int kMouseId = 0;
    static constexpr int kRightDragFirstId = 1000;
    static constexpr float kRightDragSpread = 40;  // pixels between the two pretend fingers
    static constexpr float kWheelNotchScale = 1.25f;

    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Touches
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    // Several pointers moving in the same instant (two fingers of one hand): all are moved
    // before any sink hears of it.
    void PointersMove(const std::vector<std::pair<int, Vector2>>& moves);
    void PointerUp(int id, Vector2 position);
    void CancelAllPointers();
    // Mouse, mapped as above; button 1 is left, 3 is right.
    void MouseDown(int button, Vector2 position);
    void MouseMove(Vector2 position);
    void MouseUp(int button, Vector2 position);
    void MouseWheel(Vector2 position, float notches);
    // Keys and text
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TextEntered(const std::string& utf8);

    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Pressed (or released) this frame, even when the key went down and up again between two
    // frames, as a quick tap does.
    bool GetKeyDown(Key key) const { return pressedFrame_[Index(key)] == frame_; }
    bool GetKeyUp(Key key) const { return releasedFrame_[Index(key)] == frame_; }
    const std::string& textThisFrame() const { return text_; }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    int touchCount() const { return static_cast<int>(pointers_.size()); }
    Vector2 mousePosition() const { return mouse_; }

    void AddSink(PointerSink& sink);
    void RemoveSink(PointerSink& sink);
    // Pinch handlers for the wheel: called with the focus and the scale multiplier.
    void SetWheelPinchHandler(std::function<void(Vector2, float)> handler) {
        wheelPinch_ = std::move(handler);
    }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Pointer* Find(int id);
    void BeginFrame();

    World& world_;
    int hook_ = 0;
    std::vector<Pointer> pointers_;
    std::vector<std::pair<int, PointerSink*>> owners_;  // pointer id, the sink that took it
    std::vector<PointerSink*> sinks_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<uint64_t, static_cast<size_t>(Key::Count)> pressedFrame_{};
    std::array<uint64_t, static_cast<size_t>(Key::Count)> releasedFrame_{};
    std::string text_;
    uint64_t frame_ = 0;
    uint64_t textFrame_ = 0;
    Vector2 mouse_;
    bool leftDown_ = false;
    bool rightDown_ = false;
    std::function<void(Vector2, float)> wheelPinch_;
};

}  // namespace sparvo
