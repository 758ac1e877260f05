/*
 * Starts an Action level from a LevelsAction catalogue made for that call.
 */
#include "game/gamePlay/modes/PlayingModeAction.h"

#include "game/gamePlay/levels/LevelsAction.h"

void PlayingModeAction::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>&) {
    createLevelFromCatalogue(std::make_shared<LevelsAction>(), level);
}
