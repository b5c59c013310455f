/*
 * Plays one named clip at a time by building its tween on demand and keeping it in playing_.
 * SetTrigger resolves a trigger to a clip name and hands it to Play, while OnDisable stops the
 * tween.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace sparvo {

void Animator::AddClip(const std::string& name, float length, ClipBuilder build) {
    clips_[name] = Clip{length, std::move(build)};
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    // An unmapped trigger is taken as the clip's own name.
    Play(it == triggers_.end() ? trigger : it->second);
}

void Animator::Play(const std::string& clip) {
    auto it = clips_.find(clip);
    // Returning before the Kill lets the running clip go on when the name is unknown.
    if (it == clips_.end()) {
        Log::Warning("the animator of \"", gameObject().name(), "\" has no clip \"", clip, "\"");
        return;
    }
    if (playing_) playing_->Kill();
    current_ = clip;
    // A clip without a builder still becomes current and still has its length, but plays nothing.
    playing_ = it->second.build ? it->second.build(gameObject()) : nullptr;
}

float Animator::GetClipLength(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0 : it->second.length;
}

float Animator::SumOfClipLengths(const Animator* animator,
                                 std::initializer_list<std::string> clips) {
    if (!animator) return 0;
    float total = 0;
    for (const std::string& clip : clips) {
        if (!clip.empty()) total += animator->GetClipLength(clip);
    }
    return total;
}

void Animator::OnDisable() {
    if (playing_) playing_->Kill();
    playing_ = nullptr;
}

}  // namespace sparvo
