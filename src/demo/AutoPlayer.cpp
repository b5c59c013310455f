/*
 * Plays one picture through from opening to completion by feeding pointer events to Input and
 * watching the state of the painting screen. Play is the script: it awaits the other routines in
 * turn, and they act on the same screen and add to the same report. Waits for the screen, the
 * share panel and the menu are polled against game time. A run ends in Finish or Fail, which set
 * the done flag and, if asked, quit the world. Screen() dereferences the instance directly, so
 * Play checks that it exists before anything else uses it.
 */
#include "demo/AutoPlayer.h"

#include <utility>

#include "board/painting/GamingUI.h"
#include "board/painting/ToggleSequinSelect.h"
#include "menus/MenuUI.h"
#include "platform/codec/Color32.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "share/ShareCanvas.h"
#include "share/VideoCaptureManager.h"

namespace sparvo {

namespace {

constexpr int kFinger = 1;
constexpr double kHoldBeforeMoving = 0.1;  // long enough for the pinch to give up
// A wait that runs out simply returns and reports nothing itself; what follows has to look at the
// state it finds.
constexpr double kPatience = 30;           // seconds of game time for any one wait

// Panels that come over the board while painting and wait for a tap, with the button that closes
// each (the magic wand's introduction).
constexpr std::pair<const char*, const char*> kPopups[] = {{"VideoCanvasGo", "Close"}};

// Only full opacity counts, so a menu that is still fading in or out is not in front yet.
bool MenuInFront() {
    MenuUI* menu = MenuUI::Instance();
    return menu && menu->MCanvasGroup()->alpha == 1;
}

}  // namespace

GamingUI& AutoPlayer::Screen() {
    return *GamingUI::Instance();
}

void AutoPlayer::Start() {
    started_ = world().time().time();
    StartRoutine(Play());
}

Routine AutoPlayer::Play() {
    co_await NextFrame();  // the game scene settles first, with the menu in front
    if (!GamingUI::Instance()) {
        co_await Fail("there is no painting screen");
        co_return;
    }
    co_await Open();
    GamingUI& screen = Screen();
    // Tested before isInGame, so a picture that is already complete ends through Finish and is not
    // reported as one that did not open.
    if (screen.allPaintCount() > 0 && screen.complete()) {  // resumed after the last sequin
        report.paintedAtStart = screen.paintedCount();
        co_await Finish(screen.paintedCount());
        co_return;
    }
    if (!screen.isInGame) {
        co_await Fail("the picture did not open");
        co_return;
    }
    report.sequins = screen.allPaintCount();
    report.paintedAtStart = screen.paintedCount();
    // The argument is a total, not an amount to add. With 101 sequins the first leg stops at 50; a
    // picture resumed with 70 painted skips it and goes straight on to leaving.
    co_await PaintUntil(report.sequins / 2);
    report.paintedBeforeLeaving = screen.paintedCount();
    co_await Leave();
    co_await Open();
    report.restoredOnReturn = screen.paintedCount();
    if (report.restoredOnReturn != report.paintedBeforeLeaving) {
        co_await Fail("the progress did not come back whole");
        co_return;
    }
    co_await PaintUntil(report.sequins);
    co_await ShareAndContinue();
    co_await WaitForMenu();  // the finished picture is saved on the way back
    co_await Finish(report.sequins);
}

// Success is judged by the stored completion flag, not by the count on the screen, so a run that
// painted everything but did not store its completion still fails. A failure text already present
// is kept.
Routine AutoPlayer::Finish(int sequins) {
    report.sequins = sequins;
    report.complete = PlayerPrefs::GetInt("TemplateComplete" + picName) == 1;
    if (!report.complete && report.failure.empty()) report.failure = "the picture did not complete";
    report.gameSeconds = world().time().time() - started_;
    done = true;
    if (quitWhenDone) world().Quit();
    co_return;
}

// Ends the run but not the caller: control comes back to the awaiting routine, which must
// co_return itself or it would go on playing.
Routine AutoPlayer::Fail(std::string why) {
    Log::Error("autoplay: ", why);
    report.failure = std::move(why);
    report.gameSeconds = world().time().time() - started_;
    done = true;
    if (quitWhenDone) world().Quit();
    co_return;
}

Routine AutoPlayer::Open() {
    GamingUI& screen = Screen();
    // The item data is started afresh so that nothing from the picture opened before carries over;
    // only the name is filled in.
    screen.curItemData = ItemData{};
    screen.curItemData.picName = picName;
    if (MenuUI* menu = MenuUI::Instance()) menu->Hide();
    screen.Show(document, picName);
    const double until = world().time().time() + kPatience;
    // Normally ends once the opening routine and the pop animation are both over. Dropping out of
    // the game ends it early, so Play can tell a picture that did not open without waiting the
    // full time.
    co_await WaitUntil([&screen, this, until] {
        return (!screen.routine.IsRunning() && !screen.showingPopAnim) || !screen.isInGame ||
               world().time().time() > until;
    });
}

// Each pass paints at most one stroke of one color. The frame awaited at the top is taken even
// when there is nothing to paint, so the loop always gives the game a chance to move on.
Routine AutoPlayer::PaintUntil(int painted) {
    GamingUI& screen = Screen();
    while (screen.isInGame && screen.paintedCount() < painted) {
        co_await NextFrame();  // the screen picks the next color by itself
        co_await ClosePopups();
        // With no color selected, the first toggle that is not disabled is tapped. If that selects
        // nothing, the next pass tries again.
        if (!screen.curColor) {
            for (ToggleSequinSelect* t : screen.Toggles()) {
                if (t->disable) continue;
                co_await Tap(t->gameObject().GetComponent<RectTransform>()->ScreenCenter());
                break;
            }
            if (!screen.curColor) continue;
        }
        co_await Stroke(screen, painted);
    }
}

// One stroke over the sequins of the selected color: it starts on one and goes on to the nearest
// one left, one move at a time, until the color is done or enough is painted.
Routine AutoPlayer::Stroke(GamingUI& screen, int stopAt) {
    Input& input = world().Service<Input>();
    // A copy, because the selection can change while the stroke waits for frames; the loop below
    // compares against it to notice that.
    const Color color = *screen.curColor;
    // Where the color's sequins are on the screen; a painting stroke does not move the board.
    struct Target {
        Ref<Sequin> sequin;
        Vector2 point;
    };
    std::vector<Target> targets;
    // The screen points are worked out once for the whole stroke. The sequins are held by Ref, so
    // one that disappears meanwhile is passed over in nearestLeft.
    for (const Ref<Sequin>& ref : screen.sequins)
        if (Sequin* s = ref.Get(); s && !s->isPainted && SameColor(s->sequinColor, color))
            targets.push_back({ref, ScreenPointOf(*s)});
    // The pointer returned leads into the targets vector, which must not grow or shrink during the
    // stroke. On equal distances the earlier target wins.
    auto nearestLeft = [&targets](Vector2 from) -> const Target* {
        const Target* best = nullptr;
        float bestDistance = 0;
        for (const Target& target : targets) {
            const Sequin* s = target.sequin.Get();
            if (!s || s->isPainted) continue;
            const float d = Vector2::Distance(target.point, from);
            if (!best || d < bestDistance) {
                best = &target;
                bestDistance = d;
            }
        }
        return best;
    };
    const Target* first = nearestLeft({0, 0});
    if (!first) co_return;
    Vector2 finger = first->point;
    input.PointerDown(kFinger, finger);
    ++report.strokes;
    co_await WaitSeconds(kHoldBeforeMoving);
    int sinceFrame = 0;
    while (screen.isInGame && screen.curColor && SameColor(*screen.curColor, color) &&
           screen.paintedCount() < stopAt) {
        const Target* next = nearestLeft(finger);
        if (!next) break;
        Vector2 to = next->point;
        // With the finger at x = 40 on a target at 40, the move goes to 41. If that target is
        // still the nearest one left, it is now 1 away and the next move returns to 40, so the
        // finger keeps moving.
        if (Vector2::Distance(to, finger) < 0.5f)
            to.x += 1;  // a move that goes nowhere paints nothing
        finger = to;
        input.PointerMove(kFinger, finger);
        ++report.moves;
        // Several moves share a frame. With movesPerFrame at 4, a stroke of 10 moves yields after
        // the 4th and the 8th, and the last two are followed by the frame after the release.
        if (++sinceFrame >= movesPerFrame) {
            sinceFrame = 0;
            co_await NextFrame();
        }
    }
    // Every way out of the loop comes through here, so the finger is not left down for the next
    // stroke or tap.
    input.PointerUp(kFinger, finger);
    co_await NextFrame();
}

Routine AutoPlayer::ClosePopups() {
    for (const auto& [panelName, closeName] : kPopups) {
        const GameObject* panel = world().Find(panelName);
        if (!panel || !panel->activeInHierarchy()) continue;
        const Transform* close = panel->transform().Find(closeName);
        const RectTransform* rect =
            close ? close->gameObject().GetComponent<RectTransform>() : nullptr;
        if (rect) co_await Tap(rect->ScreenCenter());
    }
}

// The press lasts one frame, and one more passes after the release, so the caller sees what the
// tap did; PaintUntil reads curColor right after it.
Routine AutoPlayer::Tap(Vector2 screenPoint) {
    Input& input = world().Service<Input>();
    input.PointerDown(kFinger, screenPoint);
    co_await NextFrame();
    input.PointerUp(kFinger, screenPoint);
    ++report.taps;
    co_await NextFrame();
}

Routine AutoPlayer::ShareAndContinue() {
    const double until = world().time().time() + kPatience;
    auto shareInFront = [] {
        ShareCanvas* share = ShareCanvas::Instance();
        return share && share->shown() && share->canvas && share->canvas->alpha == 1 &&
               share->canvas->interactable;
    };
    co_await WaitUntil(
        [this, until, &shareInFront] { return shareInFront() || world().time().time() > until; });
    // On a timeout nothing is tapped or copied, and Play still goes on to the menu wait and
    // Finish, where the stored flag decides the result.
    if (!shareInFront()) co_return;
    // Keeping the replay is optional: a failed read or write is logged and leaves the report's
    // video empty, but does not fail the run.
    if (VideoCaptureManager* recorder = VideoCaptureManager::Instance();
        recorder && recorder->recordComplate && !videoOut.empty()) {
        std::string error;
        auto bytes = Files::ReadBytes(recorder->outputPath, &error);
        if (bytes && Files::WriteAtomic(videoOut, *bytes, &error)) {
            report.video = videoOut.string();
        } else {
            Log::Error("autoplay: the replay cannot be kept: ", error);
        }
    }
    co_await WaitSeconds(shareLookSeconds);
    GameObject* proceed = world().Find("ContinueButton");
    if (proceed) co_await Tap(proceed->GetComponent<RectTransform>()->ScreenCenter());
}

Routine AutoPlayer::Leave() {
    GameObject* back = world().Find("BackButton");
    if (back) co_await Tap(back->GetComponent<RectTransform>()->ScreenCenter());
    co_await WaitForMenu();
}

Routine AutoPlayer::WaitForMenu() {
    GamingUI& screen = Screen();
    const double until = world().time().time() + kPatience;
    // The menu can be opaque while the screen is still on its way out, so both transition flags
    // must have cleared too.
    co_await WaitUntil([&screen, this, until] {
        return (MenuInFront() && !screen.isToMenu && !screen.isToShare) ||
               world().time().time() > until;
    });
}

// Gives (0, 0) when there is no main camera. The cast is there because Camera::Main takes a
// mutable World while this method is const.
Vector2 AutoPlayer::ScreenPointOf(const Sequin& sequin) const {
    const Camera* camera = Camera::Main(const_cast<World&>(world()));
    if (!camera) return {};
    const Vector3 p = camera->WorldToScreenPoint(sequin.transform().position());
    return {p.x, p.y};
}

// The game time is filled in by Finish or Fail, so it reads 0 in a report taken before the run is
// done.
std::string AutoPlayer::ReportText(double wallSeconds) const {
    OrderedJson out = OrderedJson::object();
    out["picture"] = picName;
    out["sequins"] = report.sequins;
    out["paintedAtStart"] = report.paintedAtStart;
    out["paintedBeforeLeaving"] = report.paintedBeforeLeaving;
    out["restoredOnReturn"] = report.restoredOnReturn;
    out["strokes"] = report.strokes;
    out["moves"] = report.moves;
    out["taps"] = report.taps;
    out["gameSeconds"] = report.gameSeconds;
    out["wallSeconds"] = wallSeconds;
    out["complete"] = report.complete;
    out["video"] = report.video;
    out["failure"] = report.failure;
    return out.dump(2);
}

}  // namespace sparvo
