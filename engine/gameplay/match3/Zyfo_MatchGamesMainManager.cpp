/*
 * Runs one level around a board object, with derived classes supplying art, bars, buttons and
 * pools through hooks. construct() subscribes to the frame loop, stage presses and the pause
 * message, then builds the containers and the board; createLevel() applies the settings, fills the
 * board and calls the hooks. During play a finished add-row bar only leaves a request, which
 * update() serves before it refreshes the jelly. destroy() undoes the subscriptions and removes
 * the containers, and _destroyed turns later level, update and pause message calls into no-ops.
 */
#include "engine/gameplay/match3/Zyfo_MatchGamesMainManager.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "engine/utils/Zyfo_FontTools.h"

void Zyfo_MatchGamesMainManager::construct() {
    rt::Object::construct();
    // Must come before the board, which is placed in the _layerMiddle container made here.
    initialice();
    createMatrixManager();
}

void Zyfo_MatchGamesMainManager::initialice() {
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
    Zyfo_InputMouse::getInstance()->suscribeStage(sharedAs<IMouseStage>());
    // A weak pointer, because the manager holds the callback: a shared one would make the two keep
    // each other alive.
    std::weak_ptr<Zyfo_MatchGamesMainManager> weak = sharedAs<Zyfo_MatchGamesMainManager>();
    _pauseAppCallback = zyfoCallback(
        [weak](const std::any& message) {
            if (auto self = weak.lock()) self->pauseApp(message);
        },
        "Zyfo_MatchGamesMainManager::pauseApp");
    Zyfo_Messenger::getInstance()->suscribe(PAUSE_APP_MESSAGE, _pauseAppCallback);

    setPause(false);
    _flagMouseDown = false;
    _tryAddRowToMatrix = false;

    _layerBackground = std::make_shared<rt::Sprite>();
    _layerMiddle = std::make_shared<rt::Sprite>();
    _layerForeground = std::make_shared<rt::Sprite>();
    _layerExplodeBalls = std::make_shared<rt::Sprite>();
    _layerManagerShowScore = std::make_shared<rt::Sprite>();
    _layerInterface = std::make_shared<rt::Sprite>();
    const int middle = Zyfo_StageLayerTypes::MIDDLE;
    Zyfo_Stage::addElement(_layerBackground, middle);
    Zyfo_Stage::addElement(_layerMiddle, middle);
    Zyfo_Stage::addElement(_layerForeground, middle);
    Zyfo_Stage::addElement(_layerExplodeBalls, middle);
    Zyfo_Stage::addElement(_layerManagerShowScore, middle);
    Zyfo_Stage::addElement(_layerInterface, middle, true);
}

void Zyfo_MatchGamesMainManager::createMatrixManager() {
    _matrixManager = zyfo::make<Zyfo_MatrixManager>();
    _layerMiddle->addChild(_matrixManager);
    _matrixManager->setX(getX());
    _matrixManager->setY(getY());
}

void Zyfo_MatchGamesMainManager::createLevel(int, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) {
    if (_destroyed) return;
    if (!config) {
        Zyfo_Console::getInstance()->addLog("Zyfo_MatchGamesMainManager::createLevel", "The level config is null",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // Shared, not copied: row timing and speeds are read from this record again during play, so
    // changing it affects the running level.
    _levelConfig = config;
    auto& cfg = *_levelConfig;
    _matrixManager->setCantMatch(cfg.cantMatch);
    _matrixManager->setCantMatchDiagonal(cfg.cantMatchDiagonal);
    _matrixManager->createMatrix(cfg.maxy, cfg.maxx);
    _currentVelx = cfg.velx;
    _currentVely = cfg.vely;
    _tempBall = getNewTempBall();
    _matrixManager->createBufferBalls(_tempBall, getCantBufferBalls());
    // The board must be filled before the brick art is drawn, as drawFixedTopetines() asks it for
    // the brick cells.
    onFillMatrix();
    drawFixedTopetines();

    // A setting of 0 leaves the bar out. The hook is expected to store the bar in the member; if
    // it stays null, nothing is attached.
    if (cfg.addRowFramesStart > 0) {
        createProgressBarsAddRow();
        if (_addRowBar && _addRowBar->source()) _layerForeground->addChild(_addRowBar->source());
    }
    if (cfg.timeSlowDown > 0) {
        createProgressBarsTempo();
        if (_slowModeBar && _slowModeBar->source()) _layerForeground->addChild(_slowModeBar->source());
    }
    if (cfg.winFinishSourmeter > 0) {
        createProgressBarsSourmeter();
        if (_sourmeterBar && _sourmeterBar->source()) _layerForeground->addChild(_sourmeterBar->source());
    }
    createInterfaz();
    createManagerScore();
    createManagerExplodeBalls();
    createButtonPause();
    if (_buttonPause && _buttonPause->source()) _layerInterface->addChild(_buttonPause->source());
    createButtonMute();
    if (_buttonMute && _buttonMute->source()) _layerInterface->addChild(_buttonMute->source());
    refreshMuteState();
}

void Zyfo_MatchGamesMainManager::drawFixedTopetines() {
    for (const auto& cell : _matrixManager->getCoordenatesBricksInMatrix()) {
        // Column comes from x and row from y. No position is set here, so getAssetBrick() has to
        // return art that is already placed; null adds nothing.
        auto art = getAssetBrick(static_cast<int>(cell.x), static_cast<int>(cell.y));
        if (art) _layerForeground->addChild(art);
    }
}

std::shared_ptr<rt::DisplayObject> Zyfo_MatchGamesMainManager::getAssetBrick(int, int) {
    return std::make_shared<rt::MovieClip>();
}

// Needs _levelConfig, which createLevel() sets first. When both matrix and matrixInt are given,
// matrixInt is ignored.
void Zyfo_MatchGamesMainManager::onFillMatrix() {
    const auto& cfg = *_levelConfig;
    if (cfg.matrix)
        _matrixManager->fillMatrixFromSpecialMatrix(cfg.matrix, cfg.cantMatch);
    else if (cfg.matrixInt)
        _matrixManager->fillMatrixFromSpecialMatrixNew(*cfg.matrixInt, cfg.cantMatch);
    else
        _matrixManager->fillMatrixFromDown(cfg.matrixCantFill, cfg.cantMatch);
}

void Zyfo_MatchGamesMainManager::refreshMatrixGelatinas() {
    if (_managerGelatinas) _managerGelatinas->checkVisibilityGelatinaAllMatrix();
}

void Zyfo_MatchGamesMainManager::setScore(int value) {
    _score = value;
    // Without a text the value is only stored; a text created later shows it at its next refresh.
    if (_tfScore) refreshTextScore();
}

void Zyfo_MatchGamesMainManager::refreshTextScore() {
    Zyfo_FontTools::setTextInTextField(_tfScore, "Score: " + std::to_string(_score));
}

// Only raises the flag. This class lowers it in initialice() alone, so clearing it after a drop is
// left to the derived manager.
void Zyfo_MatchGamesMainManager::mouseDownStage(rt::Point) { _flagMouseDown = true; }

void Zyfo_MatchGamesMainManager::mouseUpStage(rt::Point) {}

void Zyfo_MatchGamesMainManager::update() {
    if (_destroyed) return;
    // Comes before the jelly refresh, so that the refresh sees the board with the new row.
    if (_tryAddRowToMatrix) addRowToMatrixAndRestart();
    refreshMatrixGelatinas();
}

// The button is not read, which lets pauseApp() pass null. When already paused, setPause() changes
// nothing but onPressButtonPause() still runs.
void Zyfo_MatchGamesMainManager::callbackPauseButton(const std::string& type,
                                                     const std::shared_ptr<Zyfo_GenericButton>&) {
    if (type != Zyfo_GenericButton::MOUSE_UP) return;
    setPause(true);
    onPressButtonPause();
}

void Zyfo_MatchGamesMainManager::pauseApp(const std::any&) {
    if (_destroyed) return;
    callbackPauseButton(Zyfo_GenericButton::MOUSE_UP, nullptr);
}

void Zyfo_MatchGamesMainManager::callbackMuteButton(const std::string& type,
                                                    const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_UP) return;
    auto box = std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(button ? button : _buttonMute);
    if (!box) return;
    auto* sound = Zyfo_SoundManager::getInstance();
    // Checked means sound off, the same convention refreshMuteState() uses when it sets the box.
    if (box->checked()) {
        Zyfo_Ganalytics::getInstance()->trackEvent("uiEvents", "click", "Button Sound Disable");
        sound->mute();
        sound->effectsEnable(false);
    } else {
        Zyfo_Ganalytics::getInstance()->trackEvent("uiEvents", "click", "Button Sound Enable");
        sound->unMute();
        sound->effectsEnable(true);
    }
}

// The sound manager's state decides, so a level begun while muted gets a checked box and has its
// effects off.
void Zyfo_MatchGamesMainManager::refreshMuteState() {
    auto* sound = Zyfo_SoundManager::getInstance();
    const bool muted = sound->isMute();
    sound->effectsEnable(!muted);
    if (auto box = std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(_buttonMute)) box->setChecked(muted);
}

// Only a request, as balls may be moving when the time runs out.
void Zyfo_MatchGamesMainManager::callbackFinishAddRowBar() { _tryAddRowToMatrix = true; }

void Zyfo_MatchGamesMainManager::addRowToMatrixAndRestart() {
    // Returning here keeps the request, so update() tries again on the next step.
    if (!_levelConfig || _matrixManager->checkIfThereIsAnyBallMoving()) return;
    if (_addRowBar) _addRowBar->start(_levelConfig->addRowFramesStart);
    _matrixManager->addRowFromLastLine(_levelConfig->cantMatch);
    _tryAddRowToMatrix = false;
}

void Zyfo_MatchGamesMainManager::initSlowMode() {
    if (!_slowModeBar || !_levelConfig) {
        Zyfo_Console::getInstance()->addLog("Zyfo_MatchGamesMainManager::initSlowMode", "There is no slow mode bar",
                                            Zyfo_ConsoleMessageTypes::WARNING);
        return;
    }
    _slowModeBar->start(_levelConfig->timeSlowDown);
    // Both speed pairs come from the record, so no old speed has to be saved: with velx 8 and
    // slowVelx 3, _currentVelx becomes 3 here, however often slow mode restarts, and 8 again in
    // callbackFinishSlowMode().
    _currentVelx = _levelConfig->slowVelx;
    _currentVely = _levelConfig->slowVely;
    onRefreshCurrentVel();
}

void Zyfo_MatchGamesMainManager::callbackFinishSlowMode() {
    if (!_levelConfig) return;
    _currentVelx = _levelConfig->velx;
    _currentVely = _levelConfig->vely;
    onRefreshCurrentVel();
}

void Zyfo_MatchGamesMainManager::setPause(bool value) {
    // Keeps a repeated value from calling the music hooks again. It also means that
    // setPause(false) in initialice() does nothing on a new manager.
    if (value == _pause) return;
    _pause = value;
    if (_pause) {
        if (_addRowBar) _addRowBar->setPauseOn();
        if (_slowModeBar) _slowModeBar->setPauseOn();
        stopMusic();
    } else {
        if (_addRowBar) _addRowBar->setPauseOff();
        if (_slowModeBar) _slowModeBar->setPauseOff();
        playMusic();
    }
}

void Zyfo_MatchGamesMainManager::takeOut(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                         const std::shared_ptr<rt::DisplayObject>& clip) {
    // Only a direct child is removed, so a clip that was put elsewhere or already taken out is
    // left alone.
    if (container && clip && clip->parent() == container.get()) container->removeChild(clip.get());
}

void Zyfo_MatchGamesMainManager::destroy() {
    if (_destroyed) return;
    // Set first, so that a destroy() or update() arriving during the teardown returns at once. The
    // destructor does none of this work, so the owner has to call destroy().
    _destroyed = true;
    if (_managerGelatinas) {
        _managerGelatinas->destroy();
        _managerGelatinas.reset();
    }
    if (_managerFruits) {
        _managerFruits->destroy();
        _managerFruits.reset();
    }
    Zyfo_AbstractGameLoop::unsuscribeElement(sharedAs<ICommonBehaviour>());
    Zyfo_InputMouse::getInstance()->unsuscribeStage(sharedAs<IMouseStage>());
    // Must precede the reset below, since the messenger is given the same callback object that was
    // subscribed.
    Zyfo_Messenger::getInstance()->unsuscribe(PAUSE_APP_MESSAGE, _pauseAppCallback);
    _pauseAppCallback.reset();

    // Pointers to the members, so that reset() clears the members themselves and not copies.
    for (auto* button : {&_buttonPause, &_buttonMute}) {
        if (!*button) continue;
        takeOut(_layerInterface, (*button)->source());
        (*button)->destroy();
        button->reset();
    }
    if (_managerExplodeBalls) {
        _managerExplodeBalls->destroy();
        _managerExplodeBalls.reset();
    }
    for (auto* bar : {&_slowModeBar, &_addRowBar}) {
        if (!*bar) continue;
        // The bar is asked for its display object before it is destroyed.
        takeOut(_layerForeground, (*bar)->source());
        (*bar)->destroy();
        bar->reset();
    }
    if (_sourmeterBar) {
        takeOut(_layerForeground, _sourmeterBar->source());
        _sourmeterBar->destroy();
        _sourmeterBar.reset();
    }
    if (_managerShowScore) {
        _managerShowScore->destroy();
        _managerShowScore.reset();
    }
    if (_tempBall) {
        _tempBall->destroy();
        _tempBall.reset();
    }
    // Destroyed but not reset, so matrixManager() still returns the board afterwards.
    if (_matrixManager) _matrixManager->destroy();

    // All six layers were added under MIDDLE, so the removal names the same stage layer. Whatever
    // is still inside them leaves the stage with them.
    for (const auto& layer : {_layerBackground, _layerMiddle, _layerForeground, _layerInterface,
                              _layerManagerShowScore, _layerExplodeBalls})
        Zyfo_Stage::removeElement(layer, Zyfo_StageLayerTypes::MIDDLE);
}
