/*
 * Adds the look and the rules of this game to the board ball, mostly by calling the base step and
 * then adjusting its result. The fall stretch is shared state: startFall() or loopNone() switches
 * it on, update() narrows the ball by the step count, and loopNone() switches it off and widens
 * the ball again at rest. The ball's kind is a separate object, set to plain colour in construct()
 * and replaced by generateNewTypeBall(). Animations are registered before the first kind is set,
 * because the kinds refer to them by name.
 */
#include "game/gamePlay/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroyDownBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSideBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "platform/runtime.h"

Ball::Ball(const std::shared_ptr<Zyfo_MatrixManager>& matrixManager, int widthSlot, int heightSlot, int cantColors,
           int gridx, int gridy, double velx, double vely, Callback endAnimationCallback)
    : Zyfo_Ball(matrixManager, widthSlot, heightSlot, cantColors, gridx, gridy, velx, vely,
                std::move(endAnimationCallback)) {}

void Ball::construct() {
    Zyfo_Ball::construct();
    registerAnimations();
    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    auto self = sharedAs<Ball>();
    setTypeBall(zyfo::make<Zyfo_TypeColorBall>(self, names->typeNormalBalls(), false, _cantColors), false);
    _downEffect = false;
    _indDownEffect = 0;
}

// Registers each picture under its own name, so the names held by a ball kind serve directly as
// animation names. The length of the normal list sets how many colours are visited; a missing
// list, or one too short for a colour, is skipped for that colour.
void Ball::registerAnimations() {
    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    const std::string& package = Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS;
    auto add = [&](const std::string& name) { addAnimationFromLibrary(name, package, name); };
    const auto& normal = names->typeNormalBalls();
    const size_t colours = normal ? normal->size() : 0;
    for (size_t c = 0; c < colours; ++c)
        for (const auto* list : {&names->typeNormalBalls(), &names->typeLockedBalls(), &names->typeBonus1Balls(),
                                 &names->typeBonus2Balls(), &names->typeSpecialColorBallsDestroySameColor(),
                                 &names->typeTempoBalls()})
            if (*list && c < (*list)->size()) add((**list)[c]);
    for (const auto* name : {&Zyfo_SpecialBallsStringAnimations::SIDE_BALL,
                             &Zyfo_SpecialBallsStringAnimations::BOMB_DESTROY,
                             &Zyfo_SpecialBallsStringAnimations::DOWN_DESTROY, &Zyfo_SpecialBallsStringAnimations::FRUITS,
                             &Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION,
                             &Zyfo_SpecialBallsStringAnimations::FIXED_BRICK})
        add(*name);
}

// The stretch is applied after the base step, so its width replaces one set there. Step 1 gives a
// width of 0.97 and step 10 gives 0.7; from step 11 on the count still rises but the width is left
// alone.
void Ball::update() {
    Zyfo_Ball::update();
    if (_downEffect) {
        ++_indDownEffect;
        if (_indDownEffect <= _maxDownEffect) setScaleX(1 - _indDownEffect * _factorDownEffect);
    }
    if (_bitmap) _bitmap->setSmoothing(true);
}

// Cell and speed are read at the time of the call, so a ball now in cell (5, 3) yields a copy
// built for (5, 3). The present kind is not passed on: the duplicate of a bomb ball starts as a
// plain colour ball.
std::shared_ptr<Zyfo_Ball> Ball::duplicate() {
    return zyfo::make<Ball>(matrixManager(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy, _velx, _vely,
                            _endAnimationCallback);
}

void Ball::generateNewTypeBall(const Zyfo_MatchGamesLevelConfig& config) {
    auto* names = Zyfo_SpecialBallsStringAnimations::getInstance();
    auto self = sharedAs<Ball>();
    // With shares 70, 10, 20 and r = 75, the sum 70 is not above 75 but 80 is, so index 1, the x4
    // bonus, is chosen. A share of 0 leaves the sum unchanged and so can't be drawn.
    const int r = static_cast<int>(rt::random() * 100);
    // The kinds in the order of the draw; the star's share comes before the time ball's.
    const int shares[] = {config.percBallNormal, config.percBallX4,   config.percBallX6,
                          config.percBallSameColor, config.percBallTempo, config.percBallBomb,
                          config.percBallExplodeDown, config.percBallSide};
    // Index 0 is both the normal share and the fallback when no sum exceeds r. The indexes must
    // keep matching the case numbers below, so a new kind needs a share, a case and a higher loop
    // bound.
    int chosen = 0;
    int sum = 0;
    for (int k = 0; k < 8; ++k) {
        sum += shares[k];
        if (sum > r) {
            chosen = k;
            break;
        }
    }
    std::shared_ptr<Zyfo_AbstractTypeBall> kind;
    switch (chosen) {
        case 1: kind = zyfo::make<Zyfo_TypeBonusBall>(self, names->typeBonus1Balls(), false, _cantColors, 4); break;
        case 2: kind = zyfo::make<Zyfo_TypeBonusBall>(self, names->typeBonus2Balls(), false, _cantColors, 6); break;
        case 3:
            kind = zyfo::make<Zyfo_TypeDestroySameColorBall>(self, names->typeSpecialColorBallsDestroySameColor(),
                                                             false, _cantColors);
            break;
        case 4: kind = zyfo::make<Zyfo_TypeTimeBall>(self, names->typeTempoBalls(), false, _cantColors); break;
        case 5: kind = zyfo::make<Zyfo_TypeBombBall>(self, names->typeBombDestroy(), false); break;
        case 6: kind = zyfo::make<Zyfo_TypeDestroyDownBall>(self, names->typeDownDestroy(), false); break;
        case 7: kind = zyfo::make<Zyfo_TypeSideBall>(self, names->typeSideBall(), false); break;
        default: kind = zyfo::make<Zyfo_TypeColorBall>(self, names->typeNormalBalls(), false, _cantColors); break;
    }
    setTypeBall(kind, true);
}

// The flag has to go off together with the width reset, or the next update() could narrow the ball
// again. The step count may stay as it is, since startDownEffect() zeroes it.
void Ball::ballDestroyed() {
    setRotation(0);
    setScaleX(1);
    _downEffect = false;
}

void Ball::startDownEffect() {
    // Both startFall() and loopNone() can ask for the stretch. Without this guard a second request
    // would restart the count, and a ball already at 0.7 would jump back to 0.97.
    if (_downEffect) return;
    _downEffect = true;
    _indDownEffect = 0;
}

bool Ball::startFall() {
    const bool started = Zyfo_Ball::startFall();
    if (started) startDownEffect();
    return started;
}

// The state returned by the base step decides the look: a ball about to fall starts its stretch
// upright, while in any other state it recovers its width. From 0.7 it goes through 0.79, 0.88 and
// 0.97 to 1, where std::min stops it from overshooting.
int Ball::loopNone() {
    const int state = Zyfo_Ball::loopNone();
    if (state == Zyfo_BallState::START_FALLING) {
        startDownEffect();
        setRotation(0);
    } else {
        if (scaleX() < 1) setScaleX(std::min(1.0, scaleX() + FACTOR_UP_EFFECT));
        // Ends the stretch so that update() no longer sets the width from the step count and the
        // widening can take hold.
        _downEffect = false;
    }
    return state;
}

int Ball::loopMovingDown() {
    const int state = Zyfo_Ball::loopMovingDown();
    setRotation(0);
    return state;
}

int Ball::loopMovingLeft() { return Zyfo_Ball::loopMovingLeft(); }

int Ball::loopMovingRight() { return Zyfo_Ball::loopMovingRight(); }

// The outermost rows and columns are kept out of reach: on a 17 by 12 matrix the result lies in
// columns 1 to 15 and rows 1 to 10. With 40-pixel cells, x = 95 gives column 2, y = 99 gives row 2
// and y = 100 gives row 3.
void Ball::refreshGridXYFromCoordinates() {
    int col = static_cast<int>(x() / _widthSlot);
    // Halves go up: 2.5 rows is row 3.
    int row = static_cast<int>(std::floor(y() / _heightSlot + 0.5));
    auto* analytics = Zyfo_Ganalytics::getInstance();
    if (col <= 0) col = 1;
    if (row <= 0) {
        row = 1;
        analytics->trackEvent("Game", "error", "gridy<=0");
    }
    if (col >= _maxx - 1) {
        col = _maxx - 2;
        analytics->trackEvent("Game", "error", "gridx>=maxx");
    }
    if (row >= _maxy - 1) {
        row = _maxy - 2;
        analytics->trackEvent("Game", "error", "gridy>=maxy");
    }
    _gridx = col;
    _gridy = row;
}
