// The levels of the Adventure mode: 40 levels won by destroying a number of balls of each
// colour. The boards mix colour balls with fixed bricks: floors, pillars, caps on columns
// of balls, and shelves over empty cells that only a pushed row can reach.
#pragma once
#include <optional>
#include <vector>

#include "game/gamePlay/levels/AbstractLevel.h"

class LevelsAdventure : public AbstractLevel {
public:
    int getCantLevels() const override { return LEVELS; }
    RecordPtr getDataLevel(int level) override;
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds);

private:
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const;
};
