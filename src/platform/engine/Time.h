#pragma once

#include <cstdint>
#include <functional>

namespace sparvo {

// The clock of one world, advanced by World::Step.
class Time {
public:
    // Scene time; inside a fixed step, the time of that step.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // The frame time, scaled; inside a fixed step, the fixed time step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) {
        fixedDeltaTime_ = seconds > 0 ? seconds : fixedDeltaTime_;
    }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    bool inFixedStep() const { return inFixedStep_; }

    // Wall-clock seconds since the world began; tests may replace the clock.
    double realtimeSinceStartup() const { return realClock_ ? realClock_() : unscaledTime_; }
    void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }

private:
    friend class World;

    void BeginFrame(double dt) {
        ++frameCount_;
        unscaledDeltaTime_ = static_cast<float>(dt);
        unscaledTime_ += dt;
        deltaTime_ = static_cast<float>(dt * timeScale_);
        time_ += dt * timeScale_;
    }

    double time_ = 0;
    float deltaTime_ = 0;
    double unscaledTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double fixedTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1;
    bool inFixedStep_ = false;
    std::function<double()> realClock_;
};

}  // namespace sparvo
