// The Arcade catalogue: each level is won by clearing every jelly layer of its start board.
// Its boards are the only ones with jelly: colour balls on one or two layers and empty
// cells of one or two layers.
#pragma once
#include "game/gamePlay/levels/LevelsPuzzle.h"

class LevelsArcade : public AbstractLevel {
public:
    static constexpr Factors FACTORS = LevelsPuzzle::FACTORS;
    // The last two bands hold the same values.
    static constexpr Bands BANDS = {{
        {0, 2, 90, 5, 5, 0, 0, 0, 0, 0, 10000, -1},
        {3, 5, 80, 9, 9, 0, 0, 0, 2, 0, 10000, 35000},
        {6, 10, 80, 8, 8, 0, 0, 2, 2, 0, 15000, 35000},
        {11, 20, 84, 4, 4, 3, 0, 2, 2, 1, 20000, 40000},
        {21, 25, 85, 2, 3, 2, 2, 3, 2, 1, 20000, 45000},
        {26, 30, 78, 4, 4, 4, 4, 3, 2, 1, 20000, 45000},
        {31, 39, 78, 4, 4, 4, 4, 3, 2, 1, 20000, 45000},
    }};
    static const Boards BOARDS;

    int getCantLevels() const override { return LEVELS; }
    RecordPtr getDataLevel(int level) override { return getDataLevelGeneral(level, speedTable(FACTORS)); }
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds);

private:
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const { return boardOf(level, BOARDS, true); }
};
