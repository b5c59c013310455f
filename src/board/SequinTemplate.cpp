/*
 * Assembles one inactive sequin object: the dot on the root, and the sprite, star and burst on
 * child objects. The sorting layers are configured first, before the renderers name them. The
 * Sequin component comes last and is pointed at the parts made before it.
 */
#include "board/SequinTemplate.h"

#include "board/Sequin.h"
#include "board/SequinArt.h"
#include "board/SequinDot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

void SequinTemplate::ConfigureSortingLayers() {
    // These names must match the ones Build passes to SetSortingLayer.
    SortingLayers::Configure({"Default", "sequinDot", "sequinDotUp", "sequin", "sequinUp"});
}

GameObject& SequinTemplate::Build(World& world, int look) {
    ConfigureSortingLayers();
    GameObject& root = world.CreateObject("Sequin");
    root.SetActive(false);

    auto& dot = root.AddComponent<SpriteRenderer>();
    dot.sprite = SequinArt::DotWhite();
    dot.color = Color::White();
    dot.SetSortingLayer("sequinDot");
    dot.SetSharedMaterial(SequinArt::DotPlainMaterial());
    auto& themed = root.AddComponent<SequinDot>();
    themed.toChangeRenderer = &dot;
    themed.black = SequinArt::DotBlack();
    themed.white = SequinArt::DotWhite();
    themed.curSprite = themed.white;

    GameObject& spriteObject = world.CreateObject("SequinSprite", &root.transform());
    auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.SetSortingLayer("sequin");
    // The look number picks both resources, so the two must exist under the same number: look 1
    // loads SequinMats/AO1 and SequinMats/mat1.
    sprite.sprite = SequinArt::LoadSprite("SequinMats/AO" + std::to_string(look));
    sprite.SetSharedMaterial(SequinArt::LoadMaterial("SequinMats/mat" + std::to_string(look)));
    spriteObject.SetActive(false);
    // SequinPart::Remap relies on this: it finds no copy of the part in the clone map and so keeps
    // this child as the prototype.
    spriteObject.SetLeftOutOfCopies(true);

    GameObject& starObject = world.CreateObject("StarFlash", &root.transform());
    auto& star = starObject.AddComponent<SpriteRenderer>();
    star.sprite = SequinArt::Star();
    star.SetSortingLayer("sequinUp");
    // With alpha 0 the star stays invisible even when its object is switched on, until its alpha
    // is raised.
    star.color = Color::White().WithAlpha(0);
    starObject.SetActive(false);
    starObject.SetLeftOutOfCopies(true);

    GameObject& burstObject = world.CreateObject("Particle", &root.transform());
    auto& burst = burstObject.AddComponent<ParticleSystem>();
    burst.playOnAwake = false;
    burst.duration = 0.3f;
    // At a rate of 0 the particles come only from the burst entry below.
    burst.rateOverTime = 0;
    burst.bursts = {{0, 10}};
    burst.startLifetime = 0.45f;
    burst.startSpeed = 0.9f;
    burst.startSpeedSpread = 0.4f;
    burst.startSize = 0.05f;
    burst.gravityModifier = 0.15f;
    burst.shapeAngle = 180;
    burst.simulationSpace = SimulationSpace::World;
    burst.sprite = SequinArt::Burst();
    burst.SetSortingLayer("sequinUp");
    burst.colorOverLifetimeEnabled = true;
    // The color stays white while alpha runs from 1 at a particle's birth to 0 at its end.
    burst.colorOverLifetime.SetKeys({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
    burstObject.SetActive(false);
    burstObject.SetLeftOutOfCopies(true);

    auto& sequin = root.AddComponent<Sequin>();
    sequin.starFlash_Renderer = &star;
    sequin.sequinSR = &sprite;
    sequin.particle = &burst;
    sequin.dotMatUnite = SequinArt::DotPlainMaterial();
    sequin.dotMatChange = SequinArt::DotNumberMaterial();
    sequin.colorDotSprite = SequinArt::ColorDot();
    return root;
}

}  // namespace sparvo
