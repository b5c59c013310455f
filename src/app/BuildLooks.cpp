/*
 * Adds the look switcher and the sparkle brush to the painting screen, and the look icon to the
 * share screen's button. The brush is a full-size panel that holds a particle template, a parent
 * for its trails and the collider of the board's brush. That collider is found by the name
 * \"Ball\", so the board camera's objects have to be made before BuildLooks runs. The share icon
 * is a separate call because it needs the finished share screen.
 */
#include "app/BuildLooks.h"

#include "board/SequinArt.h"
#include "board/painting/GamingUI.h"
#include "board/painting/LookSwitcherScreen.h"
#include "board/painting/ParticlePanel.h"
#include "board/painting/SequinSwitch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "share/ShareCanvas.h"

namespace sparvo {

namespace {

// The sparkles a finger leaves: small stars that drift, shrink into the color and fade.
ParticleSystem& Sparkle(World& world, Transform& parent) {
    GameObject& object = world.CreateObject("Sparkle", &parent);
    ParticleSystem& sparkle = object.AddComponent<ParticleSystem>();
    sparkle.playOnAwake = false;
    sparkle.looping = true;
    sparkle.duration = 1;
    // At 60 a second and 0.7 seconds of life, about 42 stars are alive at once in a running
    // system.
    sparkle.rateOverTime = 60;
    sparkle.startLifetime = 0.7f;
    sparkle.startSpeed = 0.35f;
    sparkle.startSpeedSpread = 0.25f;
    sparkle.startSize = 0.16f;
    sparkle.shapeAngle = 180;
    sparkle.shapeRadius = 0.05f;
    // In world space, stars already left behind stay in place when the emitter moves on.
    sparkle.simulationSpace = SimulationSpace::World;
    sparkle.sprite = SequinArt::Star();
    sparkle.SetSortingLayer("sequinUp");
    sparkle.sortingOrder = 1000;
    sparkle.colorOverLifetimeEnabled = true;
    // The color keys stay white while the second list fades the star: full at birth, 0.8 at 60
    // percent of its life (0.42 seconds) and gone at the end.
    sparkle.colorOverLifetime.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                      {{1, 0}, {0.8f, 0.6f}, {0, 1}});
    // The template itself stays inactive, so it emits nothing where it stands.
    object.SetActive(false);
    return sparkle;
}

void BuildParticlePanel(World& world, GamingUI& screen) {
    // Over the painting screen and under the screens that come after it.
    Transform* canvas = screen.transform().parent();
    GameObject& panel = world.CreateObject("ParticlePanel", canvas ? canvas : &screen.transform());
    // Inactive while it is put together, so ParticlePanel wakes with its image, trail parent,
    // template and ball in place.
    panel.SetActive(false);
    panel.AddComponent<RectTransform>().Stretch();
    Image& image = panel.AddComponent<Image>();
    image.color = Color::Clear();
    image.SetEnabled(false);
    ParticlePanel& brush = panel.AddComponent<ParticlePanel>();
    brush.image = &image;
    GameObject& trails = world.CreateObject("ParticleTrails");
    brush.trailParent = &trails.transform();
    brush.sparkle = &Sparkle(world, world.CreateObject("ParticleTemplate").transform());
    // Without an object of that name the brush is left with no collider.
    if (GameObject* ball = world.Find("Ball")) brush.ball = ball->GetComponent<SphereCollider>();
    panel.SetActive(true);
}

}  // namespace

void BuildLooks(World& world, GamingUI& screen) {
    LookSwitcherScreen::Build(world, screen);
    BuildParticlePanel(world, screen);
}

}  // namespace sparvo

namespace sparvo {

void BuildShareLookIcon(World& world, ShareCanvas& share) {
    GameObject* button = share.sequinButton.Get();
    SequinSwitch* looks = SequinSwitch::Instance();
    // Leaves the button as it was when it is missing or no SequinSwitch exists yet.
    if (!button || !looks) return;
    constexpr float kIcon = 76;
    GameObject& object = world.CreateObject("SequinIcon", &button->transform());
    // The centre lies at 76 / 2 + 22 = 60 from the button's left edge, which leaves a margin of 22
    // before the icon.
    object.AddComponent<RectTransform>().Place({0, 0.5f}, {0, 0.5f}, {kIcon / 2 + 22, 0},
                                               {kIcon, kIcon});
    Image& icon = object.AddComponent<Image>();
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    // Set before the refresh, which then has an image to draw the current look into.
    looks->shareSequinImg = &icon;
    looks->RefreshSequinImg();
    // The caption makes room for the icon.
    if (Text* caption = button->GetComponentInChildren<Text>(true))
        if (RectTransform* rect = caption->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition.x += kIcon / 2;
}

}  // namespace sparvo
