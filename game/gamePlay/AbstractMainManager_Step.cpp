#include "game/gamePlay/AbstractMainManager.h"

void AbstractMainManager::update() { Zyfo_MatchGamesMainManager::update(); }

void AbstractMainManager::internalUpdate() {}

void AbstractMainManager::actualizateProgress(const Zyfo_BallList&) {}

void AbstractMainManager::manageScore(const std::shared_ptr<Zyfo_Ball>&, int) {}

void AbstractMainManager::playSoundExplode() {}

void AbstractMainManager::playSoundFall() {}

void AbstractMainManager::playSoundEndLevel() {}

void AbstractMainManager::playSoundClick() {}

void AbstractMainManager::playMusic() {}

void AbstractMainManager::stopMusic() {}
