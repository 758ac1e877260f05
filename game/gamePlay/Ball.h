// The game's ball: every board ball, the travelling pair and the previews. On top of the
// board's ball it knows every animation of the ball package, draws its next kind from a
// level record's shares, narrows while it falls and widens again at rest, and rounds the
// row of a travelling ball (halves up) so that the pair, drawn a little above the strip's
// centre, stays in the strip's row.
//
// Build with zyfo::make<Ball>(board, ...) after the board has its grid, like any ball.
#pragma once
#include <memory>

#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"

class Zyfo_MatchGamesLevelConfig;

class Ball : public Zyfo_Ball {
public:
    // Steps of the fall stretch and the width lost per step.
    static constexpr int MAX_DOWN_EFFECT = 10;
    static constexpr double FACTOR_DOWN_EFFECT = 0.03;
    // Width regained per rest step after a fall.
    static constexpr double FACTOR_UP_EFFECT = 0.09;

    Ball(const std::shared_ptr<Zyfo_MatrixManager>& matrixManager, int widthSlot, int heightSlot, int cantColors,
         int gridx = 1, int gridy = 1, double velx = 1, double vely = 1, Callback endAnimationCallback = nullptr);

    // The board ball's construction, then every ball animation and a plain colour ball of
    // random colour.
    void construct() override;

    // The sprite's step, then the fall stretch; smoothing on.
    void update() override;
    // A new free Ball with this ball's construction values and its own plain colour kind.
    std::shared_ptr<Zyfo_Ball> duplicate() override;
    // Draws the next kind by the record's shares (normal, x4, x6, star, time, bomb, down,
    // side, in that order): r = int(random x 100) picks the first kind whose running sum
    // is above r; a plain colour ball when r reaches the sum. The runtime's random source.
    void generateNewTypeBall(const Zyfo_MatchGamesLevelConfig& config);
    // Back to the normal look (rotation 0, full width, no stretch) for the pool.
    void ballDestroyed();
    bool startFall() override;
    // Column truncated, row rounded (halves up); the cell is kept inside the field, with a
    // "Game"/"error" event for every clamp but a column of 0 or less.
    void refreshGridXYFromCoordinates() override;

    bool downEffect() const { return _downEffect; }
    int indDownEffect() const { return _indDownEffect; }

protected:
    int loopMovingLeft() override;
    int loopMovingRight() override;
    int loopMovingDown() override;
    int loopNone() override;

private:
    // Registers the animations of every colour and of the single-name kinds.
    void registerAnimations();
    // Starts the stretch from 0 unless it runs already.
    void startDownEffect();

    bool _downEffect = false;
    int _indDownEffect = 0;
    int _maxDownEffect = MAX_DOWN_EFFECT;
    double _factorDownEffect = FACTOR_DOWN_EFFECT;
};
