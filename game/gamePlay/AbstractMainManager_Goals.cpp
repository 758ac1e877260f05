#include "game/gamePlay/AbstractMainManager.h"

bool AbstractMainManager::checkFinishLevel() { return false; }

void AbstractMainManager::actualizeRemainingBalls(const Zyfo_BallList&) {}

void AbstractMainManager::createInterfazFruits() {}

void AbstractMainManager::refreshInterfazRemainingFruits() {}

void AbstractMainManager::createInterfazGelatines() {}

void AbstractMainManager::refreshInterfazRemainingGelatines() {}

void AbstractMainManager::createInterfazRemainingBalls() {}

void AbstractMainManager::refreshInterfazRemainingBalls() {}

void AbstractMainManager::createMenuObjective() {}

void AbstractMainManager::showMenuObjective() {}

void AbstractMainManager::callbackWindowsMenuObjective(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&) {}

void AbstractMainManager::onCompleteFadeOutMenuObjective() {}

void AbstractMainManager::createWindowHelp() {}

void AbstractMainManager::controlShowHelp() {}

void AbstractMainManager::showWindowHelp() {}

void AbstractMainManager::callbackWindowsHelp(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&) {}

void AbstractMainManager::onCompleteFadeOutWindowHelp() {}

void AbstractMainManager::createMenuPause() {}

void AbstractMainManager::onPressButtonPause() {}

bool AbstractMainManager::canShowPopUpPause() { return false; }

void AbstractMainManager::callbackWindowsPause(const std::string&, const std::shared_ptr<Zyfo_GenericButton>&) {}

void AbstractMainManager::saveImage() {}
