/*
 * Starts a Classic level from a LevelsClassic catalogue made for that call.
 */
#include "game/gamePlay/modes/PlayingModeClassic.h"

#include "game/gamePlay/levels/LevelsClassic.h"

void PlayingModeClassic::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>&) {
    createLevelFromCatalogue(std::make_shared<LevelsClassic>(), level);
}
