/*
 * Runs the rating pop-up from the moment it starts until it is destroyed. `Start` picks the face
 * from a stored key; after that each answer handler stores what must be remembered, reports the
 * result and ends in `Close`, which saves the stored values and shrinks the card away. `chosen_`
 * ties the star taps to the opening animation and the submit button. `closing_` makes the answer
 * handlers ignore further taps while the card is still shrinking.
 */
#include "services/CommentGuide.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/CommentManager.h"
#include "services/PanelStyle.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

namespace {

constexpr int kClosed = 1;
constexpr int kStore = 2;
constexpr int kFeedback = 3;

void SetShown(const Ref<GameObject>& part, bool shown) {
    if (GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void CommentGuide::MarkShownToday() {
    PlayerPrefs::SetString("_CurShowDay_CommentB", Clock::Format(Clock::Now()));
}

void CommentGuide::Start() {
    // `CommentManager` compares "ShowRewardedCount" with its threshold, so deleting it makes that
    // reason count again from zero once the guide has appeared.
    PlayerPrefs::DeleteKey("ValueChangedCount");
    PlayerPrefs::DeleteKey("ShowRewardedCount");
    // Must be read before the key is written below, or the first showing would already count as
    // plan B. `CommentManager::ShowGuide` tests the same key, so its plan and the face agree.
    const bool planB = PlayerPrefs::HasKey("FirstShowGuide_A");
    SetShown(faceA, !planB);
    SetShown(faceB, planB);
    if (planB) {
        // Plan B stamps the day on opening, so the gap between showings holds even when the player
        // goes to the store, whose handler stamps nothing.
        MarkShownToday();
    } else {
        PlayerPrefs::SetInt("FirstShowGuide_A", 1);
    }
    PlayerPrefs::DeleteKey("CompleteTemplate_CommentGuide");
    PlayerPrefs::Save();
    if (Button* submit = submitA.Get()) PanelStyle::SetUsable(*submit, false);
    if (!planB) StartRoutine(StarAnimation());
}

Routine CommentGuide::StarAnimation() {
    for (const Ref<Text>& star : stars)
        if (Text* s = star.Get()) s->transform().SetLocalScale({0, 0, 1});
    co_await WaitSeconds(0.3);
    for (const Ref<Text>& star : stars) {
        if (Text* s = star.Get()) {
            s->gameObject().SetActive(true);
            DOScale(s->transform(), Vector3{1, 1, 1}, 0.8f)->SetEase(Ease::OutBack);
        }
        co_await WaitSeconds(0.1);
    }
    // The fifth star starts growing about 0.7 s in and needs 0.8 s, so it is full at about 1.5 s.
    // This wait ends at about 1.9 s, leaving the full row visible for a moment.
    co_await WaitSeconds(0.8 + 0.3);
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        Text* s = it->Get();
        if (!s || chosen_ > 0) co_return;  // the player's choice stands
        DOScale(s->transform(), Vector3{0, 0, 1}, 0.3f)->SetEase(Ease::InQuart);
        co_await WaitSeconds(0.05);
    }
    co_await WaitSeconds(0.3);
    // The last shrink started 0.35 s earlier and takes 0.3 s, so it has finished here. The choice
    // is tested again because a tap may have come during the wait.
    if (chosen_ == 0)
        for (const Ref<Text>& star : stars)
            if (Text* s = star.Get()) s->gameObject().SetActive(false);
}

// `starIndex` counts from 1: a tap on 3 shows `stars[0]` to `stars[2]` and hides the other two. A
// later tap may raise or lower the choice.
void CommentGuide::OnTapStarClick(int starIndex) {
    if (starIndex < 1 || starIndex > kStars) return;
    chosen_ = starIndex;
    for (int i = 0; i < kStars; ++i) {
        Text* s = stars[static_cast<size_t>(i)].Get();
        if (!s) continue;
        // A tween left running would overwrite the full scale set on the next line.
        world().tweens().KillTweens(s->transform());
        s->transform().SetLocalScale({1, 1, 1});
        s->gameObject().SetActive(i < starIndex);
    }
    if (Button* submit = submitA.Get()) PanelStyle::SetUsable(*submit, true);
}

void CommentGuide::Report(int result, int starsGiven) {
    const CommentManager* manager = CommentManager::Instance();
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance())
        analytics->StoreScoring(result, starsGiven, manager ? manager->commentEnterType : 0,
                                manager ? manager->commentPage : "A");
}

void CommentGuide::OnClickGuide_AComment() {
    if (chosen_ == 0 || closing_) return;
    if (chosen_ == kStars) {
        AdsManager::StartAppShop();
        Report(kStore, kStars);
        // This key makes `CommentManager::ShowGuide` return false from now on.
        PlayerPrefs::SetInt("FiveStar", kStars);
    } else {
        MarkShownToday();
        OpenFeedback();
        Report(kFeedback, chosen_);
    }
    PlayerPrefs::SetInt("FirstShowGuide_A", 1);
    Close();
}

void CommentGuide::OnClickFeedback_A() {
    if (closing_) return;
    MarkShownToday();
    OpenFeedback();
    Report(kFeedback, chosen_);
    Close();
}

void CommentGuide::OnClickGuide_BComment() {
    if (closing_) return;
    AdsManager::StartAppShop();
    Report(kStore, kStars);
    Close();
}

void CommentGuide::OnClickFeedback_B() {
    if (closing_) return;
    MarkShownToday();
    OpenFeedback();
    // This face asks for no stars, so -1 keeps the answer apart from the 0 that plan A reports
    // when nothing was chosen.
    Report(kFeedback, -1);
    Close();
}

void CommentGuide::CloseCommentGuide() {
    if (closing_) return;
    MarkShownToday();
    PlayerPrefs::SetInt("FirstShowGuide_A", 1);
    Report(kClosed, chosen_);
    Close();
}

void CommentGuide::OpenFeedback() {
    if (feedbackForm) feedbackForm();
}

void CommentGuide::Close() {
    closing_ = true;
    PlayerPrefs::Save();
    // The callback holds a `Ref` instead of `this`, so it does nothing if the object is gone
    // before the tween completes. Without a card there is no tween to wait for, and the object is
    // destroyed at once.
    Ref<GameObject> self(gameObject());
    auto destroy = [self] {
        if (GameObject* o = self.Get()) o->world().Destroy(*o);
    };
    RectTransform* card = window.Get();
    if (!card) {
        destroy();
        return;
    }
    DOScale(card->transform(), Vector3{0, 0, 1}, 0.2f)->SetEase(Ease::InBack)->OnComplete(destroy);
}

void CommentGuide::RemapReferences(const CloneMap& map) {
    map.Remap(window);
    for (Ref<Text>& star : stars) map.Remap(star);
    map.Remap(faceA);
    map.Remap(faceB);
    map.Remap(submitA);
}

}  // namespace sparvo
