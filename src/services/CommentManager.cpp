/*
 * Decides from stored counters and dates whether the rating guide is due, and opens it on request.
 * `ShowGuide` picks plan A or B by a key that `CommentGuide` writes when it starts, so showing the
 * guide once moves later checks to plan B. A successful check also records the reason and page
 * that the guide later puts in its report. `ShowGuide` is therefore not a plain query: call it
 * once for each intended showing, before `OpenGuide`.
 */
#include "services/CommentManager.h"

#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AndroidConfig.h"
#include "services/CommentGuide.h"

namespace sparvo {

namespace {

// The remote thresholds, or their defaults before any configuration lives.
struct Thresholds {
    int commentDays_A = 3;
    int commentCompleteTemplateNumber_A = 4;
    int commentShowCount_B = 5;
    int commentDays_B = 5;
    int commentCompleteTemplateNumber_B = 1;
    int commentShowRewarded = 2;
    int commentSequinSwitchCount = 2;
    // With zero, `GalleryPopUpDue` cannot pass its `shown < showCommentFrequency` test, so the
    // gallery pop-up stays off until a configuration raises it.
    int showCommentFrequency = 0;
    int firstShowCommentTemplateNumber = 0;
    int cycleShowcommentTemplateNUmber = 0;
};

Thresholds Config() {
    Thresholds t;
    const AndroidConfig* c = AndroidConfig::Instance();
    if (!c) return t;
    t.commentDays_A = c->commentDays_A;
    t.commentCompleteTemplateNumber_A = c->commentCompleteTemplateNumber_A;
    t.commentShowCount_B = c->commentShowCount_B;
    t.commentDays_B = c->commentDays_B;
    t.commentCompleteTemplateNumber_B = c->commentCompleteTemplateNumber_B;
    t.commentShowRewarded = c->commentShowRewarded;
    t.commentSequinSwitchCount = c->commentSequinSwitchCount;
    t.showCommentFrequency = c->showCommentFrequency;
    t.firstShowCommentTemplateNumber = c->firstShowCommentTemplateNumber;
    t.cycleShowcommentTemplateNUmber = c->cycleShowcommentTemplateNUmber;
    return t;
}

}  // namespace

void CommentManager::Awake() {
    QoSingleMono<CommentManager>::Awake();
    // The owner must be set before the calls are provided, since they use it without a null check.
    paintingCalls_.owner = this;
    world().Provide<RatingGuide>(paintingCalls_);
}

void CommentManager::Start() {
    // Written only once, because plan A measures its days from this first start; a later write
    // would restart the wait.
    if (!PlayerPrefs::HasKey("_FirstShowDay_CommentA")) {
        PlayerPrefs::SetString("_FirstShowDay_CommentA", Clock::Format(Clock::Now()));
        PlayerPrefs::Save();
    }
}

void CommentManager::OnDestroy() {
    // `paintingCalls_` is a member of this object, so it must be withdrawn before the manager goes
    // away.
    world().Withdraw<RatingGuide>(paintingCalls_);
}

int CommentManager::DaysFrom2000Now() {
    return Clock::Now().DaysFrom2000();
}

// A stored text that does not parse gives 0 days, which reads as "today" and so fails any positive
// day threshold.
int CommentManager::DaysSince(const std::string& key) {
    auto day = Clock::Parse(PlayerPrefs::GetString(key));
    return day ? DaysFrom2000Now() - day->DaysFrom2000() : 0;
}

// The order sets the priority: with both enough videos and enough texture changes, the result is
// `kRewarded`. If no reason holds, the previous `commentEnterType` is kept.
int CommentManager::ReasonOr(int otherwise, bool completedReason) const {
    const Thresholds c = Config();
    if (PlayerPrefs::GetInt("ShowRewardedCount") >= c.commentShowRewarded) return kRewarded;
    if (PlayerPrefs::GetInt("ValueChangedCompleteTemplateNumber") >= c.commentSequinSwitchCount)
        return kTextureChanges;
    return completedReason ? otherwise : commentEnterType;
}

bool CommentManager::ShowGuide() {
    if (PlayerPrefs::HasKey("FiveStar")) return false;
    return PlayerPrefs::HasKey("FirstShowGuide_A") ? PlanB() : PlanA();
}

// The cap and the day gap must both allow it, and then one of the three counters is enough.
bool CommentManager::PlanB() {
    const Thresholds c = Config();
    if (PlayerPrefs::GetInt("CommentShowCount_B") >= c.commentShowCount_B) return false;
    if (DaysSince("_CurShowDay_CommentB") < c.commentDays_B) return false;
    if (PlayerPrefs::GetInt("ShowRewardedCount") < c.commentShowRewarded &&
        PlayerPrefs::GetInt("ValueChangedCompleteTemplateNumber") < c.commentSequinSwitchCount &&
        PlayerPrefs::GetInt("CompleteTemplate_CommentGuideCount") <
            c.commentCompleteTemplateNumber_B)
        return false;
    // The showing is counted when it is granted, not when the pop-up opens. With the default cap
    // of 5, the fifth grant stores 5 and the next call returns false.
    PlayerPrefs::SetInt("CommentShowCount_B", PlayerPrefs::GetInt("CommentShowCount_B") + 1);
    commentEnterType = ReasonOr(kCompletedB, PlayerPrefs::GetInt("HasCompleteTemplateNumber") >=
                                                 c.commentCompleteTemplateNumber_B);
    commentPage = "B";
    return true;
}

// Enough days plus one completed picture is sufficient; otherwise one of the three counters must
// reach its threshold. With the defaults, day 3 with 1 picture passes, and so does day 1 with 4
// pictures, but day 1 with 3 pictures needs videos or texture changes.
bool CommentManager::PlanA() {
    const Thresholds c = Config();
    const int days = DaysSince("_FirstShowDay_CommentA");
    const int completed = PlayerPrefs::GetInt("HasCompleteTemplateNumber");
    const bool completedReason = completed >= c.commentCompleteTemplateNumber_A;
    if (days < c.commentDays_A || completed <= 0) {
        const bool anyReason = PlayerPrefs::GetInt("ShowRewardedCount") >= c.commentShowRewarded ||
                               PlayerPrefs::GetInt("ValueChangedCompleteTemplateNumber") >=
                                   c.commentSequinSwitchCount ||
                               completedReason;
        if (!anyReason) return false;
    }
    // Passing true is right here: with too few days the check above let through only a call with
    // some reason, so if it is neither videos nor texture changes it must be completed pictures.
    commentEnterType = days >= c.commentDays_A ? kDaysA : ReasonOr(kCompletedA, true);
    commentPage = "A";
    return true;
}

CommentGuide* CommentManager::OpenGuide() {
    return commentGuide ? commentGuide() : nullptr;
}

// Each showing raises the number of pictures needed. With a first threshold of 3 and a cycle of 5,
// it is due at 3, then 8, then 13 pictures. Nothing here raises the shown count.
bool CommentManager::GalleryPopUpDue() {
    const Thresholds c = Config();
    const int shown = PlayerPrefs::GetInt("HasShowCommentFrequency");
    return PlayerPrefs::GetInt("HasCompleteTemplateNumber") >=
               c.firstShowCommentTemplateNumber + c.cycleShowcommentTemplateNUmber * shown &&
           PlayerPrefs::GetInt("HasClickComment") == 0 && shown < c.showCommentFrequency;
}

}  // namespace sparvo
