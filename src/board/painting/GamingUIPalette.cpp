// The painting screen's side of its palette: the colors chosen and unchosen, the automatic next
// color, the pop-in, and the toggles as the sequins see them.
#include "board/painting/BoardCamera.h"
#include "board/painting/GamingUI.h"
#include "board/painting/IdleHint.h"
#include "board/painting/PaintingChoices.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingSound.h"
#include "board/painting/PaintingTools.h"
#include "board/painting/PaletteBar.h"
#include "board/painting/ToggleSequinSelect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {
// Seconds that ToggleShow waits before it lists the toggles and starts their pop-in.
constexpr double kPopInDelay = 0.4;
}  // namespace

// Makes the color current and hands its toggle's index to the sequins. A color without a toggle is
// still accepted: the reward check and the burst are skipped, and the sequins get -1 as their
// number.
void GamingUI::SelectColor(Color color) {
    lastTime = world().time().time();
    const PaletteBar palette = Palette();
    ToggleSequinSelect* t = palette.Find(color);
    // This sets the flag but does not clear it when a color with more left is chosen.
    if (t && t->colorRemainCount < kFewLeftForReward) patchLess_20 = true;
    Hint().Restart();
    if (ParticleSystem* burst = particleToggleTap.Get(); burst && t) palette.BurstOver(*t, *burst);
    Feature<PaintingTools>().MakeFindToolInteractable();
    curColor = color;
    PaletteBar::NumberSequinsOf(color, t ? t->index : -1, sequins);
}

// The color is copied first because the music key, the shake and the flashing area all depend on
// it, and curColor is emptied at the end. With no color chosen, this just restarts the hint and
// leaves curColor empty.
void GamingUI::UnSelectColor() {
    Hint().Restart();
    const std::optional<Color> c = curColor;
    if (c) Feature<PaintingSound>().PlayMusicKey();
    const bool autoColorOff = !Feature<PaintingChoices>().AutoColor();
    if (autoColorOff && c && PaletteBar::ShakePainted(*c, sequinSequenceArr, sequins))
        Feature<PaintingEffects>().FlashingAreaSetUp();
    curColor.reset();
}

// Does nothing while a color is chosen or the pop-in runs. The toggle found is kept in
// toturialToggle; curColor is not set here.
void GamingUI::AutoNextColor() {
    if (!autoNext || curColor || showingPopAnim) return;
    ToggleSequinSelect* t = Palette().ChooseNext(toturialHand.Get());
    if (!t) return;
    toturialToggle = t;
    if (!Feature<PaintingChoices>().AutoColor())
        if (BoardCamera* camera = BoardView()) camera->StopPressing();
}

void GamingUI::ShowToggleSequinWithColorDic(const std::vector<std::pair<Color, int>>& colors) {
    Palette().Show(colors);
}

ToggleSequinSelect* GamingUI::GetToggleSequinSelectWithColor(Color color) const {
    return Palette().Find(color);
}

std::vector<ToggleSequinSelect*> GamingUI::Toggles() const {
    return Palette().Toggles();
}

void GamingUI::CheckInScreen(ToggleSequinSelect& t, GameObject& hand) {
    Palette().ScrollIntoView(t, hand);
}

// Refs are handed to the pop-in because it runs over several frames, in which a toggle may go.
// Clearing showingPopAnim afterwards lets AutoNextColor work again.
Routine GamingUI::ToggleShow() {
    co_await WaitSeconds(kPopInDelay);
    std::vector<Ref<ToggleSequinSelect>> toggles;
    for (ToggleSequinSelect* t : Toggles()) toggles.emplace_back(t);
    co_await PaletteBar::PopIn(std::move(toggles));
    showingPopAnim = false;
    toggleShow = {};
}

std::optional<PaletteToggles::PaletteToggle> GamingUI::Find(Color color) const {
    const PaletteBar palette = Palette();
    ToggleSequinSelect* t = palette.Find(color);
    if (!t) return std::nullopt;
    return PaletteToggle{palette.BoardPointOf(*t), t->gameObject().GetComponent<CanvasGroup>()};
}

PaletteBar GamingUI::Palette() const {
    return PaletteBar(world(), content.Get(), toggleTemplate.Get(), scroll.Get());
}

}  // namespace sparvo
