#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace sparvo {

// Named clips on an object. A clip is a timeline of tweens, built when it plays, with a length;
// a trigger of the same name (or one mapped to it) plays it. Playing a clip stops the one before.
class Animator : public Behaviour<Animator> {
public:
    using ClipBuilder = std::function<TweenPtr(GameObject& object)>;

    void AddClip(const std::string& name, float length, ClipBuilder build);
    void MapTrigger(const std::string& trigger, const std::string& clip) {
        triggers_[trigger] = clip;
    }

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clip);
    // The clip's length in seconds; 0 for a clip it does not have.
    float GetClipLength(const std::string& clip) const;
    // The summed lengths of the named clips of an animator; 0 without one. Empty names count
    // nothing.
    static float SumOfClipLengths(const Animator* animator,
                                  std::initializer_list<std::string> clips);
    bool HasClip(const std::string& clip) const { return clips_.contains(clip); }
    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return playing_ && playing_->IsActive() && !playing_->IsComplete(); }

    void OnDisable() override;

private:
    struct Clip {
        float length;
        ClipBuilder build;
    };
    std::map<std::string, Clip> clips_;
    std::map<std::string, std::string> triggers_;
    std::string current_;
    TweenPtr playing_;
};

}  // namespace sparvo
