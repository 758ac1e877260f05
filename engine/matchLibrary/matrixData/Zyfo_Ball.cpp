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
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_NumberTools.h"

namespace {
Zyfo_SpecialBallsStringAnimations* names() { return Zyfo_SpecialBallsStringAnimations::getInstance(); }
}  // namespace

template <class K>
void Zyfo_Ball::setNewKind(const Zyfo_AnimationNames& list, bool loop) {
    std::shared_ptr<K> kind;
    if constexpr (std::is_base_of_v<Zyfo_TypeColorBall, K>)
        kind = zyfo::make<K>(sharedAs<Zyfo_Ball>(), list, loop, _cantColors);
    else
        kind = zyfo::make<K>(sharedAs<Zyfo_Ball>(), list, loop);
    setTypeBall(kind, true);
}

template <class K>
void Zyfo_Ball::setNewKindSameColor(const Zyfo_AnimationNames& list, bool loop) {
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
    if (_matrix) {
        _maxy = static_cast<int>(_matrix->size());
        _maxx = _matrix->empty() ? 0 : static_cast<int>(_matrix->front().size());
    }
}

void Zyfo_Ball::construct() {
    Zyfo_AbstractMatrixData::construct();
    setIsFree(true);
}

void Zyfo_Ball::setIsFree(bool v) {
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

std::shared_ptr<Zyfo_Ball> Zyfo_Ball::duplicate() { return duplicateAs<Zyfo_Ball>(); }

void Zyfo_Ball::refreshCoordinatesFromGridXY() {
    setX(_widthSlot * _gridx + _widthSlot / 2.0);
    setY(_heightSlot * _gridy + _heightSlot / 2.0);
}

void Zyfo_Ball::refreshCoordinatesFromOffsetYMovingBall() {
    setX(_widthSlot * _gridx + _widthSlot / 2.0);
    setY(_heightSlot * _gridy + _heightSlot / 2.0 + _offsetYFromMovingBall);
}

void Zyfo_Ball::refreshGridXYFromCoordinates() {
    _gridx = Zyfo_NumberTools::toInt(x() / _widthSlot);
    _gridy = Zyfo_NumberTools::toInt(y() / _heightSlot);
}

void Zyfo_Ball::setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh) {
    if (!kind) {
        Zyfo_Console::getInstance()->addLog("Zyfo_Ball::setTypeBall", "The Type Ball is null", "Framework Error");
        return;
    }
    _typeBall = kind;
    auto* k = kind.get();
    if (auto* colour = dynamic_cast<Zyfo_TypeColorBall*>(k)) _cantColors = colour->cantColors();
    k->refreshAnimation();
    if (refresh) k->refreshAnimation();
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

void Zyfo_Ball::resetMotion() {
    _direction = Zyfo_BallDirections::NONE;
    _state = Zyfo_BallState::NO_MOVE;
    _contFramesToShift = 0;
}

void Zyfo_Ball::destroy() {
    if (_destroyed) return;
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

void Zyfo_Ball::unlockBall() { transformToNormal(); }

void Zyfo_Ball::transformToNormal() {
    if (!isColorBall()) return;
    setNewKindSameColor<Zyfo_TypeColorBall>(names()->typeNormalBalls(), false);
}

void Zyfo_Ball::initializeToTypeColorBall() { reset(); }

void Zyfo_Ball::transformBallToFruit() { setNewKind<Zyfo_TypeFruit>(names()->typeFruits(), false); }
