/*
 * Moves a board piece one step per loop() call and swaps the kind object that gives it its picture
 * and rules. _direction picks the step; the step changes the position, may change _direction, and
 * leaves its result in _state, which loop() returns. A fall changes cells through the board's
 * moveBall, while travel, rises and slides touch only the ball's own fields. The transform methods
 * build a new kind and hand it to setTypeBall, which sets the flags loopNone reads to hold locked
 * balls and fixed bricks in place.
 */
#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"

#include <limits>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeDestroySameColorBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeFixedBrick.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeFruit.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeLockedBall.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeMovingBrick.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeSpecialColorBallSlide.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"

namespace {
using Cells = Zyfo_MatrixCells;
using Dir = Zyfo_BallDirections;
using State = Zyfo_BallState;

int toInt(double v) { return Zyfo_NumberTools::toInt(v); }
// What turns a travelling ball: the border, or the edge of the grid.
bool blockedForTravel(const Zyfo_AbstractMatrixData* cell) { return !cell || Cells::isBloqued(cell); }

Zyfo_SpecialBallsStringAnimations* names() { return Zyfo_SpecialBallsStringAnimations::getInstance(); }
}  // namespace

template <class K>
void Zyfo_Ball::setNewKind(const Zyfo_AnimationNames& list, bool loop) {
    std::shared_ptr<K> kind;
    // Decided at compile time, so only colour kinds are built with the extra colour count
    // argument.
    if constexpr (std::is_base_of_v<Zyfo_TypeColorBall, K>)
        kind = zyfo::make<K>(sharedAs<Zyfo_Ball>(), list, loop, _cantColors);
    else
        kind = zyfo::make<K>(sharedAs<Zyfo_Ball>(), list, loop);
    setTypeBall(kind, true);
}

template <class K>
void Zyfo_Ball::setNewKindSameColor(const Zyfo_AnimationNames& list, bool loop) {
    // Read before setNewKind, which replaces the kind that holds the colour. A ball without a
    // colour kind logs an error here and passes -1 on to setColor.
    const int colour = getColor();
    setNewKind<K>(list, loop);
    setColor(colour);
}

Zyfo_Ball::Zyfo_Ball(const std::shared_ptr<Zyfo_MatrixManager>& matrixManager, int widthSlot, int heightSlot,
                     int cantColors, int gridx, int gridy, double velx, double vely, Callback endCallback)
    : Zyfo_AbstractMatrixData(std::move(endCallback)),
      _gridx(gridx),
      _gridy(gridy),
      _widthSlot(widthSlot),
      _heightSlot(heightSlot),
      _cantColors(cantColors),
      _velx(velx),
      _vely(vely),
      _limitVelx(std::numeric_limits<double>::quiet_NaN()),
      _limitVely(Zyfo_NumberTools::toInt(heightSlot * 0.8)),
      _acelerationx(velx),
      _acelerationy(vely),
      _matrixManager(matrixManager) {
    if (matrixManager) _matrix = matrixManager->getMatrix();
    // The size is measured once, with the first row giving the column count, so the grid must be
    // rectangular and keep its size while the ball lives.
    if (_matrix) {
        _maxy = static_cast<int>(_matrix->size());
        _maxx = _matrix->empty() ? 0 : static_cast<int>(_matrix->front().size());
    }
}

// Subscribing and unsubscribing pass a shared pointer to this ball, which the constructor cannot
// supply yet, so this work is done in a second stage.
void Zyfo_Ball::construct() {
    Zyfo_AbstractMatrixData::construct();
    setIsFree(true);
}

void Zyfo_Ball::setIsFree(bool v) {
    // destroy() leaves the ball marked free; this check keeps a late call from putting it back in
    // use.
    if (_destroyed) return;
    _isFree = v;
    if (v)
        unsuscribeUpdate();
    else
        suscribeUpdate();
}

void Zyfo_Ball::suscribeUpdate() {
    if (_destroyed) return;
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<Zyfo_Ball>());
}

void Zyfo_Ball::unsuscribeUpdate() { Zyfo_AbstractGameLoop::unsuscribeElement(sharedAs<Zyfo_Ball>()); }

int Zyfo_Ball::getColor() {
    if (auto colour = std::dynamic_pointer_cast<Zyfo_TypeColorBall>(_typeBall)) return colour->_color;
    Zyfo_Console::getInstance()->addLog("Zyfo_Ball::getColor", "The Type Ball is not Color Ball", "Framework Error");
    return -1;
}

// Names this class, so a subclass that does not override it is copied as a plain Zyfo_Ball.
std::shared_ptr<Zyfo_Ball> Zyfo_Ball::duplicate() { return duplicateAs<Zyfo_Ball>(); }

void Zyfo_Ball::refreshCoordinatesFromGridXY() {
    setX(_widthSlot * _gridx + _widthSlot / 2.0);
    setY(_heightSlot * _gridy + _heightSlot / 2.0);
}

void Zyfo_Ball::refreshCoordinatesFromOffsetYMovingBall() {
    setX(_widthSlot * _gridx + _widthSlot / 2.0);
    setY(_heightSlot * _gridy + _heightSlot / 2.0 + _offsetYFromMovingBall);
}

// Undoes refreshCoordinatesFromGridXY: with slots 45 wide, column 2 has its centre at 112.5, and
// 112.5 / 45 = 2.5 truncates back to 2.
void Zyfo_Ball::refreshGridXYFromCoordinates() {
    _gridx = Zyfo_NumberTools::toInt(x() / _widthSlot);
    _gridy = Zyfo_NumberTools::toInt(y() / _heightSlot);
}

void Zyfo_Ball::setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh) {
    // A null kind is logged and the present kind and flags stay.
    if (!kind) {
        Zyfo_Console::getInstance()->addLog("Zyfo_Ball::setTypeBall", "The Type Ball is null", "Framework Error");
        return;
    }
    _typeBall = kind;
    auto* k = kind.get();
    if (auto* colour = dynamic_cast<Zyfo_TypeColorBall*>(k)) _cantColors = colour->cantColors();
    k->refreshAnimation();
    if (refresh) k->refreshAnimation();
    // The casts also accept subclasses, so a kind derived from one of these classes sets the same
    // flag. All flags are worked out anew, which also overwrites a value given through
    // setIsFixedBrick.
    _isMovingBrick = dynamic_cast<Zyfo_TypeMovingBrick*>(k) != nullptr;
    _isLockedBall = dynamic_cast<Zyfo_TypeLockedBall*>(k) != nullptr;
    _isFruit = dynamic_cast<Zyfo_TypeFruit*>(k) != nullptr;
    _isFixedBrick = dynamic_cast<Zyfo_TypeFixedBrick*>(k) != nullptr;
    _isSpecialColorBallSide = dynamic_cast<Zyfo_TypeSpecialColorBallSlide*>(k) != nullptr;
    _isSpecialColorBallDestroySameColor = dynamic_cast<Zyfo_TypeDestroySameColorBall*>(k) != nullptr;
}

void Zyfo_Ball::changeColor() {
    if (auto* colour = dynamic_cast<Zyfo_TypeColorBall*>(_typeBall.get())) colour->changeColor();
}

bool Zyfo_Ball::isColorBall() const { return dynamic_cast<Zyfo_TypeColorBall*>(_typeBall.get()) != nullptr; }

void Zyfo_Ball::reset() { setNewKind<Zyfo_TypeColorBall>(names()->typeNormalBalls(), false); }

void Zyfo_Ball::setColor(int colour) {
    if (auto* kind = dynamic_cast<Zyfo_TypeColorBall*>(_typeBall.get())) kind->setColor(colour);
}

// The fall speed is not reset here, because loopNone and startFall both set it when a fall begins.
void Zyfo_Ball::resetMotion() {
    _direction = Zyfo_BallDirections::NONE;
    _state = Zyfo_BallState::NO_MOVE;
    _contFramesToShift = 0;
}

void Zyfo_Ball::destroy() {
    if (_destroyed) return;
    // Set before the teardown, so that setIsFree and suscribeUpdate already refuse to put the ball
    // back on the loop while the rest runs.
    _destroyed = true;
    Zyfo_AbstractMatrixData::destroy();
    _isFree = true;
    if (_typeBall) _typeBall->destroy();
    _typeBall.reset();
    _matrixManager.reset();
    _matrix.reset();
}

void Zyfo_Ball::transformBallToSpecialColorBallSlide() {
    setNewKindSameColor<Zyfo_TypeSpecialColorBallSlide>(names()->typeSpecialColorBallsSlide(), true);
}

void Zyfo_Ball::transformBallToSpecialColorBallDestroySameColor() {
    setNewKindSameColor<Zyfo_TypeDestroySameColorBall>(names()->typeSpecialColorBallsDestroySameColor(), true);
}

void Zyfo_Ball::transformBallToMovingBrick() {
    setNewKind<Zyfo_TypeMovingBrick>(names()->typeAnimationBrick(), false);
}

void Zyfo_Ball::transformBallToFixedBrick() { setNewKind<Zyfo_TypeFixedBrick>(names()->typeFixedBrick(), false); }

void Zyfo_Ball::transformBallToLockedBall() {
    setNewKindSameColor<Zyfo_TypeLockedBall>(names()->typeLockedBalls(), false);
}

// The plain kind clears the locked flag, so the next idle step may start a fall.
void Zyfo_Ball::unlockBall() { transformToNormal(); }

void Zyfo_Ball::transformToNormal() {
    if (!isColorBall()) return;
    setNewKindSameColor<Zyfo_TypeColorBall>(names()->typeNormalBalls(), false);
}

void Zyfo_Ball::initializeToTypeColorBall() { reset(); }

void Zyfo_Ball::transformBallToFruit() { setNewKind<Zyfo_TypeFruit>(names()->typeFruits(), false); }

// ---------------------------------------------------------------------------------------
// Movement

Zyfo_AbstractMatrixData* Zyfo_Ball::cellAt(int row, int col) const { return Cells::at(_matrix.get(), row, col); }

int Zyfo_Ball::loop() {
    // Cleared first, so a destroyed ball or a direction without a step, such as FREEZE, answers
    // NO_MOVE and not the result of an earlier step.
    _state = State::NO_MOVE;
    if (_destroyed) return _state;
    switch (_direction) {
        case Dir::NONE:
            loopNone();
            break;
        case Dir::DOWN:
            loopMovingDown();
            break;
        case Dir::LEFT:
            loopMovingLeft();
            break;
        case Dir::RIGHT:
            loopMovingRight();
            break;
        case Dir::UP:
            loopMovingUp();
            break;
        case Dir::SHIFT_RIGHT:
            loopShiftRight();
            break;
        case Dir::SHIFT_LEFT:
            loopShiftLeft();
            break;
        default:
            break;
    }
    return _state;
}

// Looks through a run of holes: with holes in rows 3 and 4, the answer depends on row 5. Below the
// grid cellAt gives null, which must not count as a hole or the scan would not end.
bool Zyfo_Ball::isCellFreeAfterSlot(int row, int col) {
    int r = row;
    while (Cells::isHole(cellAt(r, col))) ++r;
    return Cells::isEmpty(cellAt(r, col));
}

int Zyfo_Ball::loopNone() {
    const int below = _gridy + 1;
    auto* cell = cellAt(below, _gridx);
    const bool free = Cells::isEmpty(cell) || (Cells::isHole(cell) && isCellFreeAfterSlot(below, _gridx));
    // This step only arms the fall; the ball first changes position in the next loop() call.
    if (!_isLockedBall && !_isFixedBrick && free) {
        _vely = _acelerationy;
        _direction = Dir::DOWN;
        _state = State::START_FALLING;
    }
    return _state;
}

int Zyfo_Ball::loopMovingDown() {
    _newY = y() + _vely;
    _vely += _acelerationy;
    // The default limit is 0.8 of the slot height, 32 for a slot of 40, so a step at that speed
    // crosses at most one row line. A limit above the slot height could skip a row unchecked.
    if (_vely > _limitVely) _vely = _limitVely;
    // The row under the ball's lower edge. With slots 40 high, a ball at the centre of row 2 has y
    // 100; a step of 1 gives (101 + 20) / 40, which is row 3. The ball thus claims the next cell
    // as soon as it leaves its centre, then sinks to that cell's centre before testing the one
    // after.
    _newGridy = toInt(toInt(_newY + _heightSlot / 2.0) / static_cast<double>(_heightSlot));
    if (_newGridy >= _maxy) _newGridy = _maxy - 1;
    _state = State::MOVING_DOWN;
    if (_newGridy == _gridy) {
        setY(toInt(_newY));
        return _state;
    }
    auto* next = cellAt(_newGridy, _gridx);
    const bool mayEnter = Cells::isEmpty(next) || (Cells::isHole(next) && isCellFreeAfterSlot(_newGridy, _gridx));
    // The board is known only weakly; if it is gone, the ball lands as if the cell were taken.
    auto board = mayEnter ? matrixManager() : nullptr;
    if (board) {
        board->moveBall(this, _newGridy, _gridx);
        setY(toInt(_newY));
    } else {
        // Puts the ball back on the centre of the row it still holds, removing the overshoot of
        // this step.
        refreshCoordinatesFromGridXY();
        _direction = Dir::NONE;
        _state = State::STOP_MOVING_DOWN;
    }
    return _state;
}

int Zyfo_Ball::getCoorYFromMovingBall() const {
    return toInt(_heightSlot * _gridy + _heightSlot / 2.0 + _offsetYFromMovingBall);
}

int Zyfo_Ball::loopMovingLeft() {
    _newX = x() - _velx;
    // The column under the left edge: with slots 40 wide, x 56 gives (56 - 20) / 40, column 0,
    // while the centre is still in column 1.
    _newGridx = toInt((_newX - _widthSlot / 2.0) / _widthSlot);
    if (_newGridx < 0) _newGridx = 0;
    _newGridy = toInt(y() / _heightSlot);
    setX(toInt(_newX));
    // The row is read back from this y just below, so the offset must stay within half a slot.
    // With slots 40 high in row 2, an offset of 10 gives y 110 and row 2 again, but 20 would give
    // 120 and row 3.
    setY(getCoorYFromMovingBall());
    refreshGridXYFromCoordinates();
    if (!blockedForTravel(cellAt(_newGridy, _newGridx))) {
        _state = State::MOVING_LEFT;
    } else {
        _state = State::REBOTE_LEFT;
        _direction = Dir::RIGHT;
    }
    return _state;
}

int Zyfo_Ball::loopMovingRight() {
    _newX = x() + _velx;
    _newGridx = toInt((_newX + _widthSlot / 2.0) / _widthSlot);
    if (_newGridx >= _maxx) _newGridx = _maxx - 1;
    _newGridy = toInt(y() / _heightSlot);
    // The border is tested before the move, so on a turn the ball keeps its x and only its
    // direction changes.
    if (!blockedForTravel(cellAt(_newGridy, _newGridx))) {
        setX(toInt(_newX));
        setY(getCoorYFromMovingBall());
        refreshGridXYFromCoordinates();
        _state = State::MOVING_RIGHT;
    } else {
        refreshGridXYFromCoordinates();
        _state = State::REBOTE_RIGHT;
        _direction = Dir::LEFT;
    }
    return _state;
}

void Zyfo_Ball::loopMovingUp() {
    _state = State::MOVING_UP;
    --_contFramesToShift;
    if (_contFramesToShift >= 0) {
        // Counts down from one row below. With slots 40 high, 5 frames and row 2, y goes 132, 124,
        // 116, 108, 100; the sixth call ends the rise. With 0 frames the first call ends it, so
        // there is no division by zero.
        setY(_heightSlot * (_gridy + 1) + _heightSlot / 2.0 -
             (_heightSlot / static_cast<double>(_framesToShift)) * (_framesToShift - _contFramesToShift));
    } else {
        _state = State::STOP_MOVING_UP;
        refreshCoordinatesFromGridXY();
        _direction = Dir::NONE;
    }
}

// Tests neither the cell below nor the locked and fixed flags, so the caller decides whether the
// ball may drop; the first falling step checks the cell. Refusing a ball already falling keeps its
// speed and position.
bool Zyfo_Ball::startFall() {
    if (_direction == Dir::DOWN) return false;
    _vely = _acelerationy;
    refreshCoordinatesFromGridXY();
    _direction = Dir::DOWN;
    return true;
}

// The owner sets gridy to the new row before this call, since the start position is worked out as
// one row below it.
void Zyfo_Ball::animateShiftUp() {
    _direction = Dir::UP;
    _contFramesToShift = _framesToShift;
    setY(_heightSlot * (_gridy + 1) + _heightSlot / 2.0);
}

void Zyfo_Ball::shiftRight(int frames) {
    // Rises use the same field, so this count stays in force for a later animateShiftUp unless it
    // is set again.
    _framesToShift = frames;
    _contFramesToShift = 0;
    _direction = Dir::SHIFT_RIGHT;
}

void Zyfo_Ball::loopShiftRight() {
    _state = State::SHIFTING_RIGHT;
    ++_contFramesToShift;
    // Five frames take five moves and a sixth call that snaps to the centre of gridx. That call
    // hides rounding errors, and shows the ball in its old column if gridx was not updated.
    if (_contFramesToShift > _framesToShift) {
        refreshCoordinatesFromGridXY();
        _direction = Dir::NONE;
        _state = State::STOP_SHIFTING_RIGHT;
    } else {
        setX(x() + _widthSlot / static_cast<double>(_framesToShift));
    }
}

void Zyfo_Ball::shiftLeft(int frames) {
    _framesToShift = frames;
    _contFramesToShift = 0;
    _direction = Dir::SHIFT_LEFT;
}

void Zyfo_Ball::loopShiftLeft() {
    _state = State::SHIFTING_LEFT;
    ++_contFramesToShift;
    if (_contFramesToShift > _framesToShift) {
        refreshCoordinatesFromGridXY();
        _direction = Dir::NONE;
        _state = State::STOP_SHIFTING_LEFT;
    } else {
        // Steps from the present x, so the ball must still be drawn in its old column when the
        // slide starts.
        setX(x() - _widthSlot / static_cast<double>(_framesToShift));
    }
}

bool Zyfo_Ball::tryMoveLeft() {
    if (!Cells::isEmpty(cellAt(_gridy, _gridx - 1))) return false;
    --_gridx;
    refreshCoordinatesFromGridXY();
    return true;
}

bool Zyfo_Ball::tryMoveRight() {
    if (!Cells::isEmpty(cellAt(_gridy, _gridx + 1))) return false;
    ++_gridx;
    refreshCoordinatesFromGridXY();
    return true;
}
