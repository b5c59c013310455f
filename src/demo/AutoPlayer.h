#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class GamingUI;
class Sequin;

// A player made of code, for the headless demo and the tests: opens a built-in picture, paints
// it color by color with strokes of one finger fed through the board's gesture recognizers,
// leaves half way with the back button, comes back, and finishes it. A picture opened with
// progress of its own goes on from there. Asks the world to quit when done.
class AutoPlayer : public Behaviour<AutoPlayer> {
public:
    std::string picName;
    std::string document;
    int movesPerFrame = 4;
    bool quitWhenDone = true;
    // How long it looks at the share screen before it goes on, in seconds of game time.
    double shareLookSeconds = 4;
    // Where the replay recorded after the completion is kept; nowhere when empty.
    std::filesystem::path videoOut;

    struct Report {
        int sequins = 0;
        int paintedAtStart = 0;
        int paintedBeforeLeaving = 0;
        int restoredOnReturn = 0;
        int strokes = 0;
        int moves = 0;
        int taps = 0;
        double gameSeconds = 0;
        bool complete = false;
        std::string video;    // the replay's MP4, kept at videoOut
        std::string failure;  // empty when it played through
    };
    Report report;
    bool done = false;

    void Start() override;
    // The report as JSON text, with the time it took on the wall clock.
    std::string ReportText(double wallSeconds) const;

private:
    Routine Play();
    Routine Open();
    Routine PaintUntil(int painted);
    Routine Stroke(GamingUI& screen, int stopAt);
    Routine Leave();
    Routine Tap(Vector2 screenPoint);
    // Taps away a panel that came over the board and waits for a tap, as a player does.
    Routine ClosePopups();
    Routine WaitForMenu();
    // Through the share screen: keeps the replay's video and continues to the menu.
    Routine ShareAndContinue();
    Routine Fail(std::string why);
    // Ends the run with the picture's stored completion.
    Routine Finish(int sequins);
    Vector2 ScreenPointOf(const Sequin& sequin) const;
    static GamingUI& Screen();
    double started_ = 0;
};

}  // namespace sparvo
