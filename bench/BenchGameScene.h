#pragma once

#include <string>

#include "app/GameScenes.h"
#include "board/CameraSequinDotDetect.h"
#include "board/painting/GamingUI.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"

namespace sparvo::bench {

// The game scene with its painting screen, on an in-memory store, with no display.
class BenchGameScene {
public:
    BenchGameScene() : prefs_(":memory:") {
        PlayerPrefs::Use(&prefs_);
        GameScenes::Register(world_);
        world_.LoadScene(GameScenes::kGame);
        world_.Step(1.0 / 60);
    }
    ~BenchGameScene() { PlayerPrefs::Use(nullptr); }
    BenchGameScene(const BenchGameScene&) = delete;
    BenchGameScene& operator=(const BenchGameScene&) = delete;

    PreferenceStore& prefs() { return prefs_; }
    World& world() { return world_; }
    GamingUI& screen() const { return *GamingUI::Instance(); }

    // Opens a picture and lets the opening's waits pass at once.
    void Open(const std::string& text, const std::string& name) {
        screen().Show(text, name);
        while (screen().routine.IsRunning()) world_.Step(0.35);
    }

    void Clear() {
        CameraSequinDotDetect::Instance()->RemoveChildren();
        world_.Step(0);
    }

private:
    PreferenceStore prefs_;
    World world_;
};

}  // namespace sparvo::bench
