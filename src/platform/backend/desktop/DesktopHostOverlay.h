#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class GameObject;
class Text;

// What the desktop host draws over the game: the test advert's cards, the banner strip and
// toasts, and the host's timed answers. It lives on a canvas kept across scene loads.
class DesktopHostOverlay : public Behaviour<DesktopHostOverlay> {
public:
    struct Advert {
        bool loaded = false;
        bool loading = false;
    };
    enum class Kind { Interstitial, Reward, Splash };

    std::function<void(const std::string& event)> send;  // an advert event to the advert bridge
    bool noFill = false;
    float fillDelay = 1;
    float duration = 5;       // seconds before a reward is earned
    bool closeEarly = false;  // the player closes every advert halfway
    Advert interstitial, reward, splash;

    void Load(Kind kind);
    // Shows a loaded advert's card; false when none is loaded.
    bool Show(Kind kind);
    // The close button of the card on screen.
    void CloseCard();
    bool cardShown() const;
    float remaining() const { return remaining_; }
    void ShowBanner();
    void HideBanner();
    bool bannerShown() const;
    void Toast(const std::string& text, float seconds = 2.5f);
    const std::vector<std::string>& toasts() const { return toastTexts_; }

    void Update() override;

private:
    struct Timer {
        double at;
        std::function<void()> run;
    };
    static std::string Prefix(Kind kind);
    Advert& Of(Kind kind);
    void After(double seconds, std::function<void()> run);
    GameObject& Panel(const std::string& name);

    std::vector<Timer> timers_;
    Ref<GameObject> card_;
    Ref<Text> countdown_;
    Ref<GameObject> banner_;
    Ref<GameObject> toast_;
    Kind cardKind_ = Kind::Interstitial;
    float remaining_ = 0;
    float shownFor_ = 0;
    float toastLeft_ = 0;
    std::vector<std::string> toastTexts_;
};

}  // namespace sparvo
