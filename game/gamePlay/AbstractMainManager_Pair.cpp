/*
 * Keeps a group of balls, normally a pair, travelling to and fro above the field until it is
 * dropped. The kinds are previewed in _nextBall, copied onto balls from the board's pool, and
 * handed to the board's grid on the drop. _flagCreateMovingBall asks for a new group and
 * _flagMouseDown for a drop; both stay set until the frame step can honour them. The container and
 * the preview must exist before the first group is created.
 */
#include <algorithm>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/ScreenParametersDevice.h"

using Dir = Zyfo_BallDirections;
using State = Zyfo_BallState;

void AbstractMainManager::createEmptyContainerForMovingBall() {
    _containerMovingBall = zyfo::make<Zyfo_GameObject>();
    _containerMovingBall->setX(getX());
    _containerMovingBall->setY(getY());
    _layerForeground->addChild(_containerMovingBall);
    // The slots start empty, and their number fixes the size of the group from here on. A negative
    // setting gives no slots.
    _movingBall.assign(static_cast<size_t>(std::max(0, levelConfig()->cantMovingBalls)), nullptr);
}

void AbstractMainManager::createNextBall() {
    const auto& cfg = *levelConfig();
    const int size = _dataResources->sizeBall();
    const auto& at = _dataResources->gizmoNextBall();
    _nextBall.clear();
    for (int i = 0; i < cfg.cantMovingBalls; ++i) {
        auto ball = zyfo::make<Ball>(matrixManager(), size, size, cfg.cantColors);
        if (at) {
            // Preview balls stand one and a half sizes apart: with size 40 and a marker at x 100
            // they are at 100 and 160.
            ball->setX(at->x + size * 1.5 * i);
            ball->setY(at->y);
        }
        _layerForeground->addChild(ball);
        _nextBall.push_back(ball);
    }
}

void AbstractMainManager::setNextColorBall() {
    for (const auto& ball : _nextBall) ball->generateNewTypeBall(*levelConfig());
}

void AbstractMainManager::createMovingBall() {
    if (!_flagCreateMovingBall) return;
    const auto& board = matrixManager();
    // Early returns leave the request flag set, so update tries again on later frames until the
    // board is at rest and the pool is large enough.
    if (board->checkIfThereIsAnyBallMoving()) return;
    const auto& pool = board->ballsBuffer();
    const auto freeBalls = std::count_if(pool.begin(), pool.end(), [](const auto& b) { return b->isFree(); });
    // The free balls are counted before any is taken, so a shortage does not leave half a group in
    // the strip.
    if (freeBalls < static_cast<long>(_movingBall.size())) {
        if (!_poolEmptyLogged)
            Zyfo_Console::getInstance()->addLog("AbstractMainManager::createMovingBall",
                                                "There are not enough free balls for the pair",
                                                Zyfo_ConsoleMessageTypes::ERROR);
        _poolEmptyLogged = true;
        return;
    }
    _poolEmptyLogged = false;
    const double stripY = _dataResources->gizmoMovingBall() ? _dataResources->gizmoMovingBall()->y : 0;
    for (size_t i = 0; i < _movingBall.size(); ++i) {
        auto ball = std::dynamic_pointer_cast<Ball>(board->getFreeBall());
        if (!ball) return;
        // The ball must be in its container before localToGlobal is used, or the measured screen
        // position would miss the container's offset.
        _containerMovingBall->addChild(ball);
        ball->setVelx(_currentVelx);
        ball->setVely(_currentVely);
        ball->setGridx(ScreenParametersDevice::INIT_GRID_X + static_cast<int>(i));
        ball->setGridy(ScreenParametersDevice::INIT_GRID_Y);
        ball->refreshCoordinatesFromGridXY();
        const double screenY = ball->localToGlobal({0, 0}).y;
        // The offset moves the ball from its grid row to the strip: a strip at 100 and a ball
        // measured at 130 give -30.
        ball->setOffsetYFromMovingBall(static_cast<int>(stripY - screenY));
        ball->refreshCoordinatesFromOffsetYMovingBall();
        ball->setDirection(Dir::RIGHT);
        if (i < _nextBall.size() && _nextBall[i]->getTypeBall())
            ball->setTypeBall(_nextBall[i]->getTypeBall()->duplicate(ball));
        _movingBall[i] = ball;
    }
    _flagCreateMovingBall = false;
    // New preview kinds are drawn after the old ones have been copied, so the player gets what was
    // shown.
    setNextColorBall();
}

void AbstractMainManager::tryToCreateMovingBall() {
    _flagCreateMovingBall = true;
    std::fill(_movingBall.begin(), _movingBall.end(), nullptr);
    createMovingBall();
}

bool AbstractMainManager::dropMovingBall() {
    // True tells the caller that the request is finished, even when there was nothing to drop;
    // false keeps it for a later frame.
    if (_movingBall.empty() || std::any_of(_movingBall.begin(), _movingBall.end(), [](const auto& b) { return !b; }))
        return true;
    // A fruit passing through the strip holds the drop back: two balls in one cell would
    // lose one of them from the grid.
    const auto& board = matrixManager();
    const auto* grid = board->getMatrix().get();
    for (const auto& ball : _movingBall)
        if (!Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(grid, ball->gridy(), ball->gridx()))) return false;
    bool started = true;
    // startFall stands first in the expression, so it is called for all balls even after one has
    // refused.
    for (const auto& ball : _movingBall) started = ball->startFall() && started;
    if (!started) return true;
    for (const auto& ball : _movingBall) {
        _containerMovingBall->removeChild(ball.get());
        board->addBallToMatrix(ball, ball->gridy(), ball->gridx());
    }
    tryToCreateMovingBall();
    return true;
}

void AbstractMainManager::updateMovingBalls() {
    if (_movingBall.empty() || !_movingBall.front()) return;
    const int n = static_cast<int>(_movingBall.size());
    if (_movingBall.front()->direction() == Dir::RIGHT) {
        // The rightmost ball is stepped first because it reaches the edge first. loop both moves a
        // ball and reports the bounce.
        for (int i = n - 1; i >= 0; --i) {
            const auto& ball = _movingBall[static_cast<size_t>(i)];
            if (!ball || ball->loop() != State::REBOTE_RIGHT) continue;
            // The pair turns on the last columns of the field, so that every column can
            // be played whatever the speed.
            const int last = matrixManager()->maxx() - 2;
            for (int k = 0; k < n; ++k) {
                const auto& b = _movingBall[static_cast<size_t>(k)];
                if (!b) continue;
                // With 10 columns and two balls, last is 8 and the pair is set on columns 7 and 8,
                // side by side again.
                b->setGridx(last - (n - 1 - k));
                b->refreshCoordinatesFromOffsetYMovingBall();
                b->setDirection(Dir::LEFT);
            }
            return;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const auto& ball = _movingBall[static_cast<size_t>(i)];
        if (!ball || ball->loop() != State::REBOTE_LEFT) continue;
        // Should the drop be held back, the whole pair travels right again.
        for (const auto& b : _movingBall)
            if (b) b->setDirection(Dir::RIGHT);
        // Reaching the left edge asks for a drop just as a tap does, so the pair falls without the
        // player's help.
        if (i == 0) _flagMouseDown = true;
        return;
    }
}

void AbstractMainManager::callbackButtonSwap(const std::string& event, const std::shared_ptr<Zyfo_GenericButton>&) {
    if (event != Zyfo_GenericButton::MOUSE_DOWN || _movingBall.size() != 2) return;
    const auto& left = _movingBall[0];
    const auto& right = _movingBall[1];
    if (!left || !right || left->direction() == Dir::DOWN || right->direction() == Dir::DOWN) return;
    if (!left->getTypeBall() || !right->getTypeBall()) return;
    // Both copies are made before either is assigned; otherwise the second ball would get its own
    // kind back.
    auto forLeft = right->getTypeBall()->duplicate(left);
    auto forRight = left->getTypeBall()->duplicate(right);
    left->setTypeBall(forLeft);
    right->setTypeBall(forRight);
}

void AbstractMainManager::mouseDownStage(rt::Point) {
    // A tap just records the request; the drop itself happens in the frame step, after the pair
    // has moved.
    if (!pause()) _flagMouseDown = true;
}

void AbstractMainManager::onRefreshCurrentVel() {
    for (const auto& ball : _movingBall) {
        if (!ball) continue;
        // The group already in the strip takes the new speed at once; later ones read the same
        // fields when they are created.
        ball->setVelx(_currentVelx);
        ball->setVely(_currentVely);
    }
}
