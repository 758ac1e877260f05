// Changes of the board over time: the add-row push from the bottom, the sideways shifts,
// the refills from the top, a row of new balls, and the column and fruit queries.
#include <string>

#include "engine/matchLibrary/Zyfo_MatrixManager.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/system/debug/console/Zyfo_Console.h"

namespace {
using Cells = Zyfo_MatrixCells;

// A ball that the add-row push passes by: it keeps its cell.
bool staysInPush(const Zyfo_Ball& ball) { return ball.isFixedBrick() || ball.isLockedBall() || ball.isMovingBrick(); }
}  // namespace

// ---------------------------------------------------------------------------------------
// The add-row push

void Zyfo_MatrixManager::addRowFromLastLine(int, const Zyfo_BallList& colours) {
    static const std::string origin = "Zyfo_MatrixManager::addRowFromLastLine";
    // The outermost rows and columns are the border, so the field runs over rows 1 to _maxy - 2.
    // With _maxy at 12 the push enters at row 10.
    const int row = _maxy - 2;
    for (int col = 1; col <= _maxx - 2; ++col) {
        // A column without a free cell would push its top ball over the border.
        if (!canShiftUp(row, col)) {
            Zyfo_Console::getInstance()->addLog(
                origin, "The column " + std::to_string(col) + " is full, no ball is pushed in", "Error");
            // Only this column is skipped; the other columns still get their balls.
            continue;
        }
        auto ball = getFreeBall();
        if (!ball) {
            Zyfo_Console::getInstance()->addLog(
                origin, "No free ball for the column " + std::to_string(col) + ", no ball is pushed in", "Error");
            continue;
        }
        ball->setGridx(col);
        ball->setGridy(row);
        ball->refreshCoordinatesFromGridXY();
        ball->reset();
        // Columns count from 1 but colours from 0, so column 1 takes colours[0]. A list that is
        // too short, or a null entry, leaves the ball as reset() left it.
        const size_t index = static_cast<size_t>(col - 1);
        if (index < colours.size() && colours[index]) ball->setColor(colours[index]->getColor());
        _ballsInMatrix.push_back(ball);
        if (_ballsContainer) _ballsContainer->addChild(ball);
        addOneBallAndShiftUp(ball, row, col);
    }
}

// Walks up from row, passing over balls, bricks and holes, and lets the first other cell decide:
// true only if that cell is empty. A missing cell, or a column filled up to row 1, gives false.
bool Zyfo_MatrixManager::canShiftUp(int row, int col) const {
    for (int r = row; r >= 1; --r) {
        auto* cell = Cells::at(_matrix.get(), r, col);
        if (!cell) return false;
        if (dynamic_cast<Zyfo_Ball*>(cell) || Cells::isBrick(cell) || Cells::isHole(cell)) continue;
        return Cells::isEmpty(cell);
    }
    return false;
}

void Zyfo_MatrixManager::addOneBallAndShiftUp(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col) {
    if (!ball) return;
    // Tested before a cell changes, because the recursion cannot undo its writes: with no free
    // cell, the top ball would be overwritten by the one below it.
    if (!canShiftUp(row, col)) {
        Zyfo_Console::getInstance()->addLog("Zyfo_MatrixManager::addOneBallAndShiftUp",
                                            "The column " + std::to_string(col) + " has no free cell to push into",
                                            "Error");
        return;
    }
    setBallAndShiftUp(ball, row, col, true);
}

// Puts ball into the cell and sends the ball that stood there one row up, by recursion. A cell
// that stays put is jumped over with the same ball in hand. Pushing N into a column with A at row
// 10, a brick at 9, B at 8 and an empty row 7 ends with B at 7, A at 8, the brick still at 9 and N
// at 10.
void Zyfo_MatrixManager::setBallAndShiftUp(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col, bool first) {
    // canShiftUp has found an empty cell of the field above: the push ends there and
    // never reaches the border.
    if (row < 1) return;
    auto* cell = Cells::at(_matrix.get(), row, col);
    if (!cell || Cells::isBloqued(cell)) return;
    auto* there = dynamic_cast<Zyfo_Ball*>(cell);
    const bool staying = (there && staysInPush(*there)) || Cells::isBrick(cell) || Cells::isHole(cell);
    // The rows above are settled before this cell is written, so the displaced ball already has
    // its new place when its old one is overwritten.
    if (there && !staying)
        setBallAndShiftUp(there->sharedAs<Zyfo_Ball>(), row - 1, col, first);
    else if (staying)
        setBallAndShiftUp(ball, row - 1, col, first);
    // The ball in hand was placed further up, so nothing is written over the staying cell.
    if (staying) return;
    ball->setGridx(col);
    ball->setGridy(row);
    setCell(row, col, ball);
    ball->animateShiftUp();
}

// ---------------------------------------------------------------------------------------
// Sideways shifts

int Zyfo_MatrixManager::getEmptyMiddleColumn(const Zyfo_MatrixGridPtr&) const {
    const auto emptyColumn = [this](int c) {
        for (int r = 1; r <= _maxy - 2; ++r)
            if (ballAt(r, c)) return false;
        return true;
    };
    // Finds the first empty column that has a ball column somewhere to its left; nothing is asked
    // of the columns to its right. With balls in columns 2 and 4 of five, the answer is 3; with
    // balls only in 1 to 3, it is 4. A board without balls gives -1.
    bool ballsToTheLeft = false;
    for (int c = 1; c <= _maxx - 2; ++c) {
        const bool empty = emptyColumn(c);
        if (empty && ballsToTheLeft) return c;
        if (!empty) ballsToTheLeft = true;
    }
    return -1;
}

// Each column takes balls from its left neighbour, working leftwards from fromCol, so a ball moves
// one cell per call. With fromCol 3 and balls in columns 1 and 2, the second goes to 3 first,
// which frees 2 for the other.
void Zyfo_MatrixManager::shiftBallsRight(const Zyfo_MatrixGridPtr&, int fromCol, int frames) {
    for (int c = fromCol; c >= 1; --c) {
        for (int r = 1; r <= _maxy - 2; ++r) {
            auto* ball = ballAt(r, c - 1);
            if (!ball || !Cells::isEmpty(Cells::at(_matrix.get(), r, c))) continue;
            ball->shiftRight(frames);
            ball->setGridx(c);
            // The new cell takes the ball before the old one is emptied, so the grid holds it
            // throughout.
            setCell(r, c, ball->sharedAs<Zyfo_Ball>());
            setCell(r, c - 1, _slotEmpty);
        }
    }
}

// The mirror of shiftBallsRight: the columns run rightwards from fromCol, so each cell emptied by
// a move can be filled from the next column.
void Zyfo_MatrixManager::shiftBallsLeft(const Zyfo_MatrixGridPtr&, int fromCol, int frames) {
    for (int c = fromCol; c <= _maxx - 2; ++c) {
        for (int r = 1; r <= _maxy - 2; ++r) {
            auto* ball = ballAt(r, c + 1);
            if (!ball || !Cells::isEmpty(Cells::at(_matrix.get(), r, c))) continue;
            ball->shiftLeft(frames);
            ball->setGridx(c);
            setCell(r, c, ball->sharedAs<Zyfo_Ball>());
            setCell(r, c + 1, _slotEmpty);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Refills and new rows

std::shared_ptr<Zyfo_Ball> Zyfo_MatrixManager::addNewBallFromTopOnGridX(const Zyfo_MatrixGridPtr&, int col,
                                                                        int topRow, int startRow) {
    if (col < 0 || topRow < 0 || col >= _maxx || startRow >= _maxy) return nullptr;
    // The search goes upwards, so the lowest empty cell gets the ball. With topRow 1, startRow 4
    // and rows 3 and 4 taken, the ball is made at row 2. A startRow above topRow searches nothing
    // and gives null.
    for (int r = startRow; r >= topRow; --r)
        if (Cells::isEmpty(Cells::at(_matrix.get(), r, col))) return createNewBall(r, col);
    return nullptr;
}

void Zyfo_MatrixManager::addNewBallsFromTopOnGridXFromVectorOfBalls(const Zyfo_MatrixGridPtr& matrix,
                                                                     const Zyfo_BallList& balls, int topRow,
                                                                     int startRow) {
    // The columns are read before the first ball is made, so creation cannot disturb them. A
    // column named by two balls is refilled twice.
    std::vector<int> columns;
    columns.reserve(balls.size());
    for (const auto& ball : balls)
        if (ball) columns.push_back(ball->gridx());
    for (int col : columns) addNewBallFromTopOnGridX(matrix, col, topRow, startRow);
}

Zyfo_BallList Zyfo_MatrixManager::getRowOfNewBalls(const std::shared_ptr<Zyfo_Ball>& templateBall, int row) {
    Zyfo_BallList out;
    if (!templateBall) {
        Zyfo_Console::getInstance()->addLog("Zyfo_MatrixManager::getRowOfNewBalls", "The template ball is null",
                                            "Framework Error");
        return out;
    }
    // One copy of the template for each field column, with its grid position set. The balls are
    // only returned; nothing here puts them into the grid.
    for (int c = 1; c <= _maxx - 2; ++c) {
        auto ball = templateBall->duplicate();
        ball->setGridx(c);
        ball->setGridy(row);
        ball->refreshCoordinatesFromGridXY();
        ball->changeColor();
        // On the frame loop, and so no longer free.
        ball->setIsFree(false);
        out.push_back(std::move(ball));
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Column and fruit queries

bool Zyfo_MatrixManager::isColumnFreeOfBricks(int col) const {
    // A brick may be a cell of its own or a ball of the fixed kind, and both are tested.
    // isMovingBrick() is not asked.
    for (int r = 0; r < _maxy; ++r) {
        auto* cell = Cells::at(_matrix.get(), r, col);
        if (Cells::isBrick(cell)) return false;
        auto* ball = dynamic_cast<Zyfo_Ball*>(cell);
        if (ball && ball->isFixedBrick()) return false;
    }
    return true;
}

bool Zyfo_MatrixManager::isColumnEmptyOfBalls(int col) const {
    // Looks at the full height, border rows included, while getEmptyMiddleColumn looks only at the
    // field rows.
    for (int r = 0; r < _maxy; ++r)
        if (ballAt(r, col)) return false;
    return true;
}

int Zyfo_MatrixManager::getCantFruitsInMatrix() const {
    int n = 0;
    for (int r = 0; r < _maxy; ++r)
        for (int c = 0; c < _maxx; ++c)
            if (auto* ball = ballAt(r, c); ball && ball->isFruit()) ++n;
    return n;
}
