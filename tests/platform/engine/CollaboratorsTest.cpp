#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// An interface a caller declares, with a do-nothing default.
class Chime {
public:
    virtual ~Chime() = default;
    virtual int Ring() { return 0; }
};

// A feature that answers for the interface while its object lives.
struct Bell : Behaviour<Bell>, Chime {
    void Awake() override { world().Provide<Chime>(*this); }
    void OnDestroy() override { world().Withdraw<Chime>(*this); }
    int Ring() override { return 7; }
};

TEST(Collaborators, AFeatureAnswersWhileItLivesAndTheDefaultAnswersOtherwise) {
    HeadlessWorld w;
    EXPECT_EQ(w->Provided<Chime>(), nullptr);
    EXPECT_EQ(w->Use<Chime>().Ring(), 0);

    GameObject& bell = w->CreateObject("bell");
    bell.AddComponent<Bell>();
    EXPECT_EQ(w->Use<Chime>().Ring(), 7);
    w->Destroy(bell);
    w.Step();
    EXPECT_EQ(w->Provided<Chime>(), nullptr);
    EXPECT_EQ(w->Use<Chime>().Ring(), 0);
}

TEST(Collaborators, OnlyTheRegisteredOneWithdrawsAndWorldsNeverShare) {
    struct Fake : Chime {
        int Ring() override { return 3; }
    } first, second;
    HeadlessWorld w, other;
    w->Provide<Chime>(first);
    w->Provide<Chime>(second);  // the newer one answers
    w->Withdraw<Chime>(first);  // an older one going leaves the newer in place
    EXPECT_EQ(w->Provided<Chime>(), &second);
    EXPECT_EQ(other->Provided<Chime>(), nullptr);
    w->Withdraw<Chime>(second);
    EXPECT_EQ(w->Provided<Chime>(), nullptr);
}

}  // namespace
}  // namespace sparvo
