#include "game/gamePlay/AbstractMainManager.h"

void AbstractMainManager::createEmptyContainerForMovingBall() {}

void AbstractMainManager::createNextBall() {}

void AbstractMainManager::setNextColorBall() {}

void AbstractMainManager::createMovingBall() {}

void AbstractMainManager::tryToCreateMovingBall() {}

void AbstractMainManager::dropMovingBall() {}

void AbstractMainManager::updateMovingBalls() {}

void AbstractMainManager::callbackButtonSwap(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&) {}

void AbstractMainManager::mouseDownStage(rt::Point) {}

void AbstractMainManager::onRefreshCurrentVel() {}
