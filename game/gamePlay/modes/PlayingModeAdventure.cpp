/*
 * Starts an Adventure level from a LevelsAdventure catalogue made for that call.
 */
#include "game/gamePlay/modes/PlayingModeAdventure.h"

#include "game/gamePlay/levels/LevelsAdventure.h"

void PlayingModeAdventure::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>&) {
    createLevelFromCatalogue(std::make_shared<LevelsAdventure>(), level);
}
