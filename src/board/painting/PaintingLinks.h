#pragma once

#include <functional>
#include <string>

#include "catalog/ItemData.h"
#include "platform/codec/Json.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"

namespace sparvo {

class CanvasGroup;
class RectTransform;

// What the painting screen asks of the features around it: tools, rewards, effects, looks, the
// particle brush, sound, tutorial hints, adverts, analytics, key events, the gallery, the rating
// guide, the recorder and the texts. Each link stays empty until the component that answers it
// exists; the screen skips the step of an empty link.
struct PaintingLinks {
    // Find tool and magic wand.
    struct Tools {
        std::function<void()> hideMaskButton;
        // A new picture: the chest tip may show, the wand's run counter is 0, its timer is full
        // and hidden.
        std::function<void()> resetForPicture;
        std::function<void()> refreshButtons;
        std::function<void()> showMagicWandButton;
        std::function<void()> showMagicWandIntro;
        std::function<void()> forgetFindRoutine;
        std::function<void()> startMagicWand;
        std::function<void()> hideNoRewardTip;
        std::function<void()> makeFindToolInteractable;
    } tools;

    // Treasure chest and random reward.
    struct Rewards {
        std::function<void(int count)> showChestReady;
        std::function<void()> startRandomRewardWatch;
        // A new picture: no countdown, the next one allowed, the first stage.
        std::function<void()> prepareRandomReward;
        // The watch and countdown stopped, no more rewards for this picture, a floating one gone.
        std::function<void()> stopRandomReward;
        std::function<void()> stopRandomRewardEligibility;
        std::function<void()> onCompleteReward;
    } rewards;

    // Completion and sequin effects.
    struct Effects {
        std::function<void(bool isStart)> playCompleteEffect;
        std::function<void()> startBannerShow;
        std::function<void()> flashingAreaSetUp;
    } effects;

    // The sequin-look switcher and its tutorial.
    struct Looks {
        std::function<void(Color color, bool b)> changeColor;
        std::function<void(const std::string& picName)> setSequinType;
        std::function<void()> refreshRewardIcons;
        std::function<void()> saveType;
        std::function<float()> panelAlpha;
        std::function<void()> closePanel;
        std::function<RectTransform*()> scrollBg;
        std::function<RectTransform*()> sequinView;
        std::function<void()> restartTutorial;
        std::function<void()> stopTutorial;
        std::function<bool()> tutorialHandActive;
    } looks;

    std::function<void()> hideParticleBrush;

    // Sound.
    struct Sound {
        std::function<void()> playEnterTemplate;
        std::function<void()> playCompleteTemplate;
        std::function<void()> playMusicKey;
    } sound;

    // The advert policy.
    struct Adverts {
        std::function<bool()> shouldShowADS;
        std::function<void()> showBanner;
        std::function<void()> destroyBanner;
        std::function<bool(const std::string& position)> isAviableInterstitial;
        std::function<void(int interstitialType, const std::string& position)> showInterstitial;
        std::function<bool()> commentTF;
        Event<>* onBannerShow = nullptr;
        Event<>* onWatchRewardedCompleted = nullptr;
    } adverts;

    // Analytics and key events.
    struct Analytics {
        // "First_start_editor", "UpLoadStartEditor", "UpLoadBackMenu" with the template.
        std::function<void(const std::string& event, const ItemData& item)> templateEvent;
        std::function<void()> openTemplate;
        std::function<void(const std::string& exitText)> appExit;
        std::function<void(OrderedJson& properties)> complete;
        std::function<void(const std::string& event, int count, int value)> keyEvent;
    } analytics;

    // The gallery: its transition cover, its current source and its template list's refresh.
    struct Gallery {
        std::function<CanvasGroup*()> translation;
        std::function<std::string()> menuSource;
        std::function<void()> refreshItems;
    } gallery;

    // The works list.
    struct Works {
        std::function<const ItemList*()> coloringItems;
        std::function<void(const ItemData& item)> addWorkData;
        std::function<void()> refreshWorkGallery;
        std::function<void(const std::string& picName)> reduceWorkData;
    } works;

    // The rating guide.
    struct Rating {
        std::function<bool()> showGuide;
        std::function<void()> openGuide;
    } rating;

    // The resource manager's switches: the automatic next color and the automatic color switch.
    struct Choices {
        std::function<bool()> autoToggle;
        std::function<bool()> autoColor;
    } choices;

    // Whether the app's pause belongs to an advert (the share screen's or the gallery's mark), and
    // clearing both marks on resume.
    std::function<bool()> pauseIsAdverts;
    std::function<void()> clearAdvertPauses;

    std::function<std::string()> recorderPath;
    std::function<void()> startPreviewVideos;
    std::function<std::string(const std::string& id)> localize;

    static PaintingLinks& Current();
    bool AdvertsOn() const { return adverts.shouldShowADS && adverts.shouldShowADS(); }
};

// Calls a link when it is there.
template <typename F, typename... Args>
void Call(const F& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace sparvo
