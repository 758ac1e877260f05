// The playing manager of the Arcade mode. Each level comes from a new Arcade catalogue.
#pragma once
#include <memory>

#include "game/gamePlay/AbstractMainManager.h"

class PlayingModeArcade : public AbstractMainManager {
public:
    explicit PlayingModeArcade(const std::shared_ptr<IStatePlaying>& statePlaying) : AbstractMainManager(statePlaying) {}

    // Builds the level from the catalogue's record; config is not read.
    void createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) override;
};
