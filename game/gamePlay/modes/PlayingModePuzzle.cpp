/*
 * Starts a Puzzle level from a LevelsPuzzle catalogue made for that call.
 */
#include "game/gamePlay/modes/PlayingModePuzzle.h"

#include "game/gamePlay/levels/LevelsPuzzle.h"

void PlayingModePuzzle::createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>&) {
    createLevelFromCatalogue(std::make_shared<LevelsPuzzle>(), level);
}
