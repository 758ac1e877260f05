// The playing manager of the Puzzle mode. Each level comes from a new Puzzle catalogue.
#pragma once
#include <memory>

#include "game/gamePlay/AbstractMainManager.h"

class PlayingModePuzzle : public AbstractMainManager {
public:
    explicit PlayingModePuzzle(const std::shared_ptr<IStatePlaying>& statePlaying) : AbstractMainManager(statePlaying) {}

    // Builds the level from the catalogue's record; config is not read.
    void createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) override;
};
