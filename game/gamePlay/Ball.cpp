#include "game/gamePlay/Ball.h"

#include "engine/gameplay/match3/Zyfo_MatchGamesLevelConfig.h"

Ball::Ball(const std::shared_ptr<Zyfo_MatrixManager>& matrixManager, int widthSlot, int heightSlot, int cantColors,
           int gridx, int gridy, double velx, double vely, Callback endAnimationCallback)
    : Zyfo_Ball(matrixManager, widthSlot, heightSlot, cantColors, gridx, gridy, velx, vely,
                std::move(endAnimationCallback)) {}

void Ball::construct() { Zyfo_Ball::construct(); }

void Ball::update() { Zyfo_Ball::update(); }

std::shared_ptr<Zyfo_Ball> Ball::duplicate() { return duplicateAs<Ball>(); }

void Ball::generateNewTypeBall(const Zyfo_MatchGamesLevelConfig&) {}

void Ball::ballDestroyed() {}

bool Ball::startFall() { return Zyfo_Ball::startFall(); }

void Ball::refreshGridXYFromCoordinates() { Zyfo_Ball::refreshGridXYFromCoordinates(); }

void Ball::setPercentDraw(PercentDraw) {}

int Ball::drawPercent() { return 0; }

int Ball::loopMovingLeft() { return Zyfo_Ball::loopMovingLeft(); }

int Ball::loopMovingRight() { return Zyfo_Ball::loopMovingRight(); }

int Ball::loopMovingDown() { return Zyfo_Ball::loopMovingDown(); }

int Ball::loopNone() { return Zyfo_Ball::loopNone(); }

void Ball::registerAnimations() {}

void Ball::startDownEffect() {}
