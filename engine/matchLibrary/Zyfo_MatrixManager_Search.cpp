// Match finders of the board: the four line searches, the combined searches, the
// thresholds, all balls of one colour and the test for any group on the board.
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"

namespace {
// The ball in cell (row, col) of matrix when it may join a run of colour: an idle
// colour ball of that colour without a check flag. Null otherwise.
Zyfo_Ball* matchable(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour) {
    // Markers and balls share the grid's cells, so the cast sorts out empty, blocked, hole and
    // brick cells. The blocked border therefore ends every search without a bounds test in the
    // finders.
    auto* ball = dynamic_cast<Zyfo_Ball*>(Zyfo_MatrixCells::at(matrix.get(), row, col));
    if (!ball || ball->direction() != Zyfo_BallDirections::NONE || ball->checkFlag) return nullptr;
    auto* kind = dynamic_cast<Zyfo_TypeColorBall*>(ball->_typeBall.get());
    if (!kind || kind->_color != colour) return nullptr;
    return ball;
}
}  // namespace

Zyfo_Ball* Zyfo_MatrixManager::ballAt(int row, int col) const {
    return dynamic_cast<Zyfo_Ball*>(Zyfo_MatrixCells::at(_matrix.get(), row, col));
}

// Each ball calls itself for both sides, and the unmatched or already flagged cell ends the
// branch. A row run in columns 2 to 6 started at column 4 comes out as 2, 3, 6, 5, 4, because a
// ball is appended only after both its sides are done.
void Zyfo_MatrixManager::getMatchBallsLine(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour, int dr1,
                                           int dc1, int dr2, int dc2, Zyfo_BallList& out) {
    auto* ball = matchable(matrix, row, col, colour);
    if (!ball) return;
    // Must come before the calls below: each neighbour also looks back towards this ball, and
    // without the flag the two would call each other without end.
    ball->checkFlag = true;
    getMatchBallsLine(matrix, row + dr1, col + dc1, colour, dr1, dc1, dr2, dc2, out);
    getMatchBallsLine(matrix, row + dr2, col + dc2, colour, dr1, dc1, dr2, dc2, out);
    out.push_back(ball->sharedAs<Zyfo_Ball>());
}

void Zyfo_MatrixManager::getMatchBallsDiagonalUpRight(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                                      Zyfo_BallList& out) {
    getMatchBallsLine(matrix, row, col, colour, -1, +1, +1, -1, out);
}

void Zyfo_MatrixManager::getMatchBallsDiagonalUpLeft(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                                     Zyfo_BallList& out) {
    getMatchBallsLine(matrix, row, col, colour, -1, -1, +1, +1, out);
}

void Zyfo_MatrixManager::getMatchBallsHorizontal(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                                 Zyfo_BallList& out) {
    getMatchBallsLine(matrix, row, col, colour, 0, -1, 0, +1, out);
}

void Zyfo_MatrixManager::getMatchBallsVertical(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                               Zyfo_BallList& out) {
    getMatchBallsLine(matrix, row, col, colour, +1, 0, -1, 0, out);
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getMatchBallsVerticalAndHorizontal(const Zyfo_MatrixGridPtr& matrix,
                                                                              int row, int col, int colour) {
    Zyfo_StructControlBalls record;
    cleanAllCheckFlags();
    getMatchBallsHorizontal(matrix, row, col, colour, record.ballsHorizontal);
    // The row search left the start ball flagged, and the column search would stop on it at once.
    // The start ball therefore ends up in both lists, which destroyBalls allows for.
    cleanAllCheckFlags();
    getMatchBallsVertical(matrix, row, col, colour, record.ballsVertical);
    return record;
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getMatchBallsFreeMode(const Zyfo_MatrixGridPtr& matrix, int row, int col,
                                                                 int colour) {
    Zyfo_StructControlBalls record;
    cleanAllCheckFlags();
    getMatchBallsFree(matrix, row, col, colour, record.ballsFree);
    // The flags of the group stay set on return; whoever searches next has to clear them first, as
    // the combined searches do.
    return record;
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getMatchBallsDiagonalAndFree(const Zyfo_MatrixGridPtr& matrix, int row,
                                                                        int col, int colour) {
    Zyfo_StructControlBalls record;
    // Each of the three searches starts from the same ball, so the flags are cleared before each.
    // A ball can be in more than one list.
    cleanAllCheckFlags();
    getMatchBallsDiagonalUpLeft(matrix, row, col, colour, record.ballsDiagonalUpLeft);
    cleanAllCheckFlags();
    getMatchBallsDiagonalUpRight(matrix, row, col, colour, record.ballsDiagonalUpRight);
    cleanAllCheckFlags();
    getMatchBallsFree(matrix, row, col, colour, record.ballsFree);
    return record;
}

void Zyfo_MatrixManager::cleanStructBalls(int, Zyfo_StructControlBalls& record) const {
    // With the initial thresholds of 3 and 4, a row of three stays while a diagonal of three is
    // emptied.
    record.cleanStructBallsIfNotMatch(_cantMatch, _cantMatchDiagonal);
}

// Neither the direction nor the check flag is tested or changed, so this can run between other
// searches without disturbing their flags.
Zyfo_StructControlBalls Zyfo_MatrixManager::getAllBallsWithSameColor(int colour) const {
    Zyfo_StructControlBalls record;
    for (int r = 1; r < _maxy - 1; ++r) {
        for (int c = 1; c < _maxx - 1; ++c) {
            auto* ball = ballAt(r, c);
            if (!ball) continue;
            auto* kind = dynamic_cast<Zyfo_TypeColorBall*>(ball->getTypeBall().get());
            if (kind && kind->_color == colour) record.ballsFree.push_back(ball->sharedAs<Zyfo_Ball>());
        }
    }
    return record;
}

// Clears and sets check flags as it goes, so flags from an earlier search do not survive the call.
// A moving ball yields an empty group, since the search takes idle balls only.
bool Zyfo_MatrixManager::checkIfThereIsAnyBallWithFreeMatching() {
    for (int c = 1; c < _maxx - 1; ++c) {
        for (int r = 1; r < _maxy - 1; ++r) {
            auto* ball = ballAt(r, c);
            if (!ball) continue;
            auto record = getMatchBallsFreeMode(_matrix, ball->gridy(), ball->gridx(), ball->getColor());
            // Groups below cantMatch are emptied here, so a list that still holds balls is a real
            // match: with cantMatch 3, a pair becomes empty and the scan goes on, while a group of
            // three ends it.
            cleanStructBalls(_typeControlNewBalls, record);
            if (!record.ballsFree.empty()) return true;
        }
    }
    return false;
}
