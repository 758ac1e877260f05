// The answer of the board's searches: the balls of a row line, a column line, the two
// diagonal lines and the 4-connected group (which also carries the blast areas of the
// special balls and the moving bricks next to a match), and the union of the five.
//
// A ball may stand in several lists. The lists hold the balls themselves; destroying
// the record's balls (Zyfo_MatrixManager::destroyBalls) may take them out of the grid.
#pragma once
#include <memory>
#include <vector>

class Zyfo_Ball;

class Zyfo_StructControlBalls {
public:
    using BallList = std::vector<std::shared_ptr<Zyfo_Ball>>;

    Zyfo_StructControlBalls() = default;

    // The line through the cell that rises to the left.
    BallList ballsDiagonalUpLeft;
    // The line through the cell that rises to the right.
    BallList ballsDiagonalUpRight;
    // The 4-connected group, a blast area, and the moving bricks found for a match.
    BallList ballsFree;
    // The row line.
    BallList ballsHorizontal;
    // The column line.
    BallList ballsVertical;
    // The five lists without repeats; filled only by calculateAllUnicBalls.
    BallList allUnicBalls;

    // Empties all six lists.
    void reset();
    // allUnicBalls becomes a new list of the balls of the diagonals (up-left, then
    // up-right), the group, the row and the column, in that order, each ball once at
    // the place of its first appearance.
    void calculateAllUnicBalls();
    // Empties the group, row and column lists shorter than cantMatch and the diagonals
    // shorter than cantMatchDiagonal; longer lists and allUnicBalls stay as they are.
    void cleanStructBallsIfNotMatch(int cantMatch, int cantMatchDiagonal);

private:
    void addBallToAllUnicBalls(const std::shared_ptr<Zyfo_Ball>& ball);
};
