/*
 * Builds a level's play screen and takes it down again. createLevel lays the background and swap
 * strip, lets the base build the board, then adds the pair, jelly, fruits, windows, mask and goal
 * panels. The create and getter overrides supply the base with pieces placed by the shared screen
 * geometry and tuned by the level record. Where a geometry point is absent, a drawing keeps its
 * own place. destroy takes apart what this class added before it hands over to the base, and it
 * closes the manager to any further level.
 */
#include "game/gamePlay/AbstractMainManager.h"

#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "engine/gameplay/showScore/Zyfo_AnimatedScoreSkin.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "game/gamePlay/ExplodeBall.h"
#include "game/gamePlay/ManagerFallingFruits.h"
#include "game/gamePlay/ManagerShowScore.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/resources/DataResourcesPlaying.h"
#include "game/resources/GetAssets.h"
#include "game/resources/ScreenParametersDevice.h"
#include "game/utils/Utils.h"

namespace {

// Sizes the drawing to width by height before it is turned by -90 degrees, turns it and
// puts it at the box's horizontal centre and bottom edge, so that it fills the box.
void fitTurnedToBox(const std::shared_ptr<rt::MovieClip>& clip, const rt::Point& leftUp, const rt::Point& rightDown) {
    // The turn is cleared first because width and height are meant for the unturned drawing. A box
    // from (10, 100) to (50, 400) gives width 300 and height 40, which the turn swaps to 40 wide
    // and 300 high. Placed at x 30, y 400, the drawing rises from the bottom edge, so its
    // registration point has to be the middle of its unturned left edge.
    clip->setRotation(0);
    clip->setWidth(rightDown.y - leftUp.y);
    clip->setHeight(rightDown.x - leftUp.x);
    clip->setRotation(-90);
    clip->setX(leftUp.x + (rightDown.x - leftUp.x) / 2);
    clip->setY(rightDown.y);
}

}  // namespace

AbstractMainManager::AbstractMainManager(const std::shared_ptr<IStatePlaying>& statePlaying)
    : _statePlaying(statePlaying), _dataResources(DataResourcesPlaying::getInstance()) {}

AbstractMainManager::~AbstractMainManager() = default;

void AbstractMainManager::initialice() {
    Zyfo_MatchGamesMainManager::initialice();
    // No pair is wanted until createLevel has made the preview balls that a pair is taken from.
    _flagCreateMovingBall = false;
}

// With initGridX 100 and cells of 40 the board starts at 60, so column index 1 begins at 100 and
// column 0 lies to the left of it.
int AbstractMainManager::getX() { return _dataResources->initGridX() - _dataResources->sizeGrid(); }

// With initGridY 200 and cells of 40 the board starts at 80, so rows 0 to 2 lie above the visible
// grid and row 3 begins at 200.
int AbstractMainManager::getY() { return _dataResources->initGridY() - 3 * _dataResources->sizeGrid(); }

// The order of the steps matters, since later ones use what earlier ones made. After destroy the
// call does nothing, and a null config is logged and refused before anything reaches the stage.
void AbstractMainManager::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) {
    if (_managerDestroyed) return;
    if (!config) {
        Zyfo_Console::getInstance()->addLog("AbstractMainManager::createLevel", "The level config is null",
                                            Zyfo_ConsoleMessageTypes::ERROR);
        return;
    }
    _level = level;
    GetAssets::getInstance()->proccessPlayingAssets(config);
    // Children draw in the order they are added, so the background goes in ahead of the swap strip
    // and the jelly container, which share this layer.
    if (const auto& background = _dataResources->movieClip()) _layerBackground->addChild(background);
    createButtonSwap();

    Zyfo_MatchGamesMainManager::createLevel(level, config);

    createEmptyContainerForMovingBall();
    createNextBall();
    setNextColorBall();
    // The wish has to be set before the call, because createMovingBall does nothing when no pair
    // is wanted. If board balls are still moving, the wish stays set for a later try.
    _flagCreateMovingBall = true;
    createMovingBall();

    createManagerGelatinas();
    createManagerFruits();
    createMenuPause();
    createMask();
    createMenuObjective();
    showMenuObjective();

    if (config->cantFruits != 0) createInterfazFruits();
    // The manager is tested as well as the goal, because createManagerGelatinas makes none when
    // the record has no matrixInt.
    if (config->winGelatines && _managerGelatinas) createInterfazGelatines();
    if (config->winBallsRemaining) {
        // The level counts on its own copy, so the record keeps its starting numbers.
        _remainingBalls = *config->winBallsRemaining;
        createInterfazRemainingBalls();
    }
    // The index is 0-based, so this covers the first six levels, 0 to 5.
    if (level <= 5) createWindowHelp();
    _contShowHelp = 0;
    createAlphaBg();
}

// The strip spans the grid frame's width and runs from the frame's top down to initGridY: with the
// top at 120 and initGridY at 200 it is 80 high.
void AbstractMainManager::createButtonSwap() {
    const auto& leftUp = _dataResources->gizmoGrillaLeftUp();
    const auto& rightDown = _dataResources->gizmoGrillaRightDown();
    auto clip = GetAssets::getInstance()->getAssetButtonSwap();
    if (leftUp && rightDown) {
        clip->setX(leftUp->x);
        clip->setY(leftUp->y);
        clip->setWidth(rightDown->x - leftUp->x);
        clip->setHeight(_dataResources->initGridY() - leftUp->y);
    }
    // The manager owns the button and the button keeps the callback, so a strong pointer here
    // would form a cycle that keeps the manager alive. The other buttons and the time bars capture
    // a weak pointer for the same reason.
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    _buttonSwap = zyfo::make<Zyfo_GenericButton>(
        BUTTON_SWAP, clip, [weak](const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) self->callbackButtonSwap(event, button);
        });
    _layerBackground->addChild(clip);
    _layerBackground->setMouseEnabled(true);
    // The strip is a child of this layer and can take presses only while the layer lets its
    // children receive the mouse.
    _layerBackground->setMouseChildren(true);
}

// The ball is as large as a cell and takes its colour count and speeds from the level record, so
// levelConfig() must be set before this is called.
std::shared_ptr<Zyfo_Ball> AbstractMainManager::getNewTempBall() {
    const auto& cfg = *levelConfig();
    const int size = _dataResources->sizeGrid();
    return zyfo::make<Ball>(matrixManager(), size, size, cfg.cantColors, 1, 1, cfg.velx, cfg.vely);
}

void AbstractMainManager::createProgressBarsAddRow() {
    const auto& leftUp = _dataResources->gizmoAddRowLeftUp();
    const auto& rightDown = _dataResources->gizmoAddRowRightDown();
    auto clip = GetAssets::getInstance()->getAssetSourmeter();
    if (leftUp && rightDown) fitTurnedToBox(clip, *leftUp, *rightDown);
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    _addRowBar = zyfo::make<Zyfo_ProgressTimeBar>(clip, 0, [weak] {
        if (auto self = weak.lock()) self->callbackFinishAddRowBar();
    });
    _addRowBar->setInvert(true);
    // This bar runs from the start, with the record's frame count; the slow-mode bar is only made,
    // not started, during set-up.
    _addRowBar->start(levelConfig()->addRowFramesStart);
}

// This drawing is stretched straight over its box, without the quarter turn the other two bars
// get.
void AbstractMainManager::createProgressBarsTempo() {
    const auto& leftUp = _dataResources->gizmoTimeBarLeftUp();
    const auto& rightDown = _dataResources->gizmoTimeBarRightDown();
    auto clip = GetAssets::getInstance()->getAsset("Asset_TimeBar");
    if (leftUp && rightDown) {
        clip->setX(leftUp->x);
        clip->setY(leftUp->y);
        clip->setWidth(rightDown->x - leftUp->x);
        clip->setHeight(rightDown->y - leftUp->y);
    }
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    _slowModeBar = zyfo::make<Zyfo_ProgressTimeBar>(clip, 0, [weak] {
        if (auto self = weak.lock()) self->callbackFinishSlowMode();
    });
}

void AbstractMainManager::createProgressBarsSourmeter() {
    const auto& leftUp = _dataResources->gizmoSourmeterLeftUp();
    const auto& rightDown = _dataResources->gizmoSourmeterRightDown();
    auto clip = GetAssets::getInstance()->getAssetSourmeter();
    if (leftUp && rightDown) fitTurnedToBox(clip, *leftUp, *rightDown);
    _sourmeterBar = std::make_shared<Zyfo_ProgressBar>(clip, levelConfig()->winFinishSourmeter);
}

void AbstractMainManager::createInterfaz() {
    auto* assets = GetAssets::getInstance();
    auto* run = SettingsGamePlay::getInstance();
    const int height = _dataResources->fontSizeTextInterfaz();
    auto score = assets->getAssetTextField("Score: " + std::to_string(run->currentScore), height, 0xFFFFFF, "left");
    if (const auto& at = _dataResources->gizmoTextScore()) {
        score->setX(at->x);
        score->setY(at->y);
    }
    _layerInterface->addChild(score);
    // The asset is a clip around the text field. The inner field is kept so that refreshTextScore
    // can rewrite the text without making a new clip.
    _tfScore = std::dynamic_pointer_cast<rt::TextField>(score->getChildByName(Utils::TF_TEXT));
    // The run's score seeds the base's score, so points from earlier levels carry on counting.
    setScore(run->currentScore);

    // currentLevel is 0-based, so index 0 is shown as "Level: 1".
    _tfLevel = assets->getAssetTextField("Level: " + std::to_string(run->currentLevel + 1), height, 0xFFFFFF, "right");
    if (const auto& at = _dataResources->gizmoTextLevel()) {
        _tfLevel->setX(at->x);
        _tfLevel->setY(at->y);
    }
    _layerInterface->addChild(_tfLevel);
}

void AbstractMainManager::refreshTextScore() {
    Utils::setTextInTextField(_tfScore, "Score: " + std::to_string(score()));
}

void AbstractMainManager::createManagerScore() {
    auto skin = std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFFFFF, 30, "Arial Embed", 23, 33);
    _managerShowScore =
        zyfo::make<ManagerShowScore>(_layerManagerShowScore, ScreenParametersDevice::LENGTH_BUFFER_SHOW_SCORE, skin);
}

void AbstractMainManager::createManagerExplodeBalls() {
    const int size = _dataResources->sizeGrid();
    auto templ = zyfo::make<ExplodeBall>(matrixManager(), size, size, levelConfig()->cantColors);
    _managerExplodeBalls =
        zyfo::make<Zyfo_ManagerExplodeBalls>(ScreenParametersDevice::LENGTH_BUFFER_EXPLODE_BALLS, templ,
                                             _layerExplodeBalls);
    // Only the copies are pooled.
    templ->destroy();
    // The layer is shifted to the board's origin, so an explosion placed at board coordinates
    // appears over the matching cell.
    _layerExplodeBalls->setX(getX());
    _layerExplodeBalls->setY(getY());
}

namespace {

// A control drawing at the point, side pixels square.
void placeControl(const std::shared_ptr<rt::MovieClip>& clip, const std::shared_ptr<rt::Point>& at, int side) {
    if (at) {
        clip->setX(at->x);
        clip->setY(at->y);
    }
    clip->setWidth(side);
    clip->setHeight(side);
}

}  // namespace

void AbstractMainManager::createButtonPause() {
    auto clip = GetAssets::getInstance()->getButtonPause();
    placeControl(clip, _dataResources->gizmoButtonPause(), _dataResources->ratioButtonMuteAndPause());
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    _buttonPause = zyfo::make<Zyfo_GenericButton>(
        BUTTON_PAUSE, clip, [weak](const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) self->callbackPauseButton(event, button);
        });
}

void AbstractMainManager::createButtonMute() {
    auto clip = GetAssets::getInstance()->getButtonMute();
    placeControl(clip, _dataResources->gizmoButtonMute(), _dataResources->ratioButtonMuteAndPause());
    std::weak_ptr<AbstractMainManager> weak = sharedAs<AbstractMainManager>();
    _buttonMute = zyfo::make<Zyfo_GenericCheckBox>(
        BUTTON_SOUND, clip, "sound",
        [weak](const std::string& event, const std::shared_ptr<Zyfo_GenericButton>& button) {
            if (auto self = weak.lock()) self->callbackMuteButton(event, button);
        });
}

// Without a jelly goal or a matrixInt the manager stays null, and the other jelly code tests for
// that. The container sits at the board's origin so that jelly lines up with the cells.
void AbstractMainManager::createManagerGelatinas() {
    const auto& cfg = levelConfig();
    if (!cfg || !cfg->winGelatines || !cfg->matrixInt) return;
    _containerGelatinas = std::make_shared<rt::Sprite>();
    _containerGelatinas->setX(getX());
    _containerGelatinas->setY(getY());
    _layerBackground->addChild(_containerGelatinas);
    const int size = _dataResources->sizeGrid();
    _managerGelatinas =
        zyfo::make<Zyfo_ManagerGelatinas>(matrixManager(), *cfg->matrixInt, _containerGelatinas, size, size);
    // Hides the jelly above the playing rows at once instead of waiting for the first later
    // refresh.
    refreshMatrixGelatinas();
}

void AbstractMainManager::createManagerFruits() {
    const auto& cfg = levelConfig();
    if (!cfg || cfg->cantFruits <= 0) return;
    // With the loss row, no fruit enters above a column whose stack reaches the row under
    // it: such a fruit would rest in the loss row and lose the level by itself.
    _managerFruits = std::make_shared<ManagerFallingFruits>(matrixManager(), cfg->cantFruits, cfg->stepNextFruit,
                                                      cfg->cantFruitSimultaneos, std::nullopt, std::nullopt,
                                                      ScreenParametersDevice::ROW_LOOSE);
}

// The hiding follows the base's refresh so that it overrides whatever visibility the base gives
// those rows. The bound is inclusive: the loss row itself shows no jelly.
void AbstractMainManager::refreshMatrixGelatinas() {
    Zyfo_MatchGamesMainManager::refreshMatrixGelatinas();
    if (!_managerGelatinas) return;
    const int maxx = matrixManager()->maxx();
    for (int row = 0; row <= ScreenParametersDevice::ROW_LOOSE; ++row)
        for (int col = 0; col < maxx; ++col) _managerGelatinas->setVisibilityGelatine(col, row, false);
}

void AbstractMainManager::createMask() {
    const auto& leftUp = _dataResources->gizmoGrillaLeftUp();
    const auto& rightDown = _dataResources->gizmoGrillaRightDown();
    if (!leftUp || !rightDown) return;
    const double band = 2.0 * _dataResources->sizeBall();
    _spriteMask = std::make_shared<rt::Shape>();
    auto& g = _spriteMask->graphics();
    g.beginFill(0x000000, 1);
    // Raising the top by the band and adding the band to the height keeps the bottom edge in
    // place. With a frame from y 200 to 600 and balls of 40, the band is 80 and the mask runs from
    // 120 to 600.
    g.drawRect(leftUp->x, leftUp->y - band, rightDown->x - leftUp->x, rightDown->y - leftUp->y + band);
    g.endFill();
    matrixManager()->mask = _spriteMask;
}

void AbstractMainManager::createAlphaBg() {
    auto* assets = GetAssets::getInstance();
    _spAlphaBg = std::make_shared<rt::Shape>();
    auto& g = _spAlphaBg->graphics();
    g.beginFill(0x000000, 0.5);
    g.drawRect(0, 0, assets->stageWidth(), assets->stageHeight());
    g.endFill();
    _spAlphaBg->setVisible(false);
    _layerForeground->addChild(_spAlphaBg);
}

// The flag is set before any teardown, so a repeated or nested call returns at once and
// createLevel refuses to build again. The base's destroy comes last because the steps before it
// still use the board and the layers.
void AbstractMainManager::destroy() {
    if (_managerDestroyed) return;
    _managerDestroyed = true;
    if (const auto& board = matrixManager()) board->mask = nullptr;
    _spriteMask.reset();
    stopMusic();

    destroyWindows();
    if (_containerMovingBall) {
        if (_containerMovingBall->parent()) _containerMovingBall->parent()->removeChild(_containerMovingBall.get());
        _containerMovingBall->destroy();
        _containerMovingBall.reset();
    }
    // The pair is outside the board until it is dropped, so its balls are destroyed here and not
    // left to the release of the board. A slot may be empty.
    for (auto& ball : _movingBall)
        if (ball) ball->destroy();
    _movingBall.clear();
    for (auto& ball : _nextBall) {
        if (ball->parent()) ball->parent()->removeChild(ball.get());
        ball->destroy();
    }
    _nextBall.clear();
    if (_buttonSwap) {
        // createButtonSwap put this clip on the background layer itself, so it is taken off here,
        // while the button can still give its source.
        if (const auto& clip = _buttonSwap->source(); clip && clip->parent()) clip->parent()->removeChild(clip.get());
        _buttonSwap->destroy();
        _buttonSwap.reset();
    }
    // Lets go of the balls in this list before the base releases the board.
    _ballsToControlPlaying.clear();
    _levelManager.reset();

    // The base destroys the jelly and fruit managers, the pools and the bars, releases the
    // board with every ball in it and in its pool, and leaves the stage.
    Zyfo_MatchGamesMainManager::destroy();
}
