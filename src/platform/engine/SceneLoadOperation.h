#pragma once

#include <functional>
#include <vector>

namespace sparvo {

// A scene load under way. With allowSceneActivation false the load stops at progress 0.9 and
// the new scene replaces the old one only once activation is allowed.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(int sceneIndex) : sceneIndex_(sceneIndex) {}

    int sceneIndex() const { return sceneIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation() const { return allowActivation_; }
    // Allowing it again once allowed, or after the scene is in, changes nothing.
    void SetAllowSceneActivation(bool allow) {
        if (!isDone_) allowActivation_ = allow;
    }
    void OnCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

private:
    friend class World;

    int sceneIndex_;
    float progress_ = 0;
    bool isDone_ = false;
    bool allowActivation_ = true;
    bool loaded_ = false;  // loaded, waiting for activation
    std::vector<std::function<void()>> completed_;
};

}  // namespace sparvo
