// The frame step of the playing manager: the board's step, the pair's step, each landed
// ball's match or blast with its points, progress and explosions, the drop, the goal and
// loss tests, the frames played on after a win, and the base's own step.
#include "engine/matchLibrary/ballType/Zyfo_TypeBombBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeBonusBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroyDownBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSideBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeTimeBall.h"
#include "game/gamePlay/AbstractMainManager.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/resources/ScreenParametersDevice.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundList.h"

void AbstractMainManager::update() {
    if (_managerDestroyed || !levelConfig() || !matrixManager()) return;
    if (_stateLoop == StatesPlaying::GAME_OVER) return;
    if (_stateLoop == StatesPlaying::FINISH_LEVEL) {
        // The board plays on, nothing else: no landings, no pair, no loss, no row.
        ++_contFinish;
        matrixManager()->updateAllBallsFromMatrix();
        if (_contFinish == FRAMES_RUN_FINISH_LEVEL) handBackWonLevel();
        return;
    }
    if (pause()) return;

    controlShowHelp();
    internalUpdate();
    refreshInterfazRemainingFruits();
    refreshInterfazRemainingGelatines();
    if (_flagCreateMovingBall) createMovingBall();

    // A piece at rest in the strip loses, also on the frame the goal was met.
    if (matrixManager()->checkIfThereIsAnyIdleBallInRow(ScreenParametersDevice::ROW_LOOSE))
        _stateLoop = StatesPlaying::GAME_OVER;

    if (_stateLoop == StatesPlaying::FINISH_LEVEL) {
        reportLevelWon();
        _contFinish = 0;
        stopMusic();
        playSoundEndLevel();
    } else if (_stateLoop == StatesPlaying::GAME_OVER) {
        handBackLostLevel();
    }
    // A pending row and the jelly display, on the frame of a win or a loss too.
    Zyfo_MatchGamesMainManager::update();
}

void AbstractMainManager::internalUpdate() {
    _stateLoop = StatesPlaying::NORMAL;
    const auto& landed = matrixManager()->updateAllBallsFromMatrix();
    _ballsToControlPlaying.assign(landed.begin(), landed.end());
    updateMovingBalls();
    // Most recently added first, as the board answers them; a ball destroyed by an
    // earlier one of the same frame is handled too.
    for (const auto& ball : _ballsToControlPlaying) controlLandedBall(ball);
    // A drop held back (a cell of the strip under the pair taken) waits for a later frame.
    if (_flagMouseDown && dropMovingBall()) {
        _flagMouseDown = false;
        playSoundFall();
        if (_managerFruits) _managerFruits->controlAddNewFruit();
    }
    checkFinishLevel();
}

void AbstractMainManager::controlLandedBall(const std::shared_ptr<Zyfo_Ball>& landed) {
    if (!landed || !landed->getTypeBall()) return;
    const Zyfo_BallList destroyed =
        landed->isColorBall() ? controlLandedColorBall(landed) : controlLandedSpecialBall(landed);
    if (destroyed.empty()) return;
    // The pool's balls get their normal look back; they keep kind and place, which the
    // explosions read.
    for (const auto& ball : destroyed)
        if (auto* own = dynamic_cast<Ball*>(ball.get())) own->ballDestroyed();
    if (_managerExplodeBalls) _managerExplodeBalls->addBall(destroyed);
}

Zyfo_BallList AbstractMainManager::controlLandedColorBall(const std::shared_ptr<Zyfo_Ball>& landed) {
    auto* kind = dynamic_cast<Zyfo_TypeColorBall*>(landed->getTypeBall().get());
    const auto& board = matrixManager();
    const int colour = kind->_color;
    auto match = board->getMatchBallsDiagonalAndFree(board->getMatrix(), landed->gridy(), landed->gridx(), colour);
    board->cleanStructBalls(0, match);
    if (match.ballsFree.empty() && match.ballsDiagonalUpLeft.empty() && match.ballsDiagonalUpRight.empty()) {
        // No match: a bonus, time or star ball loses its power.
        landed->transformToNormal();
        return {};
    }
    board->addMovingBricksToDestroyFromVectorBalls(match);
    if (dynamic_cast<Zyfo_TypeDestroySameColorBall*>(kind)) {
        // The star takes every ball of its colour instead, falling ones too.
        match = board->getAllBallsWithSameColor(colour);
    } else if (dynamic_cast<Zyfo_TypeTimeBall*>(kind)) {
        if (_slowModeBar) initSlowMode();
    }
    Zyfo_BallList destroyed = board->destroyBalls(match);
    manageScore(landed, static_cast<int>(destroyed.size()));
    // A match counts for progress whatever it destroyed.
    actualizateProgress(destroyed);
    playSoundExplode();
    return destroyed;
}

Zyfo_BallList AbstractMainManager::controlLandedSpecialBall(const std::shared_ptr<Zyfo_Ball>& landed) {
    const auto& board = matrixManager();
    const auto* kind = landed->getTypeBall().get();
    const int row = landed->gridy();
    const int col = landed->gridx();
    Zyfo_StructControlBalls area;
    if (dynamic_cast<const Zyfo_TypeBombBall*>(kind))
        area = board->getAllTouchingBalls(row, col);
    else if (dynamic_cast<const Zyfo_TypeDestroyDownBall*>(kind))
        area = board->getAllDownBalls(row, col);
    else if (dynamic_cast<const Zyfo_TypeSideBall*>(kind))
        area = board->getSideBalls(row, col);
    else
        return {};  // fruit and moving bricks do nothing when they land
    if (!area.ballsFree.empty()) playSoundExplode();
    Zyfo_BallList destroyed = board->destroyBalls(area);
    manageScore(landed, static_cast<int>(destroyed.size()));
    // A special ball that took only itself gives points and no progress.
    if (destroyed.size() > 1) actualizateProgress(destroyed);
    return destroyed;
}

void AbstractMainManager::actualizateProgress(const Zyfo_BallList& destroyed) {
    if (_managerGelatinas) _managerGelatinas->destroyBalls(destroyed);
    if (levelConfig()->winFinishSourmeter > 0 && _sourmeterBar)
        _sourmeterBar->setActualValue(_sourmeterBar->actualValue() + 1);
    actualizeRemainingBalls(destroyed);
}

void AbstractMainManager::manageScore(const std::shared_ptr<Zyfo_Ball>& landed, int count) {
    if (!landed || count == 0) return;
    constexpr int points = ScreenParametersDevice::MATCH_SCORE;
    const int cantMatch = levelConfig()->cantMatch;
    int score = points;
    if (count > cantMatch) score += (count - cantMatch) * 2 * points;
    if (auto* bonus = dynamic_cast<Zyfo_TypeBonusBall*>(landed->getTypeBall().get())) score *= bonus->getBonus();
    setScore(this->score() + score);
    if (_managerShowScore)
        _managerShowScore->add(static_cast<int>(landed->x()) + getX(), static_cast<int>(landed->y()) + getY(),
                               std::to_string(score));
}

void AbstractMainManager::playSoundExplode() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_EXPLODE); }

void AbstractMainManager::playSoundFall() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_FALL); }

void AbstractMainManager::playSoundEndLevel() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_END_LEVEL); }

void AbstractMainManager::playSoundClick() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK); }

void AbstractMainManager::playMusic() { SoundBank::getInstance()->playMusic(SoundList::MUSIC_BG); }

void AbstractMainManager::stopMusic() { SoundBank::getInstance()->stopMusic(SoundList::MUSIC_BG); }
