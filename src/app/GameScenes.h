#pragma once

namespace sparvo {

class World;

// The three scenes of the game: consent (0), which goes on to loading at once; loading (1),
// which makes the services kept for the whole run and loads the game scene in the background,
// releasing it when it is ready; and the game scene (2), which holds every screen with the menu
// in front.
class GameScenes {
public:
    static constexpr int kConsent = 0;
    static constexpr int kLoading = 1;
    static constexpr int kGame = 2;

    static void Register(World& world);
    // Whether the game scene is in with the menu in front.
    static bool MenuInFront(World& world);
};

}  // namespace sparvo
