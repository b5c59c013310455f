/*
 * Plays test adverts and toasts on top of the game and reports each step through send. An advert
 * goes from Load, by way of a timer, to loaded; Show uses it up and opens a card, and CloseCard
 * reports the end and loads the next. Update drives all that takes time: the timers, the card's
 * countdown and the toast. One card at most is open at a time, and cardKind_, remaining_ and
 * shownFor_ describe it.
 */
#include "platform/backend/desktop/DesktopHostOverlay.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {

namespace {

Text& Label(World& world, Transform& parent, const std::string& text, int size, Vector2 at,
            Vector2 box) {
    GameObject& object = world.CreateObject("Label", &parent);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    return label;
}

}  // namespace

// Event names are this prefix plus a word, such as REWARD_ and LOADED. The last return covers a
// value outside the enum.
std::string DesktopHostOverlay::Prefix(Kind kind) {
    switch (kind) {
        case Kind::Interstitial:
            return "INTERSTITIAL_";
        case Kind::Reward:
            return "REWARD_";
        case Kind::Splash:
            return "SPLASH_";
    }
    return "";
}

DesktopHostOverlay::Advert& DesktopHostOverlay::Of(Kind kind) {
    return kind == Kind::Interstitial ? interstitial : kind == Kind::Reward ? reward : splash;
}

// Only queues the call. It runs from a later Update, even for a delay of zero.
void DesktopHostOverlay::After(double seconds, std::function<void()> run) {
    timers_.push_back({world().time().realtimeSinceStartup() + seconds, std::move(run)});
}

void DesktopHostOverlay::Load(Kind kind) {
    Advert& advert = Of(kind);
    // One request per kind at a time: a repeated call neither sends a second event nor starts a
    // second timer.
    if (advert.loaded || advert.loading) return;
    advert.loading = true;
    const std::string prefix = Prefix(kind);
    send(prefix + (kind == Kind::Splash ? "REQUEST" : "REQUESTING"));
    // With a fillDelay of 1, REWARD_REQUESTING is sent now and REWARD_LOADED in the first Update
    // at least a second later. With noFill, both flags end up false, so a later Load can try
    // again.
    After(fillDelay, [this, kind, prefix] {
        Advert& a = Of(kind);
        a.loading = false;
        a.loaded = !noFill;
        send(prefix + (noFill ? "FAILED" : "LOADED"));
    });
}

GameObject& DesktopHostOverlay::Panel(const std::string& name) {
    GameObject& panel = world().CreateObject(name, &transform());
    panel.AddComponent<RectTransform>().Stretch();
    return panel;
}

// Returns false, and sends nothing, when the kind is not loaded or a card is already open.
bool DesktopHostOverlay::Show(Kind kind) {
    Advert& advert = Of(kind);
    if (!advert.loaded || cardShown()) return false;
    // An advert serves one showing; clearing this also lets the Load in CloseCard through.
    advert.loaded = false;
    cardKind_ = kind;
    GameObject& card = Panel("Test Advert");
    card.AddComponent<Image>().color = Color(0.07f, 0.08f, 0.11f, 0.96f);
    World& w = world();
    const char* title = kind == Kind::Reward   ? "测试激励广告 Test rewarded advert"
                        : kind == Kind::Splash ? "Sparvo Sequins"
                                               : "测试插屏广告 Test interstitial";
    Label(w, card.transform(), title, 60, {0, 200}, {1000, 200});
    countdown_ = &Label(w, card.transform(), "", 48, {0, -20}, {900, 120});
    // A splash has no close button; Update closes it when its time is up.
    if (kind != Kind::Splash) {
        GameObject& close = w.CreateObject("Close", &card.transform());
        close.AddComponent<RectTransform>().Place({1, 1}, {1, 1}, {-110, -140}, {160, 160});
        Image& face = close.AddComponent<Image>();
        face.color = Color(1, 1, 1, 0.9f);
        Button& button = close.AddComponent<Button>();
        button.targetGraphic = &face;
        Ref<DesktopHostOverlay> self(this);
        button.onClick.AddListener([self] {
            if (DesktopHostOverlay* o = self.Get()) o->CloseCard();
        });
        Text& x = Label(w, close.transform(), "✕", 80, {0, 0}, {160, 160});
        x.color = Color::Black();
    }
    card_ = &card;
    // An interstitial starts at zero: it shows no countdown and can be closed at once.
    remaining_ = kind == Kind::Reward ? duration : kind == Kind::Splash ? 2.0f : 0.0f;
    shownFor_ = 0;
    send(Prefix(kind) + (kind == Kind::Splash ? "IMPRESSION" : "OPEN"));
    return true;
}

bool DesktopHostOverlay::cardShown() const {
    return card_.Get() != nullptr;
}

void DesktopHostOverlay::CloseCard() {
    GameObject* card = card_.Get();
    // A second tap on the close button finds no card and so sends no second event.
    if (!card) return;
    world().Destroy(*card);
    // Cleared at once, so that cardShown is false from here on and another card may open.
    card_ = nullptr;
    const std::string prefix = Prefix(cardKind_);
    if (cardKind_ == Kind::Reward) {
        // With a duration of 5, closing after 3 seconds leaves about 2 and sends REWARD_CLOSE;
        // after the full 5 it sends REWARD_COMPLETE. A splash sends nothing on closing.
        send(prefix + (remaining_ <= 0 ? "COMPLETE" : "CLOSE"));  // CLOSE: left before the end
    } else if (cardKind_ == Kind::Interstitial) {
        send(prefix + "CLOSE");
    }
    Load(cardKind_);  // the next one of its kind starts loading
}

// A banner has no loading step: it appears and reports its impression at once, or reports a
// failure under noFill. A call while one is up does nothing.
void DesktopHostOverlay::ShowBanner() {
    if (banner_) return;
    if (noFill) {
        send("BANNER_FAILED");
        return;
    }
    GameObject& strip = world().CreateObject("Test Banner", &transform());
    strip.AddComponent<RectTransform>().Place({0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0});
    strip.AddComponent<Image>().color = Color(0.95f, 0.78f, 0.25f, 1);
    Text& label =
        Label(world(), strip.transform(), "测试横幅广告 Test banner", 44, {0, 0}, {1000, 150});
    label.color = Color(0.2f, 0.15f, 0.05f);
    banner_ = &strip;
    send("BANNER_IMPRESSION");
}

void DesktopHostOverlay::HideBanner() {
    if (GameObject* strip = banner_.Get()) world().Destroy(*strip);
    banner_ = nullptr;
}

bool DesktopHostOverlay::bannerShown() const {
    return banner_.Get() != nullptr;
}

void DesktopHostOverlay::Toast(const std::string& text, float seconds) {
    // Keeps the text after its toast has gone; each call adds one entry.
    toastTexts_.push_back(text);
    // A new toast replaces the old one at once, so the two never overlap.
    if (GameObject* old = toast_.Get()) world().DestroyImmediate(*old);
    GameObject& toast = world().CreateObject("Toast", &transform());
    toast.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, {0, 320}, {960, 140},
                                              {0.5f, 0});
    toast.AddComponent<Image>().color = Color(0, 0, 0, 0.75f);
    Text& label = Label(world(), toast.transform(), text, 40, {0, 0}, {920, 130});
    label.color = Color::White();
    toast_ = &toast;
    toastLeft_ = seconds;
}

void DesktopHostOverlay::Update() {
    const float dt = world().time().unscaledDeltaTime();
    const double now = world().time().realtimeSinceStartup();
    // The list is moved out first, so a callback may call After without disturbing this loop. What
    // it adds waits for the next Update, and timers not yet due are put back.
    auto due = std::move(timers_);
    timers_.clear();
    for (auto& timer : due) {
        if (timer.at <= now + 1e-9) {
            timer.run();
        } else {
            timers_.push_back(std::move(timer));
        }
    }
    if (cardShown()) {
        shownFor_ += dt;
        // Ends a rewarded card at half time: with a duration of 5, after about 2.5 seconds, while
        // time remains, so REWARD_CLOSE is sent. Interstitials have no time remaining and are not
        // closed this way.
        if (closeEarly && cardKind_ != Kind::Splash && shownFor_ >= duration / 2 &&
            remaining_ > 0) {
            CloseCard();
        } else {
            remaining_ = std::max(0.0f, remaining_ - dt);
            if (Text* t = countdown_.Get()) {
                // Rounded up, so 4.2 seconds left reads "5 s" and the last second reads "1 s"
                // until it is over.
                t->text = remaining_ > 0
                              ? std::to_string(static_cast<int>(std::ceil(remaining_))) + " s"
                              : (cardKind_ == Kind::Reward ? "奖励已获得 Reward earned" : "");
            }
            if (cardKind_ == Kind::Splash && remaining_ <= 0) CloseCard();
        }
    }
    // The time is counted down only while a toast is up, because the subtraction is behind the
    // first test.
    if (toast_ && (toastLeft_ -= dt) <= 0) {
        world().Destroy(*toast_);
        toast_ = nullptr;
    }
}

}  // namespace sparvo
