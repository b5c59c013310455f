#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace sparvo {

// What the painting screen asks of the advert policy.
class PaintingAdverts {
public:
    virtual ~PaintingAdverts() = default;

    virtual bool ShouldShowADS() const { return false; }
    virtual void ShowBanner() {}
    virtual void DestroyBanner() {}
    virtual bool IsAviableInterstitial(const std::string& /*position*/) const { return false; }
    virtual void ShowInterstitial(int /*interstitialType*/, const std::string& /*position*/) {}
    virtual bool CommentTF() const { return false; }
    // Raised when the banner shows, and when a rewarded advert was watched to its end.
    virtual Event<>* OnBannerShow() { return nullptr; }
    virtual Event<>* OnWatchRewardedCompleted() { return nullptr; }
    // Whether the app's pause belongs to an advert (the share screen's or the gallery's mark),
    // and clearing both marks on resume.
    virtual bool PauseIsAdverts() const { return false; }
    virtual void ClearAdvertPauses() {}
};

}  // namespace sparvo
