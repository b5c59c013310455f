#pragma once

#include <functional>
#include <string>

#include "board/painting/RatingGuide.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

class CommentGuide;

// Decides when the rating guide may appear: plan A the first time (after enough days, completed
// pictures, rewarded videos or texture changes), plan B afterwards (a few times, days apart). The
// thresholds come from the remote configuration. It answers the painting screen's rating-guide
// calls while it lives.
class CommentManager : public QoSingleMono<CommentManager> {
public:
    // Why the guide appeared.
    enum EnterType {
        kCompletedA = 0,
        kDaysA = 1,
        kCompletedB = 2,
        kRewarded = 3,
        kTextureChanges = 4,
    };

    // Makes the guide pop-up (the scene's template).
    std::function<CommentGuide*()> commentGuide;
    int commentEnterType = kCompletedA;
    std::string commentPage = "A";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool ShowGuide();
    // Opens the guide pop-up; nothing when there is no template.
    CommentGuide* OpenGuide();
    // The gallery's simpler rating pop-up: due after enough completed pictures, until the store
    // link was used or it was shown often enough.
    static bool GalleryPopUpDue();
    static int DaysFrom2000Now();
    static int DaysSince(const std::string& key);

private:
    struct PaintingCalls : RatingGuide {
        bool ShowGuide() const override { return owner->ShowGuide(); }
        void OpenGuide() override { owner->OpenGuide(); }
        CommentManager* owner = nullptr;
    };

    bool PlanB();
    bool PlanA();
    // 3 for rewarded videos, 4 for texture changes, `otherwise` else (when the reason holds).
    int ReasonOr(int otherwise, bool completedReason) const;

    PaintingCalls paintingCalls_;
};

}  // namespace sparvo
