// The settings of one level of a board game, filled by the game's level catalogues and
// read by the board and the game manager. A plain record: every field is public.
// Speeds are pixels per logic step, chances percent out of 100, and timeSlowDown and
// addRowFramesStart milliseconds.
#pragma once
#include <optional>
#include <vector>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class Zyfo_MatchGamesLevelConfig {
public:
    Zyfo_MatchGamesLevelConfig() = default;

    int level = 0;
    int velx = 0;
    int vely = 0;
    int slowVelx = 0;
    int slowVely = 0;
    int cantColors = 0;
    int cantMovingBalls = 0;
    // Object form of the layout; when present the board is filled from it.
    Zyfo_MatrixGridPtr matrix;
    // Code form of the layout (Zyfo_MatrixDataTypes), used when matrix is absent.
    std::optional<Zyfo_MatrixCodes> matrixInt;
    // Rows filled from the bottom when neither layout is present.
    int matrixCantFill = 0;
    int cantMatch = 3;
    int cantMatchDiagonal = 4;
    int maxx = 0;
    int maxy = 0;
    int percBallNormal = 0;
    int percBallX4 = 0;
    int percBallX6 = 0;
    int percBallTempo = 0;
    int percBallSameColor = 0;
    int percBallBomb = 0;
    int percBallExplodeDown = 0;
    int percBallSide = 0;
    int winFinishSourmeter = 0;
    // Balls to destroy per colour index; an entry of 0 sets no count for that colour.
    std::optional<std::vector<int>> winBallsRemaining;
    bool winGelatines = false;
    int timeSlowDown = 0;
    int addRowFramesStart = 0;
    int cantFruits = 0;
    int stepNextFruit = 0;
    int cantFruitSimultaneos = 0;
};
