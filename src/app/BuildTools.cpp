/*
 * Builds the tools and provides the world with a ToolCamera that passes their camera requests on
 * to BronelOrbit. The orbit is looked up at each request, so the order in which the two are made
 * does not matter, and a request without an orbit is ignored.
 */
#include "app/BuildTools.h"

#include "board/painting/GamingUI.h"
#include "board/painting/ToolCamera.h"
#include "board/painting/ToolsLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "view/BronelOrbit.h"

namespace sparvo {

namespace {

// The tools' camera moves, made by the board camera.
class OrbitToolCamera : public Behaviour<OrbitToolCamera>, public ToolCamera {
public:
    void Awake() override { world().Provide<ToolCamera>(*this); }
    void OnDestroy() override { world().Withdraw<ToolCamera>(*this); }

    void FrameBoardPoint(Vector2 point) override {
        if (BronelOrbit* orbit = BronelOrbit::Instance())
            orbit->StartRoutine(orbit->FindToolMoveToPos(point));
    }
    void ShowWholeBoard() override {
        BronelOrbit* orbit = BronelOrbit::Instance();
        if (!orbit) return;
        // Zoom and pan are started together with the same duration, so they end together.
        orbit->AutoScaleGesture(orbit->minZoomAmount, kGlideSeconds);
        // Set before the glide, which reads its target back through MoveAmount.
        orbit->SetMoveAmount({0, orbit->modelOffsetY});
        if (CamMovement* movement = orbit->camMovement.Get())
            movement->AnimSetMoveAmount(orbit->MoveAmount(), kGlideSeconds);
    }
};

}  // namespace

void BuildTools(World& world, GamingUI& screen) {
    ToolsLayout::Build(world, screen);
    world.CreateObject("ToolCamera").AddComponent<OrbitToolCamera>();
}

}  // namespace sparvo
