// The Puzzle catalogue: each level is won by bringing its number of fruits down to the
// bottom board row. The start boards mix colour balls, fixed and moving bricks, locked
// balls and fruit; fruits of the start board count towards the level's total.
#pragma once
#include <span>

#include "game/gamePlay/levels/AbstractLevel.h"

class LevelsPuzzle : public AbstractLevel {
public:
    // The pair's travel per step as a share of the cell, by level; the Arcade and Action
    // catalogues travel at the same speeds.
    static constexpr Factors FACTORS = {
        0.16, 0.17, 0.18, 0.19, 0.2,  0.21, 0.22, 0.23, 0.24, 0.25,  //
        0.26, 0.27, 0.28, 0.29, 0.3,  0.31, 0.32, 0.33, 0.34, 0.35,  //
        0.36, 0.37, 0.38, 0.39, 0.4,  0.41, 0.42, 0.43, 0.44, 0.45,  //
        0.45, 0.45, 0.45, 0.45, 0.45, 0.45, 0.45, 0.45, 0.45, 0.45,
    };
    static constexpr Bands BANDS = {{
        {0, 2, 90, 5, 5, 0, 0, 0, 0, 0, 10000, -1},
        {3, 5, 80, 9, 9, 0, 0, 2, 0, 0, 10000, 40000},
        {6, 10, 80, 8, 8, 0, 0, 2, 0, 2, 15000, 45000},
        {11, 20, 81, 5, 5, 4, 0, 2, 1, 2, 20000, 50000},
        {21, 25, 80, 3, 4, 4, 4, 2, 1, 2, 20000, 50000},
        {26, 30, 76, 4, 4, 4, 4, 3, 2, 3, 20000, 50000},
        {31, 39, 75, 4, 4, 4, 4, 3, 3, 3, 20000, 50000},
    }};
    // The fruits each level must collect, start fruits included.
    static constexpr std::array<int, LEVELS> FRUITS = {
        1, 2, 2, 2, 1, 2, 4, 4, 4, 5,  //
        4, 4, 4, 4, 4, 5, 4, 5, 5, 9,  //
        3, 4, 4, 4, 4, 5, 3, 3, 3, 4,  //
        8, 4, 4, 4, 4, 6, 4, 5, 4, 6,
    };
    // Steps without a moving ball before a requested fruit enters, and the most fruits on
    // the board at once.
    static constexpr int STEP_NEXT_FRUIT = 6;
    static constexpr int FRUITS_AT_ONCE = 2;
    static const Boards BOARDS;

    int getCantLevels() const override { return LEVELS; }
    RecordPtr getDataLevel(int level) override { return getDataLevelGeneral(level, speedTable(FACTORS), FRUITS); }
    // The record from a computed speed table and a table of fruit totals by level.
    RecordPtr getDataLevelGeneral(int level, const std::vector<int>& speeds, std::span<const int> fruits);

private:
    std::optional<Zyfo_MatrixCodes> getMatrix(int level) const { return boardOf(level, BOARDS, true); }
};
