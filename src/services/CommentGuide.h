#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sparvo {

class CommentGuideFeedBack;

// The star-rating pop-up of the rating guide. Plan A asks for stars: five go to the store page,
// fewer to the feedback form; plan B offers the store or the feedback form at once. Every answer
// is reported ("StoreScoring": 1 closed, 2 store, 3 feedback) and the pop-up closes.
class CommentGuide : public Behaviour<CommentGuide> {
public:
    static constexpr int kStars = 5;

    Ref<RectTransform> window;            // the card, which shrinks away when the guide closes
    std::array<Ref<Text>, kStars> stars;  // the filled stars over their outlines
    Ref<GameObject> faceA;
    Ref<GameObject> faceB;
    Ref<Button> submitA;
    // Makes the feedback form next to the guide.
    std::function<CommentGuideFeedBack*()> feedbackForm;

    int chosenStars() const { return chosen_; }

    void Start() override;

    void OnTapStarClick(int starIndex);
    void OnClickGuide_AComment();
    void OnClickFeedback_A();
    void OnClickGuide_BComment();
    void OnClickFeedback_B();
    void CloseCommentGuide();

    void RemapReferences(const CloneMap& map) override;

private:
    Routine StarAnimation();
    void Report(int result, int stars);
    void OpenFeedback();
    void Close();
    static void MarkShownToday();

    int chosen_ = 0;
    bool closing_ = false;
};

}  // namespace sparvo
