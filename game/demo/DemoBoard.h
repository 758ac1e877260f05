// The demo board: a game manager on the engine's base manager that shows what the ball
// board can do. A tap on the board drops a ball of random colour into that column from
// the top; a ball that lands makes a match with a 4-connected group of 3 or more or a
// diagonal line of 4 of its colour; a match is destroyed with explosions, a floating
// score and a sound, and the balls above fall into place.
#pragma once
#include <memory>

#include "engine/gameplay/match3/Zyfo_MatchGamesMainManager.h"
#include "engine/matchLibrary/matrixData/Zyfo_ExplodeBall.h"
#include "game/demo/DemoArt.h"

class Zyfo_SoundEffect;
class Zyfo_SoundMusic;

namespace demo {

// A ball that holds every animation of the package "packageBalls".
class DemoBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;
    void construct() override;
    std::shared_ptr<Zyfo_Ball> duplicate() override { return duplicateAs<DemoBall>(); }
};

// An explosion: the destroyed ball's picture grows and fades out over a few steps.
class DemoExplode : public Zyfo_ExplodeBall {
public:
    static constexpr int STEPS = 8;
    using Zyfo_ExplodeBall::Zyfo_ExplodeBall;
    void construct() override;
    std::shared_ptr<Zyfo_Ball> duplicate() override;
    void start() override;
    bool hasFinished() override { return _step >= STEPS; }
    void update() override;

private:
    int _step = STEPS;
};

// The level record of the demo: the small code layout, five colours, a few locked balls,
// bricks and a fruit.
std::shared_ptr<Zyfo_MatchGamesLevelConfig> demoLevel();

class DemoBoardManager : public Zyfo_MatchGamesMainManager {
public:
    static constexpr int POINTS_PER_BALL = 10;

    DemoBoardManager() = default;

    // Keeps where the press was; a press on the field drops a ball in the next step.
    void mouseDownStage(rt::Point p) override;
    // The drop, the board's step, the matches of the balls that landed, then the base.
    void update() override;
    void destroy() override;
    void stopMusic() override;
    void playMusic() override;

    // The column of the field under a stage point, or -1.
    static int columnAt(rt::Point p);
    // Every column of the field is full to the top and nothing moves.
    bool boardFull() const;
    // Balls destroyed by matches so far.
    int destroyedBalls() const { return _destroyedBalls; }
    int matches() const { return _matches; }

protected:
    int getX() override { return BOARD_X; }
    int getY() override { return BOARD_Y; }
    int getCantBufferBalls() override;
    std::shared_ptr<Zyfo_Ball> getNewTempBall() override;
    void createInterfaz() override;
    void createManagerScore() override;
    void createManagerExplodeBalls() override;
    void createButtonPause() override;
    void createButtonMute() override;
    void onPressButtonPause() override;

private:
    // A new ball at the top of the column, when the column has room.
    void dropBall(int col);
    // Finds, destroys and shows the match of a ball that has just landed.
    void matchLanded(const std::shared_ptr<Zyfo_Ball>& ball);

    bool _dropPending = false;
    rt::Point _dropAt;
    int _destroyedBalls = 0;
    int _matches = 0;
    std::shared_ptr<rt::MovieClip> _scoreClip;
    std::shared_ptr<rt::Sprite> _pausedVeil;
    std::shared_ptr<Zyfo_SoundMusic> _music;
    std::shared_ptr<Zyfo_SoundEffect> _explode;
    bool _destroyedSelf = false;
};

}  // namespace demo
