#pragma once

#include <functional>

namespace sparvo {

// What the start-up loader asks of the remote switches and the advert policy to decide on the
// splash advert in front of the game scene. With none registered there are no adverts, and the
// game scene is let in at once.
class SplashAdvertPolicy {
public:
    virtual ~SplashAdvertPolicy() = default;

    // The master advert switch and "splash on the first start" switch of the remote
    // configuration.
    virtual bool shouldShowADS() const { return false; }
    virtual int splash_first() const { return 0; }
    virtual bool isInitAdsSucceed() const { return false; }
    virtual void LoadSplash(bool /*show*/) {}
    virtual void ShowSplash() {}
    // Handlers for the advert layer's events, called on the main thread.
    virtual void OnInitAdsSucceed(std::function<void()> /*handler*/) {}
    virtual void OnSplashLoaded(std::function<void()> /*handler*/) {}
    virtual void OnSplashLoadedFailed(std::function<void()> /*handler*/) {}
};

}  // namespace sparvo
