/*
 * Runs the board of a matching game: a grid whose cells hold balls or shared markers, and a fixed
 * buffer of balls that are lent to the grid and taken back. createMatrix and createBufferBalls
 * must both run before a fill, which takes free balls, gives them a colour or kind and places
 * them. _ballsInMatrix lists the balls in play; updateAllBallsFromMatrix steps them and reports
 * those that have just stopped. Cells are addressed by row and then column, which on a ball are
 * gridy and gridx.
 */
#include "engine/matchLibrary/Zyfo_MatrixManager.h"

#include <algorithm>

#include "engine/core/Zyfo_Make.h"
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataToFillWithBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataTypes.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/runtime.h"

namespace {
void frameworkError(const std::string& origin, const std::string& message) {
    Zyfo_Console::getInstance()->addLog(origin, message, "Framework Error");
}
}  // namespace

// One marker of each kind is made and shared by all the cells that show it. The grid starts
// without rows, so no cell exists until createMatrix has run.
Zyfo_MatrixManager::Zyfo_MatrixManager()
    : _matrix(std::make_shared<Zyfo_MatrixGrid>()),
      _slotBrick(zyfo::make<Zyfo_MatrixDataBrick>()),
      _slotBloqued(zyfo::make<Zyfo_MatrixDataBloqued>()),
      _slotEmpty(zyfo::make<Zyfo_MatrixDataEmpty>()),
      _slotHole(zyfo::make<Zyfo_MatrixDataHole>()),
      _ballsContainer(zyfo::make<Zyfo_GameObject>()) {}

Zyfo_MatrixManager::~Zyfo_MatrixManager() {
    // Balls hold the grid they were built on and the grid holds the balls standing on
    // it: emptying the grid lets both go when the board goes without a destroy().
    if (_matrix) _matrix->clear();
}

void Zyfo_MatrixManager::construct() {
    Zyfo_GameObject::construct();
    addChild(_ballsContainer);
}

void Zyfo_MatrixManager::createMatrix(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    _maxy = rows;
    _maxx = cols;
    auto grid = std::make_shared<Zyfo_MatrixGrid>(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto& line = (*grid)[static_cast<size_t>(r)];
        line.reserve(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            // The outermost ring is blocked, so a board of 5 rows and 6 columns leaves 3 by 4
            // cells for play. The fills and queries count on this ring and loop from 1 to size -
            // 2.
            const bool border = r == 0 || r == rows - 1 || c == 0 || c == cols - 1;
            line.push_back(border ? Zyfo_MatrixCell(_slotBloqued) : Zyfo_MatrixCell(_slotEmpty));
        }
    }
    // Balls hold the grid they were built on, so the template ball has to be built after this
    // point to refer to the new grid.
    _matrix = std::move(grid);
}

void Zyfo_MatrixManager::createBufferBalls(const std::shared_ptr<Zyfo_Ball>& templateBall, int count) {
    // This is also the limit on balls in play, since getFreeBall adds none when the buffer runs
    // out.
    _cantBallsInBuffer = count;
    _ballsBuffer.clear();
    if (!templateBall) {
        frameworkError("Zyfo_MatrixManager::createBufferBalls", "The template ball is null");
        _cantBallsInBuffer = 0;
        return;
    }
    if (count > 0) _ballsBuffer.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) _ballsBuffer.push_back(templateBall->duplicate());
}

std::shared_ptr<Zyfo_Ball> Zyfo_MatrixManager::getFreeBall() {
    const int n = std::min(_cantBallsInBuffer, static_cast<int>(_ballsBuffer.size()));
    for (int i = 0; i < n; ++i) {
        const auto& ball = _ballsBuffer[static_cast<size_t>(i)];
        if (!ball || !ball->isFree() || ball->isDestroyed()) continue;
        // Marked as taken before it stands in any cell. removeBallFromMatrix frees only balls it
        // finds in _ballsInMatrix, so whoever takes a ball here must also place it.
        ball->setIsFree(false);
        ball->resetMotion();
        ball->initializeToTypeColorBall();
        return ball;
    }
    frameworkError("Zyfo_MatrixManager::getFreeBall", "There is no Free Ball in buffer");
    return nullptr;
}

// Tells what a cell goes back to when its ball leaves. The ball has overwritten the cell's marker,
// so a hole can be restored only from the codes kept by the last fill; without codes, or beyond
// their edge, the cell becomes empty.
Zyfo_MatrixCell Zyfo_MatrixManager::vacatedCell(int row, int col) const {
    if (_originalMatrix && row >= 0 && col >= 0 && row < static_cast<int>(_originalMatrix->size())) {
        const auto& line = (*_originalMatrix)[static_cast<size_t>(row)];
        if (col < static_cast<int>(line.size()) && line[static_cast<size_t>(col)] == Zyfo_MatrixDataTypes::HOLE)
            return _slotHole;
    }
    return _slotEmpty;
}

bool Zyfo_MatrixManager::setCell(int row, int col, const Zyfo_MatrixCell& cell) {
    // Refuses silently and leaves the logging to callers: addBallToMatrix reports an outside cell,
    // removeBallFromMatrix passes over it.
    if (!Zyfo_MatrixCells::inside(_matrix.get(), row, col)) return false;
    (*_matrix)[static_cast<size_t>(row)][static_cast<size_t>(col)] = cell;
    return true;
}

// Writes the cell but not the ball's own gridx and gridy. Callers must have set them to the same
// place, because removal and movement find the cell through them.
void Zyfo_MatrixManager::addBallToMatrix(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col) {
    static const std::string origin = "Zyfo_MatrixManager::addBallToMatrix";
    if (!ball) {
        frameworkError(origin, "The ball is null");
        return;
    }
    // Done first, so a ball refused by the grid is neither listed as in play nor shown.
    if (!setCell(row, col, ball)) {
        frameworkError(origin, "The cell is outside the grid");
        return;
    }
    _ballsInMatrix.push_back(ball);
    if (_ballsContainer) _ballsContainer->addChild(ball);
}

void Zyfo_MatrixManager::removeBallFromMatrix(const std::shared_ptr<Zyfo_Ball>& ball) {
    if (!ball) return;
    setCell(ball->gridy(), ball->gridx(), vacatedCell(ball->gridy(), ball->gridx()));
    auto it = std::find(_ballsInMatrix.begin(), _ballsInMatrix.end(), ball);
    if (it == _ballsInMatrix.end()) return;
    _ballsInMatrix.erase(it);
    // Reached only by a ball that was in play, which may now be handed out again by getFreeBall.
    ball->setIsFree(true);
    if (_ballsContainer) _ballsContainer->removeChild(ball.get());
}

void Zyfo_MatrixManager::moveBall(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col) {
    moveBall(ball.get(), row, col);
}

// The column argument is unnamed and has no effect: a ball moves only within its own column.
void Zyfo_MatrixManager::moveBall(Zyfo_Ball* ball, int row, int) {
    if (!ball) return;
    if (!Zyfo_MatrixCells::inside(_matrix.get(), row, ball->gridx())) {
        frameworkError("Zyfo_MatrixManager::moveBall", "The cell is outside the grid");
        return;
    }
    auto self = ball->sharedAs<Zyfo_Ball>();
    // The old cell is vacated while gridy still points to it; after setGridy this call would clear
    // the target instead. Moving from row 3 to row 4 in column 2 puts a marker in (3,2), sets
    // gridy to 4 and writes the ball into (4,2).
    setCell(ball->gridy(), ball->gridx(), vacatedCell(ball->gridy(), ball->gridx()));
    ball->setGridy(row);
    setCell(row, ball->gridx(), self);
}

// Answers null when the buffer has no free ball, so callers must test the result. The colour is
// drawn without regard to the neighbours; placeColourBall sees to that afterwards.
std::shared_ptr<Zyfo_Ball> Zyfo_MatrixManager::createNewBall(int row, int col) {
    auto ball = getFreeBall();
    if (!ball) return nullptr;
    ball->setGridx(col);
    ball->setGridy(row);
    ball->refreshCoordinatesFromGridXY();
    ball->changeColor();
    addBallToMatrix(ball, row, col);
    return ball;
}

void Zyfo_MatrixManager::destroy() {
    if (_destroyed) return;
    // Set before the teardown, so a call that comes back in while it runs returns at once.
    _destroyed = true;
    // Balls leave play before they are destroyed, because removal still needs the grid and the
    // container. The walk goes backwards since each removal shortens the list.
    for (auto i = _ballsInMatrix.size(); i-- > 0;) {
        if (i >= _ballsInMatrix.size()) continue;
        // A copy and not a reference into the list: removeBallFromMatrix erases that entry and
        // goes on using the ball.
        auto ball = _ballsInMatrix[i];
        removeBallFromMatrix(ball);
    }
    _ballsInMatrix.clear();
    for (auto& ball : _ballsBuffer) {
        if (ball) ball->destroy();
        ball.reset();
    }
    _ballsBuffer.clear();
    _cantBallsInBuffer = 0;
    if (_matrix) _matrix->clear();
    _matrix.reset();
    // The markers are sprites on the frame loop like any other; they go with the board.
    auto destroyMarker = [](const auto& marker) {
        if (marker) marker->destroy();
    };
    destroyMarker(_slotBrick);
    destroyMarker(_slotBloqued);
    destroyMarker(_slotEmpty);
    destroyMarker(_slotHole);
    _slotBrick.reset();
    _slotBloqued.reset();
    _slotEmpty.reset();
    _slotHole.reset();
    _ballsToControl.clear();
    if (_ballsContainer) removeChild(_ballsContainer.get());
    Zyfo_GameObject::destroy();
}

// ---------------------------------------------------------------------------------------
// Fills

namespace {
// The re-roll draws a colour at random this many times before it looks for one in order.
constexpr int kMaxRandomRerolls = 100;
}  // namespace

// Has to run before each new search, as getMatchBallsFree stops at a ball whose flag is still set.
void Zyfo_MatrixManager::cleanAllCheckFlags() {
    for (const auto& ball : _ballsInMatrix) ball->checkFlag = false;
}

// A flood fill through the four side neighbours that gathers resting balls of one colour. With
// such balls at (3,1), (3,2), (4,2) and (5,3), a start at (3,1) gathers three, because (5,3)
// touches the group only at a corner. Balls are appended after the recursion, so the starting ball
// comes last.
void Zyfo_MatrixManager::getMatchBallsFree(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                           Zyfo_BallList& out) {
    auto* cell = Zyfo_MatrixCells::at(matrix.get(), row, col);
    // Markers fail this cast, so the blocked ring and empty cells end the branch.
    auto* ball = dynamic_cast<Zyfo_Ball*>(cell);
    if (!ball || ball->direction() != Zyfo_BallDirections::NONE || ball->checkFlag) return;
    auto* kind = dynamic_cast<Zyfo_TypeColorBall*>(ball->_typeBall.get());
    if (!kind || kind->_color != colour) return;
    // Set before the recursion; otherwise two neighbours would keep calling each other without
    // end.
    ball->checkFlag = true;
    getMatchBallsFree(matrix, row, col + 1, colour, out);
    getMatchBallsFree(matrix, row, col - 1, colour, out);
    getMatchBallsFree(matrix, row - 1, col, colour, out);
    getMatchBallsFree(matrix, row + 1, col, colour, out);
    out.push_back(ball->sharedAs<Zyfo_Ball>());
}

// Counts the ball in the cell itself, so the ball must already be placed; the answer is 0 if no
// resting ball of that colour stands there. Each call overwrites the check flags and _fillGroup.
size_t Zyfo_MatrixManager::groupSize(int row, int col, int colour) {
    cleanAllCheckFlags();
    _fillGroup.clear();
    getMatchBallsFree(_matrix, row, col, colour, _fillGroup);
    return _fillGroup.size();
}

void Zyfo_MatrixManager::rerollAgainstGroups(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col,
                                             int cantMatch) {
    const auto tooBig = [&] {
        // With a threshold of 3 and two joined balls of colour 1 beside the cell, colour 1 makes a
        // group of 3 and is refused, while a colour with no match beside it makes 1 and stays. A
        // threshold of 1 or less refuses every colour, so the ball ends with the last one drawn.
        return cantMatch <= 0 || groupSize(row, col, ball->getColor()) >= static_cast<size_t>(cantMatch);
    };
    for (int tries = 0; tooBig(); ++tries) {
        if (tries < kMaxRandomRerolls) {
            ball->changeColor();
            continue;
        }
        // Random draws may keep missing a colour that fits, so after tries 0 to 99 the colours are
        // tested in order from 0.
        const int before = ball->getColor();
        for (int c = 0; c < ball->cantColors(); ++c) {
            ball->setColor(c);
            if (!tooBig()) return;
        }
        // No colour stays below the threshold: the ball keeps the colour it had.
        ball->setColor(before);
        return;
    }
}

std::shared_ptr<Zyfo_Ball> Zyfo_MatrixManager::placeColourBall(int row, int col, int cantMatch) {
    auto ball = createNewBall(row, col);
    // The ball is already in the grid here, which groupSize needs. Cells filled later do not count
    // yet, but their own balls are checked against this one in turn.
    if (ball) rerollAgainstGroups(ball, row, col, cantMatch);
    return ball;
}

// Places a ball whose kind is set by the given member function. It draws no colour and makes no
// group check, unlike placeColourBall.
void Zyfo_MatrixManager::placeTransformedBall(int row, int col, void (Zyfo_Ball::*transform)()) {
    auto ball = getFreeBall();
    if (!ball) return;
    ball->setGridx(col);
    ball->setGridy(row);
    ball->refreshCoordinatesFromGridXY();
    ((*ball).*transform)();
    addBallToMatrix(ball, row, col);
}

void Zyfo_MatrixManager::fillMatrixFromSpecialMatrixNew(const Zyfo_MatrixCodes& codes, int cantMatch) {
    using Types = Zyfo_MatrixDataTypes;
    // Kept for the time after the fill: vacatedCell reads it whenever a ball leaves a cell.
    _originalMatrix = codes;
    bool shortCodes = false;
    for (int r = 1; r < _maxy - 1; ++r) {
        for (int c = 1; c < _maxx - 1; ++c) {
            // A cell the codes do not reach keeps this value and is left as it was. The flag
            // gathers such cells into one log after the loops.
            int code = Types::EMPTY;
            if (r < static_cast<int>(codes.size()) && c < static_cast<int>(codes[static_cast<size_t>(r)].size()))
                code = codes[static_cast<size_t>(r)][static_cast<size_t>(c)];
            else
                shortCodes = true;
            switch (code) {
                case Types::FILL_BALL:
                case Types::GELATINA1:
                case Types::GELATINA2:
                    // The two GELATINA codes are handled just like FILL_BALL here.
                    placeColourBall(r, c, cantMatch);
                    break;
                case Types::BALL_LOCKED:
                    // Locked only after the re-roll, so the group check sees it while it is still
                    // a plain coloured ball.
                    if (auto ball = placeColourBall(r, c, cantMatch)) ball->transformBallToLockedBall();
                    break;
                case Types::BRICK:
                    placeTransformedBall(r, c, &Zyfo_Ball::transformBallToFixedBrick);
                    break;
                case Types::MOVING_BRICK:
                    placeTransformedBall(r, c, &Zyfo_Ball::transformBallToMovingBrick);
                    break;
                case Types::FRUIT:
                    placeTransformedBall(r, c, &Zyfo_Ball::transformBallToFruit);
                    break;
                case Types::HOLE:
                    setCell(r, c, _slotHole);
                    break;
                default:
                    break;
            }
        }
    }
    if (shortCodes)
        Zyfo_Console::getInstance()->addLog("Zyfo_MatrixManager::fillMatrixFromSpecialMatrixNew",
                                            "The code matrix is smaller than the board", "Error");
}

// Fills from a grid of design cells instead of codes. It does not touch _originalMatrix, so
// vacatedCell goes on using the codes of an earlier code fill, if there was one.
void Zyfo_MatrixManager::fillMatrixFromSpecialMatrix(const Zyfo_MatrixGridPtr& cells, int cantMatch) {
    for (int r = 1; r < _maxy - 1; ++r) {
        for (int c = 1; c < _maxx - 1; ++c) {
            auto* design = Zyfo_MatrixCells::at(cells.get(), r, c);
            if (!design) continue;
            // typeid asks for the exact class, so an object of a derived class would not be
            // filled. Bricks are written as the shared marker, which takes no ball from the buffer
            // and is not stepped.
            if (typeid(*design) == typeid(Zyfo_MatrixDataToFillWithBall))
                placeColourBall(r, c, cantMatch);
            else if (Zyfo_MatrixCells::isBrick(design))
                setCell(r, c, _slotBrick);
        }
    }
}

void Zyfo_MatrixManager::fillMatrixFromDown(int rows, int cantMatch) {
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    // On a board of 10 rows, rows = 3 fills rows 6 to 8, just above the border row 9, and at most
    // 8 rows are filled.
    rows = std::clamp(rows, 0, std::max(_maxy - 2, 0));
    for (int r = _maxy - 1 - rows; r <= _maxy - 2; ++r) {
        for (int c = 1; c < _maxx - 1; ++c) placeColourBall(r, c, cantMatch);
    }
}

// Each point has the column as x and the row as y, the reverse of the row and column order used
// for cells.
std::vector<rt::Point> Zyfo_MatrixManager::getCoordenatesBricksInMatrix() const {
    std::vector<rt::Point> out;
    for (int r = 1; r < _maxy - 1; ++r)
        for (int c = 1; c < _maxx - 1; ++c)
            if (Zyfo_MatrixCells::isBrick(Zyfo_MatrixCells::at(_matrix.get(), r, c)))
                out.push_back({static_cast<double>(c), static_cast<double>(r)});
    return out;
}

// ---------------------------------------------------------------------------------------
// Stepping and queries

const Zyfo_BallList& Zyfo_MatrixManager::updateAllBallsFromMatrix() {
    const size_t n = _ballsInMatrix.size();
    // The answer is a reference to this list, and the next call empties it, so a caller that needs
    // the balls longer must copy them.
    _ballsToControl.clear();
    for (size_t i = n; i-- > 0;) {
        // A step that takes balls out of play shortens the list under the pass.
        if (i >= _ballsInMatrix.size()) continue;
        // Holding a shared pointer keeps the ball alive even if its own step takes it out of play.
        auto ball = _ballsInMatrix[i];
        if (ball->loop() == Zyfo_BallState::STOP_MOVING_DOWN) _ballsToControl.push_back(std::move(ball));
    }
    return _ballsToControl;
}

bool Zyfo_MatrixManager::checkIfThereIsAnyBallMoving() const {
    for (auto it = _ballsInMatrix.rbegin(); it != _ballsInMatrix.rend(); ++it)
        if ((*it)->direction() != Zyfo_BallDirections::NONE) return true;
    return false;
}

bool Zyfo_MatrixManager::checkIfThereIsAnyIdleBallInRow(int row) const {
    for (int c = 1; c < _maxx - 1; ++c) {
        auto* ball = dynamic_cast<Zyfo_Ball*>(Zyfo_MatrixCells::at(_matrix.get(), row, c));
        // A ball still in motion does not count, and neither do markers, which fail the cast
        // above.
        if (ball && ball->direction() == Zyfo_BallDirections::NONE) return true;
    }
    return false;
}

void Zyfo_MatrixManager::printMatrix() const {
    rt::trace("----printMatrix----");
    if (!_matrix) return;
    for (const auto& row : *_matrix) {
        // Each grid row becomes one trace line, for example ",1,0,2,1" for blocked, empty, ball,
        // blocked.
        std::string line;
        for (const auto& cell : row) {
            if (dynamic_cast<Zyfo_Ball*>(cell.get()))
                line += ",2";
            else if (Zyfo_MatrixCells::isEmpty(cell.get()))
                line += ",0";
            else if (Zyfo_MatrixCells::isBloqued(cell.get()))
                line += ",1";
        }
        rt::trace(line);
    }
}
