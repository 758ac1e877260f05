/*
 * Starts an Arcade level from a LevelsArcade catalogue made for that call.
 */
#include "game/gamePlay/modes/PlayingModeArcade.h"

#include "game/gamePlay/levels/LevelsArcade.h"

void PlayingModeArcade::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>&) {
    createLevelFromCatalogue(std::make_shared<LevelsArcade>(), level);
}
