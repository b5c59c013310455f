#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/ItemData.h"
#include "menus/GalleryAdverts.h"
#include "menus/GalleryCanvas.h"
#include "menus/MenuPainting.h"
#include "menus/MenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo::testing {

// The painting screen as the menu sees it: it records every template opened on it.
struct RecordingPainting : MenuPainting {
    bool OpenTemplate(const ItemData& item, const std::string& document) override {
        opened.push_back(item.picName);
        documents.push_back(document);
        return true;
    }
    std::vector<std::string> opened;
    std::vector<std::string> documents;
};

// An advert policy with adverts on, a rewarded advert ready when told, and its two events.
struct AdvertsOn : GalleryAdverts {
    bool ShouldShowADS() const override { return true; }
    bool IsAvailableRewardVideo() const override { return ready; }
    void ShowRewarded(int type) override {
        shown.push_back(type);
        rewardType = type;
    }
    int RewardType() const override { return rewardType; }
    void SetRewardType(int type) override { rewardType = type; }
    Event<>* OnWatchRewardedCompleted() override { return &completed; }
    Event<>* OnCloseRewardVideo() override { return &closed; }
    bool ready = false;
    int rewardType = kNormalReward;
    std::vector<int> shown;
    Event<> completed, closed;
};

// One template of a made-up catalog.
struct Template {
    std::string picName;
    int templateType = 0;
    bool hasDocument = true;
};

// The menu of the game scene on a headless world of a chosen screen size, over a catalog made
// to order (or the shipped one), with a recording painting screen and the player's taps.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped catalog, pictures and documents.
    static std::filesystem::path ShippedAssets();
    // A resources folder holding this catalog, a document for each template that has one.
    std::filesystem::path Catalog(const std::vector<Template>& templates);
    void Build(const std::filesystem::path& resources, int width = 540, int height = 960);

    GameObject& Object(const std::string& path);
    void Tap(const GameObject& object);
    void TapAt(Vector2 screen);
    void PressBack();
    // Scrolls the open page's list by a finger drag of `by` screen pixels upwards.
    void DragUp(const GameObject& viewport, float by);
    // The cells of the gallery's grid on screen, top to bottom and left to right.
    std::vector<GameObject*> GalleryCells();
    std::vector<GameObject*> WorkCells();
    GameObject& CardOf(GameObject& cell) const;
    // The painting screen hands the player back to the menu.
    void BackFromPainting();
    bool MenuInFront() const;
    static void Started(const std::string& picName, float completion, bool complete = false);
    static ItemData Record(const std::string& picName) {
        ItemData item;
        item.picName = picName;
        return item;
    }

    PreferenceStore prefs{":memory:"};
    TempFolder data, shipped;
    RecordingPainting painting;
    HeadlessWorld w;
    MenuUI* menu = nullptr;
    GalleryCanvas* gallery = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace sparvo::testing
