// Taking balls out of the board: destroy with its rules for locked balls and fruit, the
// blast areas of the bomb, down and side balls, and the moving bricks next to a match.
#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeFixedBrick.h"

namespace {
// The cast also accepts kinds derived from the fixed brick, and a ball without a type object gives
// a null pointer and so counts as no brick.
bool isFixedBrickKind(const Zyfo_Ball& ball) {
    return dynamic_cast<const Zyfo_TypeFixedBrick*>(ball._typeBall.get()) != nullptr;
}
}  // namespace

Zyfo_BallList Zyfo_MatrixManager::destroyBalls(const Zyfo_StructControlBalls& record) {
    Zyfo_BallList out;
    // One clearing serves all five lists, so the flag set while treating one list carries over to
    // the next. A locked ball that stands in both the row and the column list is thus only
    // unlocked; with a clearing in between, the second list would find it unlocked and take it
    // out.
    cleanAllCheckFlags();
    for (const Zyfo_BallList* list : {&record.ballsFree, &record.ballsDiagonalUpLeft, &record.ballsDiagonalUpRight,
                                      &record.ballsHorizontal, &record.ballsVertical})
        if (!list->empty()) destroyVectorOfBalls(*list, out);
    return out;
}

void Zyfo_MatrixManager::destroyVectorOfBalls(const Zyfo_BallList& balls, Zyfo_BallList& out) {
    // The length is fixed before the loop, so balls appended to out are not visited when out is
    // the same list. The second bound keeps the index valid should the list shrink meanwhile.
    const size_t n = balls.size();
    for (size_t i = 0; i < n && i < balls.size(); ++i) {
        // A copy: out may be the very list being read.
        const auto ball = balls[i];
        if (!ball || ball->checkFlag) continue;
        if (ball->isLockedBall()) {
            ball->unlockBall();
        } else if (!ball->isFruit()) {
            out.push_back(ball);
            removeBallFromMatrix(ball);
        }
        // Set in every branch, also for fruit and for a ball just unlocked, so a repeat of the
        // same ball later in this list or the next is skipped.
        ball->checkFlag = true;
    }
}

// Locks and fruit are not looked at here, unlike in destroyVectorOfBalls. With maxx 9 and maxy 12
// the ball must stand in columns 1 to 7 and rows 1 to 10.
void Zyfo_MatrixManager::destroyUnicBall(const std::shared_ptr<Zyfo_Ball>& ball) {
    if (!ball) return;
    // Only cells of the playing field: the border keeps its blocked marker.
    const bool inField = ball->gridx() >= 1 && ball->gridx() <= _maxx - 2 && ball->gridy() >= 1 &&
                         ball->gridy() <= _maxy - 2;
    if (!inField) return;
    removeBallFromMatrix(ball);
    ball->checkFlag = true;
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getAllTouchingBalls(int row, int col) const {
    Zyfo_StructControlBalls record;
    // Offsets are row first, then column, and their order is the order of the result. Beside the
    // border the blocked markers are no balls, so ballAt gives null and they drop out.
    static constexpr int kCells[9][2] = {{0, 0},  {-1, 0},  {+1, 0},  {0, -1}, {0, +1},
                                         {-1, -1}, {-1, +1}, {+1, +1}, {+1, -1}};
    for (const auto& d : kCells) {
        auto* ball = ballAt(row + d[0], col + d[1]);
        if (ball && ball->direction() == Zyfo_BallDirections::NONE && !isFixedBrickKind(*ball))
            record.ballsFree.push_back(ball->sharedAs<Zyfo_Ball>());
    }
    return record;
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getAllDownBalls(int row, int col) const {
    Zyfo_StructControlBalls record;
    // The bound leaves out the bottom border: with maxy 12 and row 8, rows 8, 9 and 10 are read. A
    // row beyond the field gives an empty record.
    for (int r = row; r <= _maxy - 2; ++r) {
        auto* ball = ballAt(r, col);
        if (ball && !isFixedBrickKind(*ball)) record.ballsFree.push_back(ball->sharedAs<Zyfo_Ball>());
    }
    return record;
}

Zyfo_StructControlBalls Zyfo_MatrixManager::getSideBalls(int row, int) const {
    Zyfo_StructControlBalls record;
    for (int c = 1; c <= _maxx - 2; ++c) {
        auto* ball = ballAt(row, c);
        if (ball && !isFixedBrickKind(*ball)) record.ballsFree.push_back(ball->sharedAs<Zyfo_Ball>());
    }
    return record;
}

bool Zyfo_MatrixManager::addMovingBricksToDestroyFromVectorBalls(Zyfo_StructControlBalls& record) {
    cleanAllCheckFlags();
    bool any = false;
    for (Zyfo_BallList* list : {&record.ballsDiagonalUpLeft, &record.ballsDiagonalUpRight, &record.ballsFree,
                                &record.ballsHorizontal, &record.ballsVertical}) {
        // The length is read at every step: bricks appended to ballsFree during its own
        // pass are visited too (and, being flagged, add nothing).
        for (size_t i = 0; i < list->size(); ++i) {
            const auto ball = (*list)[i];
            if (checkMovingBrickAroundOneBall(ball, record)) any = true;
        }
    }
    return any;
}

bool Zyfo_MatrixManager::checkMovingBrickAroundOneBall(const std::shared_ptr<Zyfo_Ball>& ball,
                                                       Zyfo_StructControlBalls& record) {
    if (!ball || ball->checkFlag || ball->isLockedBall()) return false;
    // Set before the neighbours are read, so a ball that is in several lists of the record looks
    // for bricks once.
    ball->checkFlag = true;
    const int row = ball->gridy();
    const int col = ball->gridx();
    static constexpr int kNeighbours[4][2] = {{0, +1}, {0, -1}, {+1, 0}, {-1, 0}};
    bool appended = false;
    for (const auto& d : kNeighbours) {
        auto* brick = ballAt(row + d[0], col + d[1]);
        if (!brick || !brick->isMovingBrick()) continue;
        // A brick's own flag is not tested, so one that touches two balls of the match is appended
        // twice; destroyBalls still takes it out once, through the flag it sets itself.
        record.ballsFree.push_back(brick->sharedAs<Zyfo_Ball>());
        // The flag stops the chain: when the caller's loop reaches this brick in ballsFree, the
        // test at the top returns before its neighbours are read.
        brick->checkFlag = true;
        appended = true;
    }
    return appended;
}
