/*
 * Drives five motion components, with a fresh headless world for every test, and reads back the
 * transforms they turn or move. A test sets a component's fields or calls its methods, advances
 * the world by a chosen time, then compares angles or positions. The time stepped is therefore
 * part of each expected number. State carries over within a test, so later expectations build on
 * earlier steps and the order of the steps matters. Angles that may be read back as 350 rather
 * than -10 go through one folding helper first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "support/HeadlessWorld.h"
#include "view/CameraOrbit.h"
#include "view/QoAngularVelocity.h"
#include "view/SelfRotate.h"
#include "view/TargetMovement.h"
#include "view/UserRotate.h"

namespace sparvo::testing {
namespace {

// The angle in (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign of its input and leaves a value within 360 of zero, so one fold either
    // way is enough: 330 becomes -30, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

TEST(Motion, AngularVelocityDiesAwayByASixthEachFrameAndTheClampHoldsThePitch) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("Spinner");
    QoAngularVelocity& spin = object.AddComponent<QoAngularVelocity>();
    spin.angularVelocity = {0, 0, 6};
    // The frame turns by the full velocity before the velocity shrinks: 6 degrees, leaving 5, then
    // 5 more for 11, leaving 25/6.
    w.Step(1.0 / 60);
    EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), 6, 1e-3);
    EXPECT_NEAR(spin.angularVelocity.z, 5, 1e-4);
    w.Step(1.0 / 60);
    EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), 11, 1e-3);
    EXPECT_NEAR(spin.angularVelocity.z, 25.0 / 6, 1e-4);

    // The pitch starts at 70, beyond the limit, and must come back to 30, while yaw and roll keep
    // their 20 and 11 despite the velocity of 40 about y.
    spin.worldAndClampX = true;
    spin.angularVelocity = {40, 40, 0};
    object.transform().SetEulerAngles({70, 20, 11});
    w.StepFrames(5);
    const Vector3 held = object.transform().eulerAngles();
    EXPECT_NEAR(held.x, 30, 1e-2);
    EXPECT_NEAR(Signed(held.y), 20, 1e-2);
    EXPECT_NEAR(Signed(held.z), 11, 1e-2);
}

TEST(Motion, AngularVelocityResetsTurnToTheirAnglesOverTheirTime) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("Spinner");
    QoAngularVelocity& spin = object.AddComponent<QoAngularVelocity>();
    spin.angularVelocity = {0, 5, 0};
    spin.AnimSetRotation({0, 0, 90}, 0.5f, Ease::Linear);
    // The leftover spin is dropped at the call itself, before any frame, so it cannot add to the
    // turn.
    EXPECT_EQ(spin.angularVelocity.y, 0);
    w.StepFor(0.25);
    // The turn runs at 180 degrees a second, so 1.5 degrees allows for about 0.008 s of frame
    // timing.
    EXPECT_NEAR(Signed(object.transform().eulerAngles().z), 45, 1.5);
    w.StepFor(0.3);
    EXPECT_NEAR(Signed(object.transform().eulerAngles().z), 90, 1e-2);
    // The added angle counts from where the object stands: 90 - 30 = 60.
    spin.AnimSetRotationAdd({0, 0, -30}, 0.2f, Ease::OutQuad);
    w.StepFor(0.25);
    EXPECT_NEAR(Signed(object.transform().eulerAngles().z), 60, 1e-2);
}

TEST(Motion, SelfRotateTurnsSteadilyAndTiltAddsATurnAboutTheViewAxis) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("Rays");
    SelfRotate& rotate = object.AddComponent<SelfRotate>();
    rotate.rotateSpeed = {0, 0, 30};
    w.StepFor(1.0, 0.05);
    EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), 30, 0.6);
    rotate.attitude = {1, 1, 0.5f};  // 4 x 2.5 degrees more about z, once
    w.Step(0.05);
    EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), 30 + 1.5f + 10, 0.8);
    // The attitude is unchanged, so this frame adds only its own 30 x 0.05 = 1.5 degrees; a tilt
    // applied again would give 53 instead of 43.
    w.Step(0.05);
    EXPECT_NEAR(Signed(object.transform().localEulerAngles().z), 30 + 3 + 10, 0.8);
}

TEST(Motion, UserRotateTurnsOnlyAboutTheAxesItsSpeedPointsAlong) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("Globe");
    UserRotate& rotate = object.AddComponent<UserRotate>();
    rotate.rotateSpeed = {0, 1, 0};
    w.Step();
    PointerEventData e;
    rotate.OnPointerDown(e);
    EXPECT_EQ(rotate.myState, UserRotate::State::Rotating);
    // The sideways 12 turns about y; the 7 would turn about x, where the speed is zero.
    e.delta = {12, 7};
    rotate.OnDrag(e);
    const Vector3 angles = object.transform().localEulerAngles();
    EXPECT_NEAR(Signed(angles.x), 0, 1e-3);
    EXPECT_NEAR(Signed(angles.y), -12, 1e-3) << "against the drag";
    EXPECT_NEAR(Signed(angles.z), 0, 1e-3);
    rotate.OnPointerUp(e);
    EXPECT_EQ(rotate.myState, UserRotate::State::Normal);
}

TEST(Motion, CameraOrbitKeepsItsPitchAndDistanceInTheirRanges) {
    HeadlessWorld w;
    GameObject& rig = w->CreateObject("Rig");
    GameObject& camera = w->CreateObject("Camera", &rig.transform());
    CameraOrbit& orbit = camera.AddComponent<CameraOrbit>();
    w.Step();
    struct Case {
        Vector2 motion;
        float wheel;
        float pitch, distance;
    };
    // Up by 50 x 4 would be -200 degrees; each wheel notch changes the distance by 60 % of it.
    for (const Case& c :
         {Case{{0, 50}, 0, 0, 10}, Case{{0, -100}, 0, 90, 10}, Case{{0, 0}, 5, 90, 1.5f},
          Case{{0, 0}, -40, 90, 37.5f}, Case{{0, 0}, -40, 90, 100}}) {
        orbit.Move(c.motion);
        orbit.Scroll(c.wheel);
        w.Step();
        EXPECT_EQ(orbit._LocalRotation.y, c.pitch);
        EXPECT_FLOAT_EQ(orbit._CameraDistance, c.distance);
    }
    // The fields hold the requested values at once, but the transforms ease towards them and need
    // time to settle.
    w.StepFor(3);
    EXPECT_NEAR(camera.transform().localPosition().z, -100, 0.01);
    EXPECT_NEAR(rig.transform().eulerAngles().x, 90, 0.5);

    orbit.ToggleDisabled();
    // Were it still listening, this would lower the pitch by 80, to 10.
    orbit.Move({0, 20});
    w.Step();
    EXPECT_TRUE(orbit.CameraDisabled);
    EXPECT_EQ(orbit._LocalRotation.y, 90) << "the mouse has no hold while it is off";
}

TEST(Motion, TargetMovementEasesItsDepthAndCarriesItsParent) {
    HeadlessWorld w;
    GameObject& root = w->CreateObject("Root");
    root.transform().SetPosition({1, 2, 3});
    GameObject& object = w->CreateObject("Target", &root.transform());
    object.transform().SetLocalPosition({0, 0, -10});
    TargetMovement& movement = object.AddComponent<TargetMovement>();
    movement.moveSmooth = 6;
    w.Step(0.1);
    movement.targetZ = -4;
    movement.moveAmount = {0.5f, -1};
    w.Step(0.1);
    // One step closes 6 x 0.1 = 0.6 of the gap of 6, which ends at -6.4, while the parent takes
    // its whole offset in the same step and keeps its depth.
    EXPECT_NEAR(object.transform().localPosition().z, -10 + 6 * 0.6, 1e-4);
    const Vector3 at = root.transform().position();
    EXPECT_NEAR(at.x, 1.5, 1e-5);
    EXPECT_NEAR(at.y, 1, 1e-5);
    EXPECT_NEAR(at.z, 3, 1e-5);
    movement.AnimSetTargetZ(-20, 0.5f);
    // Longer than the 0.5 s asked for, because the object still eases after its target once that
    // has arrived.
    w.StepFor(2);
    EXPECT_NEAR(object.transform().localPosition().z, -20, 1e-3);
}

}  // namespace
}  // namespace sparvo::testing
