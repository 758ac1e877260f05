// The first state of the game. Inside its construction it shows the splash's white
// backdrop, preloads an interstitial, lays out the board geometry and renders the ball
// animations into the package "packageBalls", registers the text table again (refused,
// the first is kept), sizes the high-score tables and requests the splash.
//
// With worker threads for vector art (rt::VectorPrerender::threads() above 0) the ball
// art is drawn on them while the frames go on showing the backdrop; the animations are
// registered, in the same order and with the same pictures, between the frames once the
// last drawing is in, and the rest follows at once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Zyfo_AbstractState.h"
#include "platform/display.h"
#include "platform/prerender.h"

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
    // The board geometry, then the 51 ball, jelly and piece animations in "packageBalls",
    // all on this thread. Also what the game's tests register the balls with.
    static void createAnimations();

    // Takes the backdrop off its layer and stops drawing the ball art, then the engine
    // state's destroy.
    void destroy() override;
    // True once the animations are registered and the splash is requested.
    bool ready() const { return _ready; }
    const std::shared_ptr<rt::Sprite>& backdrop() const { return _backdrop; }

protected:
    void create() override;

private:
    using PictureMaker = std::function<std::shared_ptr<rt::MovieClip>()>;
    // The 51 animations in their order: name and how its picture is made.
    static std::vector<std::pair<std::string, PictureMaker>> ballPictures();
    static void registerAnimations();
    // Draws the ball art on worker threads, then registers the animations and goes on.
    void createAnimationsAhead(int threads);
    // What follows the animations: the text table again, the score tables, the splash.
    void finishStart();

    std::shared_ptr<rt::Sprite> _backdrop;
    std::shared_ptr<rt::VectorPrerender> _prerender;
    bool _ready = false;
};
