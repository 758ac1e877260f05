// The first state of the game. It lasts one logic step: inside its construction it
// preloads an interstitial, lays out the board geometry and renders the ball animations
// into the package "packageBalls", registers the text table again (refused, the first is
// kept), sizes the high-score tables and requests the splash.
#pragma once
#include <memory>

#include "engine/core/Zyfo_AbstractState.h"

class StateInitApplication : public Zyfo_AbstractState {
public:
    // Entries of every high-score table the game makes.
    static constexpr int MAX_SCORES = 9;
    // Ball colours of the art.
    static constexpr int BALL_COLOURS = 7;
    // Jelly pictures, by the number of layers left (0 to 2).
    static constexpr int JELLY_LEVELS = 3;

    explicit StateInitApplication(std::shared_ptr<Zyfo_AbstractStateParameters> params);

    // Registers the English text table under "US" and makes it the default language. A
    // second call is refused by the language store, which keeps the first table.
    static void createLanguajes();
    // The board geometry, then the 51 ball, jelly and piece animations in "packageBalls".
    // Also what the game's tests register the balls with.
    static void createAnimations();

protected:
    void create() override;
};
