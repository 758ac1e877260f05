// The Action catalogue: each level is won either by filling the sourmeter or by destroying
// a number of balls of given colours, never both. The start boards mix colour balls, fixed
// and moving bricks and locked balls.
#pragma once
#include <vector>

#include "game/gamePlay/levels/LevelsPuzzle.h"

class LevelsAction : public AbstractLevel {
public:
    static constexpr Factors FACTORS = LevelsPuzzle::FACTORS;
    // The last two bands differ only in the add-row time.
    static constexpr Bands BANDS = {{
        {0, 2, 90, 5, 5, 0, 0, 0, 0, 0, 10000, -1},
        {3, 5, 80, 9, 9, 0, 0, 0, 2, 0, 10000, 40000},
        {6, 10, 80, 8, 8, 0, 0, 0, 2, 2, 15000, 40000},
        {11, 20, 83, 4, 4, 3, 0, 2, 2, 2, 20000, 40000},
        {21, 25, 83, 2, 3, 3, 3, 2, 2, 2, 20000, 45000},
        {26, 30, 77, 4, 4, 4, 4, 2, 3, 2, 20000, 45000},
        {31, 39, 77, 4, 4, 4, 4, 2, 3, 2, 20000, 60000},
    }};
    // A level's goal: sourmeter steps above 0, or else balls to destroy per colour index
    // (an entry of 0, or a colour past the end, counts for nothing).
    struct Goal {
        int sourmeter;
        std::vector<int> targets;
    };
    static const std::array<Goal, LEVELS> GOALS;
    static const Boards BOARDS;

    int getCantLevels() const override { return LEVELS; }
    RecordPtr getDataLevel(int level) override { return getDataLevelGeneral(level, speedTable(FACTORS)); }
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds);

private:
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const { return boardOf(level, BOARDS, true); }
};
