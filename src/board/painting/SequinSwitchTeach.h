#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// The look-switch hint: until the player has once opened the look switcher ("SequinTeach"), a
// hand points at the look button for 7 s when the picture is 20 %, 50 % and 80 % painted. A
// step whose button is hidden or gone is passed without a hand.
class SequinSwitchTeach : public Behaviour<SequinSwitchTeach> {
public:
    static constexpr double kFirstWait = 3;
    static constexpr double kCheckEvery = 0.5;
    static constexpr double kHandSeconds = 7;

    std::vector<float> showSequinSwitchTeachStep{0.2f, 0.5f, 0.8f};
    Ref<GameObject> switchToturialHand;
    Ref<RectTransform> btnSequin;
    // Where the finger tip lands from the button's centre; the hand and the button lie on
    // full-screen parents alike.
    Vector2 handOffset{24, -24};
    RoutineHandle sequinSwitchRoutine;

    // Starts the hint over for the picture just opened (nothing once the switcher was opened).
    void StopSequinSwitchTeach();
    Routine ShowSequinSwithTeach();
    // The hint ends: no routine, no hand.
    void Stop();
    bool HandActive() const;
    // The steps passed so far (tests).
    int stepsShown() const { return stepsShown_; }

    void RemapReferences(const CloneMap& map) override;

private:
    static bool Taught();
    bool ButtonShown() const;
    void ShowHand(bool shown);
    void PlaceHand();
    // The painted fraction of the painting screen's board; nothing before the first sequin.
    static std::optional<float> PaintedFraction();

    int stepsShown_ = 0;
};

}  // namespace sparvo
