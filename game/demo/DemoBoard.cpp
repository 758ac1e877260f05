/*
 * Runs the demo's match game on top of the engine's board classes. A character map becomes the
 * cell codes of the level the manager is given. A click is only stored when it happens; the next
 * update turns it into a column, drops a ball there, advances the board and checks each landed
 * ball for a match, which feeds the score, the explosion, the floating number and the sound. A
 * pause holds back the drop and the board step while the base update still runs.
 */
#include "game/demo/DemoBoard.h"

#include <algorithm>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "engine/media/Zyfo_SoundEffect.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "engine/media/Zyfo_SoundMusic.h"
#include "engine/utils/Zyfo_FontTools.h"

namespace demo {

namespace {

// Field rows from the top; the frame is added around them.
//   . empty   2 ball   5 locked ball   3 fixed brick   4 moving brick   8 fruit
const char* const kField[] = {
    "...............",  // row 3
    "...............",
    "...............",
    "...............",
    "..........8....",
    "22.2225222.2222",
    "232242223242222",
    "222252222225222",  // row 10
};

using Types = Zyfo_MatrixDataTypes;

// Every animation of the balls' package, shared with the library.
void addBallAnimations(Zyfo_AnimatedSprite& sprite) {
    // If the package has not been registered the sprite is left without these animations, so
    // registerBallAnimations has to run first.
    if (auto package = Zyfo_AnimationLibrary::getInstance()->getAnimationBuffer(
            Zyfo_SpecialBallsStringAnimations::PACKAGE_BALLS))
        for (const auto& [name, animation] : *package) sprite.addAnimation(name, animation);
}

}  // namespace

// ---------------------------------------------------------------------------------------

void DemoBall::construct() {
    Zyfo_Ball::construct();
    addBallAnimations(*this);
}

// An exploding ball gets the same set of animations as a board ball, so it can show the picture of
// the ball it replaces.
void DemoExplode::construct() {
    Zyfo_ExplodeBall::construct();
    addBallAnimations(*this);
}

std::shared_ptr<Zyfo_Ball> DemoExplode::duplicate() {
    auto copy = zyfo::make<DemoExplode>(matrixManager(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy, _velx,
                                        _vely, _endAnimationCallback);
    // The type object is duplicated for the copy, not shared, because it is tied to the ball it
    // belongs to.
    if (_typeBall) copy->setTypeBall(_typeBall->duplicate(copy), false);
    return copy;
}

// Puts back everything update changes, so a ball that is started again begins at full size and
// fully opaque.
void DemoExplode::start() {
    _step = 0;
    setScaleX(1);
    setScaleY(1);
    setAlpha(1);
}

void DemoExplode::update() {
    Zyfo_ExplodeBall::update();
    if (_step >= STEPS) return;
    ++_step;
    // The step is counted up first, so t runs from 1 / STEPS to exactly 1. Halfway the scale is
    // 1.4 and alpha 0.5; the last step ends at 1.8 and 0, and after that only the base update has
    // an effect.
    const double t = double(_step) / STEPS;
    setScaleX(1 + 0.8 * t);
    setScaleY(1 + 0.8 * t);
    setAlpha(1 - t);
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<Zyfo_MatchGamesLevelConfig> demoLevel() {
    auto cfg = std::make_shared<Zyfo_MatchGamesLevelConfig>();
    Zyfo_MatrixCodes codes(ROWS, std::vector<int>(COLS, Types::EMPTY));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto& cell = codes[size_t(r)][size_t(c)];
            // Rows 0 and 11 and columns 0 and 16 form the blocked frame around the field.
            if (r == 0 || r == ROWS - 1 || c == 0 || c == COLS - 1) {
                cell = Types::BLOQUED;
                continue;
            }
            // Rows 1 and 2 keep the EMPTY they were filled with. Skipping them also keeps the row
            // index into kField below from going negative.
            if (r < FIRST_FIELD_ROW) continue;
            // The map has neither the frame nor the rows above the field, hence the two offsets:
            // board row 7, column 11 reads kField[4][10], the fruit.
            const char ch = kField[r - FIRST_FIELD_ROW][c - 1];
            cell = ch == '.' ? Types::EMPTY
                 : ch == '2' ? Types::FILL_BALL
                 : ch == '3' ? Types::BRICK
                 : ch == '4' ? Types::MOVING_BRICK
                 : ch == '5' ? Types::BALL_LOCKED
                 : ch == '8' ? Types::FRUIT
                             : Types::EMPTY;
        }
    cfg->matrixInt = codes;
    cfg->maxy = ROWS;
    cfg->maxx = COLS;
    cfg->velx = 10;
    cfg->vely = 4;
    cfg->cantColors = COLOURS;
    cfg->cantMatch = 3;
    cfg->cantMatchDiagonal = 4;
    return cfg;
}

// ---------------------------------------------------------------------------------------

int DemoBoardManager::getCantBufferBalls() { return (ROWS - 2) * (COLS - 2); }

// The level config is dereferenced for the colour count and the speeds, so a level must be set
// before this is called.
std::shared_ptr<Zyfo_Ball> DemoBoardManager::getNewTempBall() {
    const auto& cfg = *levelConfig();
    auto ball = zyfo::make<DemoBall>(matrixManager(), CELL, CELL, cfg.cantColors, 1, 1, cfg.velx, cfg.vely);
    ball->initializeToTypeColorBall();
    return ball;
}

void DemoBoardManager::createInterfaz() {
    // The score on the panel of the backdrop.
    _scoreClip = placeClip("Asset_TextField_Left", 320, 41, 0, 26);
    // The clip and its text field may each be missing: without the clip nothing is added, and a
    // child that is no text field leaves _tfScore null.
    if (_scoreClip) {
        _tfScore = std::dynamic_pointer_cast<rt::TextField>(_scoreClip->getChildByName("tfText"));
        _layerInterface->addChild(_scoreClip);
    }
    if (auto level = placeClip("Asset_TextField_Right", 640, 41, 0, 26)) {
        if (auto tf = std::dynamic_pointer_cast<rt::TextField>(level->getChildByName("tfText")))
            Zyfo_FontTools::setTextInTextField(tf, "Demo");
        level->setMouseEnabled(false);
        _layerInterface->addChild(level);
    }
    // While paused: a veil over the field with the word on it.
    _pausedVeil = std::make_shared<rt::Sprite>();
    auto veil = std::make_shared<rt::Shape>();
    veil->graphics().beginFill(0x120626, 0.6);
    // Covers the drop strip as well as the field: from (135, 113), 15 * 46 = 690 wide and 9 * 46 =
    // 414 high, which is rows 2 to 10.
    veil->graphics().drawRect(FIELD_X, BOARD_Y + DROP_ROW * CELL, (COLS - 2) * CELL, (ROWS - 1 - DROP_ROW) * CELL);
    veil->graphics().endFill();
    _pausedVeil->addChild(veil);
    // Works out as (135 + 345, 159 + 161) = (480, 320), the middle of both the field and the
    // screen.
    if (auto word = placeClip("Asset_TextField_Center", FIELD_X + (COLS - 2) * CELL / 2.0, FIELD_Y + 3.5 * CELL, 0, 60)) {
        if (auto tf = std::dynamic_pointer_cast<rt::TextField>(word->getChildByName("tfText")))
            Zyfo_FontTools::setTextInTextField(tf, "Paused");
        _pausedVeil->addChild(word);
    }
    // The veil and the word take no mouse input, so they do not catch clicks while they are shown.
    _pausedVeil->setMouseEnabled(false);
    _pausedVeil->setMouseChildren(false);
    _pausedVeil->setVisible(false);
    // Added after the score and the level label so that it lies above them in the layer.
    _layerInterface->addChild(_pausedVeil);
    refreshTextScore();

    auto* sound = Zyfo_SoundManager::getInstance();
    // The keys are the ones registerSounds uses. Either result may be null, and the code that
    // plays them checks for that.
    _music = sound->getSoundMusic(SOUND_MUSIC);
    _explode = sound->getSoundEffect(SOUND_EXPLODE);
}

void DemoBoardManager::createManagerScore() {
    // Grows to full size over 12 steps, then shrinks and fades over 10.
    auto skin = std::make_shared<Zyfo_AnimatedScoreSkin>(0xFFE082, 36, "BankGothic", 12, 22);
    // Twelve steps of 1/12 add up to the full scale of 1.
    skin->factorScaleX = 1.0 / 12;
    skin->factorScaleY = 1.0 / 12;
    _managerShowScore = zyfo::make<Zyfo_ManagerShowScore>(_layerManagerShowScore, 10, skin);
    // The layer is moved to the manager's own position because matchLanded passes ball coordinates
    // on without converting them.
    _layerManagerShowScore->setX(getX());
    _layerManagerShowScore->setY(getY());
    // A dark outline keeps the numbers readable over the balls.
    rt::Filter outline;
    outline.kind = rt::Filter::GLOW;
    outline.color = 0x2A0A3A;
    outline.blur = 6;
    outline.strength = 3;
    _layerManagerShowScore->filters.push_back(outline);
}

void DemoBoardManager::createManagerExplodeBalls() {
    auto* table = Zyfo_SpecialBallsStringAnimations::getInstance();
    // Colour balls explode with their plain picture; bricks and fruit with their own.
    auto names = std::make_shared<std::vector<std::string>>(*table->typeNormalBalls());
    for (const auto* single : {&Zyfo_SpecialBallsStringAnimations::BRICK_ANIMATION,
                               &Zyfo_SpecialBallsStringAnimations::FIXED_BRICK, &Zyfo_SpecialBallsStringAnimations::FRUITS})
        names->push_back(*single);
    auto templ = zyfo::make<DemoExplode>(matrixManager(), CELL, CELL, levelConfig()->cantColors);
    templ->setTypeBall(zyfo::make<Zyfo_TypeExplodeBall>(templ, names, false));
    _managerExplodeBalls = zyfo::make<Zyfo_ManagerExplodeBalls>(60, templ, _layerExplodeBalls);
    // The template is given up once the manager is built, so nothing may use it after this line.
    templ->destroy();
    _layerExplodeBalls->setX(getX());
    _layerExplodeBalls->setY(getY());
}

void DemoBoardManager::createButtonPause() {
    auto clip = placeClip("Asset_Button_Pause", 52, 41, 74);
    if (!clip) return;
    // The manager holds the button and the button's callback refers back to the manager; a strong
    // pointer here would close that circle and keep both alive.
    std::weak_ptr<DemoBoardManager> weak = sharedAs<DemoBoardManager>();
    _buttonPause = zyfo::make<Zyfo_GenericButton>(
        BUTTON_PAUSE, clip, [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
            auto self = weak.lock();
            if (!self) return;
            // The same button resumes.
            if (type == Zyfo_GenericButton::MOUSE_UP && self->pause()) {
                self->setPause(false);
                if (self->_pausedVeil) self->_pausedVeil->setVisible(false);
                // Returning here keeps the release that resumes the game from also reaching
                // callbackPauseButton.
                return;
            }
            self->callbackPauseButton(type, button);
        });
}

void DemoBoardManager::createButtonMute() {
    auto clip = placeClip("Asset_Button_Mute", 907, 41, 74);
    if (!clip) return;
    std::weak_ptr<DemoBoardManager> weak = sharedAs<DemoBoardManager>();
    _buttonMute = zyfo::make<Zyfo_GenericCheckBox>(
        BUTTON_SOUND, clip, "", [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
            // A button event that arrives after the manager is gone finds an empty pointer and
            // does nothing.
            if (auto self = weak.lock()) self->callbackMuteButton(type, button);
        });
}

// Only shows the veil; hiding it again is left to the pause button's callback, which also lifts
// the pause.
void DemoBoardManager::onPressButtonPause() {
    if (_pausedVeil) _pausedVeil->setVisible(true);
}

void DemoBoardManager::stopMusic() {
    // The music is paused, not destroyed, so playMusic can still use the same object.
    if (_music && _music->isPlaying()) _music->pause();
}

void DemoBoardManager::playMusic() {
    if (!_music) return;
    // Music that still reports itself as playing is resumed; otherwise it is started again with
    // play.
    if (_music->isPlaying())
        _music->resume();
    else
        _music->play(0, 9999);
}

// Turns a screen point into a board column from 1 to 15, or -1 outside the field and drop strip.
// At x = 300 the offset is 165, 165 / 46 truncates to 3, and the column is 4.
int DemoBoardManager::columnAt(rt::Point p) {
    const double x = p.x - FIELD_X;
    const double y = p.y - (BOARD_Y + DROP_ROW * CELL);
    // Negative offsets must be refused before the cast, which cuts towards zero and would turn x =
    // -10 into column 1. The right edge is caught below: an offset of 690 gives column 16, which
    // is the frame.
    if (x < 0 || y < 0 || y >= (ROWS - 1 - DROP_ROW) * CELL) return -1;
    const int col = 1 + static_cast<int>(x / CELL);
    return col <= COLS - 2 ? col : -1;
}

// Full means that the top field row is occupied in every column, not that every cell is. A moving
// ball makes the answer false, since that row may still change; a missing board counts as not
// full.
bool DemoBoardManager::boardFull() const {
    const auto& board = matrixManager();
    if (!board || board->checkIfThereIsAnyBallMoving()) return false;
    for (int col = 1; col < COLS - 1; ++col)
        if (Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(board->getMatrix().get(), FIRST_FIELD_ROW, col)))
            return false;
    return true;
}

void DemoBoardManager::mouseDownStage(rt::Point p) {
    Zyfo_MatchGamesMainManager::mouseDownStage(p);
    if (pause()) return;
    // The board is left alone here and the drop waits for update. One click is kept per step, so a
    // second one before the update replaces the first.
    _dropPending = true;
    _dropAt = p;
}

void DemoBoardManager::dropBall(int col) {
    // Expects a column from 1 to 15, as columnAt returns, and a board that exists; update checks
    // both before calling.
    auto board = matrixManager();
    const auto* grid = board->getMatrix().get();
    // A full column keeps the drop strip clear.
    if (!Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(grid, DROP_ROW, col)) ||
        !Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(grid, FIRST_FIELD_ROW, col)))
        return;
    board->createNewBall(DROP_ROW, col);
}

void DemoBoardManager::matchLanded(const std::shared_ptr<Zyfo_Ball>& ball) {
    auto board = matrixManager();
    // A ball taken by an earlier match of this step, or one that takes no part in matches.
    if (!ball || ball->isFree() || !ball->isColorBall()) return;
    const auto* here = Zyfo_MatrixCells::at(board->getMatrix().get(), ball->gridy(), ball->gridx());
    // The cell must still hold this very ball; otherwise its grid position no longer describes the
    // board and a search from there would start on something else.
    if (here != ball.get()) return;

    auto record = board->getMatchBallsDiagonalAndFree(board->getMatrix(), ball->gridy(), ball->gridx(),
                                                      ball->getColor());
    board->cleanStructBalls(0, record);
    record.calculateAllUnicBalls();
    // No match: leave before anything on the board, the score or the counters changes.
    if (record.allUnicBalls.empty()) return;
    // The check flags are cleared before the brick search and again before the balls are
    // destroyed, so neither begins with marks left by the step before it.
    board->cleanAllCheckFlags();
    board->addMovingBricksToDestroyFromVectorBalls(record);
    board->cleanAllCheckFlags();
    const Zyfo_BallList destroyed = board->destroyBalls(record);
    // The lines below divide by the number of destroyed balls, so an empty list must not get past
    // here.
    if (destroyed.empty()) return;

    ++_matches;
    _destroyedBalls += static_cast<int>(destroyed.size());
    // Points, explosions and the ball counter all use the list destroyBalls returned, not the
    // match record, so they agree with what was really removed.
    const int points = POINTS_PER_BALL * static_cast<int>(destroyed.size());
    setScore(score() + points);
    if (_managerExplodeBalls) _managerExplodeBalls->addBall(destroyed);
    if (_managerShowScore) {
        double sx = 0, sy = 0;
        for (const auto& b : destroyed) {
            sx += b->x();
            sy += b->y();
        }
        // The number appears at the average position of the destroyed balls: x values of 23, 69
        // and 115 sum to 207 and give 69.
        const double n = static_cast<double>(destroyed.size());
        _managerShowScore->add(static_cast<int>(sx / n), static_cast<int>(sy / n), std::to_string(points));
    }
    if (_explode) _explode->play();
}

void DemoBoardManager::update() {
    // Nothing may run once destroy has been called or before the board exists, the base update
    // included.
    if (_destroyedSelf || !matrixManager()) return;
    if (!pause()) {
        // The drop comes before the board step, so a new ball is already on the board when that
        // step runs.
        if (_dropPending) {
            const int col = columnAt(_dropAt);
            if (col > 0) dropBall(col);
        }
        if (!matrixManager()->getMatrix()->empty()) {
            const Zyfo_BallList landed = matrixManager()->updateAllBallsFromMatrix();
            // Landed balls are collected first and matched one by one, so an early match can take
            // a ball that is still in the list; matchLanded skips those.
            for (const auto& ball : landed) matchLanded(ball);
        }
    }
    // Cleared whether or not a ball was dropped, so a click outside the field, or one overtaken by
    // a pause, is not acted on later.
    _dropPending = false;
    // Cleared ahead of the base update, which therefore finds no pressed mouse; the click has been
    // dealt with above.
    _flagMouseDown = false;
    Zyfo_MatchGamesMainManager::update();
}

void DemoBoardManager::destroy() {
    if (_destroyedSelf) return;
    // Set before the teardown, so a repeated or nested call returns at once and update stops
    // working from here on.
    _destroyedSelf = true;
    if (_music) _music->destroy();
    if (_explode) _explode->destroy();
    _music.reset();
    _explode.reset();
    Zyfo_MatchGamesMainManager::destroy();
    _scoreClip.reset();
    _pausedVeil.reset();
}

}  // namespace demo
