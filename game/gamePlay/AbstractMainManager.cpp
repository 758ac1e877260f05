#include "game/gamePlay/AbstractMainManager.h"

#include "game/gamePlay/levels/AbstractLevel.h"
#include "game/resources/DataResourcesPlaying.h"

AbstractMainManager::AbstractMainManager(const std::shared_ptr<IStatePlaying>& statePlaying)
    : _statePlaying(statePlaying), _dataResources(DataResourcesPlaying::getInstance()) {}

AbstractMainManager::~AbstractMainManager() = default;

void AbstractMainManager::initialice() { Zyfo_MatchGamesMainManager::initialice(); }

int AbstractMainManager::getX() { return _dataResources->initGridX() - _dataResources->sizeGrid(); }

int AbstractMainManager::getY() { return _dataResources->initGridY() - 3 * _dataResources->sizeGrid(); }

void AbstractMainManager::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) {
    _level = level;
    Zyfo_MatchGamesMainManager::createLevel(level, config);
}

void AbstractMainManager::destroy() { Zyfo_MatchGamesMainManager::destroy(); }

void AbstractMainManager::refreshMatrixGelatinas() { Zyfo_MatchGamesMainManager::refreshMatrixGelatinas(); }

void AbstractMainManager::createManagerGelatinas() {}

void AbstractMainManager::createManagerFruits() {}

std::shared_ptr<Zyfo_Ball> AbstractMainManager::getNewTempBall() { return nullptr; }

void AbstractMainManager::createProgressBarsAddRow() {}

void AbstractMainManager::createProgressBarsTempo() {}

void AbstractMainManager::createProgressBarsSourmeter() {}

void AbstractMainManager::createInterfaz() {}

void AbstractMainManager::createManagerScore() {}

void AbstractMainManager::createManagerExplodeBalls() {}

void AbstractMainManager::refreshTextScore() { Zyfo_MatchGamesMainManager::refreshTextScore(); }

void AbstractMainManager::createButtonPause() {}

void AbstractMainManager::createButtonMute() {}

void AbstractMainManager::createMask() {}

void AbstractMainManager::createAlphaBg() {}

void AbstractMainManager::createButtonSwap() {}
