// The playing manager of the Classic mode (id 0; the host also builds it for a mode id
// outside 0 to 4). Each level comes from a new Classic catalogue.
#pragma once
#include <memory>

#include "game/gamePlay/AbstractMainManager.h"

class PlayingModeClassic : public AbstractMainManager {
public:
    explicit PlayingModeClassic(const std::shared_ptr<IStatePlaying>& statePlaying) : AbstractMainManager(statePlaying) {}

    // Builds the level from the catalogue's record; config is not read.
    void createLevel(int level, const std::shared_ptr<Zyfo_MatchGamesLevelConfig>& config) override;
};
