/*
 * Paces new fruit onto the board and counts those that reach the bottom. Each update first tries
 * to serve a pending request through controlAddNewFruitCommit, which may lead to addNewFruit and
 * addNewFruitInColumn, and then scans one row for fruit to catch. The caught count feeds back into
 * the pacing, since caught fruit and fruit on the board together are held against the total.
 */
#include "engine/gameplay/match3/Zyfo_ManagerFallingFruits.h"

#include <cmath>

#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "platform/runtime.h"
#include "platform/test_reset.h"

Zyfo_ManagerFallingFruits::Zyfo_ManagerFallingFruits(std::shared_ptr<Zyfo_MatrixManager> matrixManager,
                                                     int totalFruits, int stepsNextFruit, int cantSimultaneos,
                                                     std::optional<std::string> pathSoundFruitNew,
                                                     std::optional<std::string> pathSoundFruitWin, int rowLoose)
    : _matrixManager(std::move(matrixManager)),
      _totalFruits(totalFruits),
      _stepsNextFruit(stepsNextFruit),
      _cantSimultaneos(cantSimultaneos),
      _contNextFruit(stepsNextFruit),
      _pathSoundFruitNew(std::move(pathSoundFruitNew)),
      _pathSoundFruitWin(std::move(pathSoundFruitWin)),
      _rowLoose(rowLoose) {
    static const bool kept = (rt::keepForTests(FRAMES_WAIT_FRUIT_DISAPEAR), true);  // a game's class changes it
    (void)kept;
    // Grid and size are read once, so the board must have its grid by now and keep its dimensions.
    // The width is that of the first row.
    if (_matrixManager) _matrix = _matrixManager->getMatrix();
    if (_matrix) {
        _maxy = static_cast<int>(_matrix->size());
        _maxx = _maxy > 0 ? static_cast<int>(_matrix->front().size()) : 0;
    }
}

void Zyfo_ManagerFallingFruits::update() {
    controlAddNewFruitCommit();
    // The scanned row is the last but one; with fewer than two rows its index would be negative.
    if (!_matrixManager || _maxy < 2) return;
    const int row = _maxy - 2;
    for (int col = 0; col < _maxx; ++col) {
        auto* cell = Zyfo_MatrixCells::at(_matrix.get(), row, col);
        auto* fruitCell = dynamic_cast<Zyfo_Ball*>(cell);
        if (!fruitCell || !fruitCell->isFruit()) continue;
        // A shared pointer keeps the fruit alive through the hook and its removal from the board.
        auto fruit = fruitCell->sharedAs<Zyfo_Ball>();
        fruit->setTempCont(fruit->tempCont() + 1);
        fruitInLastLine(fruit);
        // The count was raised above, so with a limit of 20 the fruit is caught in its 20th update
        // in this row.
        if (fruit->tempCont() >= FRAMES_WAIT_FRUIT_DISAPEAR) {
            fruit->setTempCont(0);
            ++_fruitsCaught;
            _matrixManager->removeBallFromMatrix(fruit);
        }
    }
}

void Zyfo_ManagerFallingFruits::controlAddNewFruitCommit() {
    // A moving ball pauses the pacing: the counter keeps its value.
    if (!_matrixManager || _matrixManager->checkIfThereIsAnyBallMoving()) return;
    if (!_flagCreateNewFruit || _fruitsCaught >= _totalFruits) return;
    const int onBoard = _matrixManager->getCantFruitsInMatrix();
    // With a total of 10, 4 caught and 6 on the board, no more are needed and the counter stands
    // still.
    if (_fruitsCaught + onBoard >= _totalFruits || onBoard >= _cantSimultaneos) return;
    --_contNextFruit;
    if (_contNextFruit <= 0) {
        // The counter restarts and the request ends whatever addNewFruit answers.
        calculateStepsNextFruitAppear();
        addNewFruit();
        _flagCreateNewFruit = false;
    }
}

bool Zyfo_ManagerFallingFruits::columnQualifies(int col) const {
    if (col <= 0 || col >= _maxx - 1) return false;
    if (!_matrixManager->isColumnFreeOfBricks(col) || _matrixManager->isColumnEmptyOfBalls(col)) return false;
    // The fruit comes in at row 1, so that cell must be free.
    if (!Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(_matrix.get(), 1, col))) return false;
    // A negative _rowLoose turns this test off; with 2, the cell in row 3 must be empty too.
    if (_rowLoose >= 0 && !Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(_matrix.get(), _rowLoose + 1, col)))
        return false;
    return true;
}

bool Zyfo_ManagerFallingFruits::addNewFruit() {
    if (!_matrixManager) return false;
    bool any = false;
    // This scan makes sure a column exists, so the fallback below cannot leave col at -1.
    for (int col = 1; col < _maxx - 1 && !any; ++col) any = columnQualifies(col);
    if (!any) return false;
    // The draw reaches columns 0 to 99 only; on a wider board, or with a random source
    // that keeps missing, the first qualifying column is taken after a bounded number
    // of draws, so the search always ends.
    int col = -1;
    for (int draw = 0; draw < MAX_COLUMN_DRAWS && col < 0; ++draw) {
        // On a board 9 wide, a draw of 0.25 gives 25, and 25 modulo 9 is column 7. Edge columns
        // can be drawn, but columnQualifies turns them down.
        const int c = static_cast<int>(std::fmod(rt::random() * 100, _maxx));
        if (columnQualifies(c)) col = c;
    }
    for (int c = 1; c < _maxx - 1 && col < 0; ++c)
        if (columnQualifies(c)) col = c;
    addNewFruitInColumn(col);
    return true;
}

void Zyfo_ManagerFallingFruits::addNewFruitInColumn(int col) {
    if (!_matrixManager) return;
    if (!Zyfo_MatrixCells::isEmpty(Zyfo_MatrixCells::at(_matrix.get(), 1, col))) {
        Zyfo_Console::getInstance()->addLog("Zyfo_ManagerFallingFruits::addNewFruitInColumn",
                                            "The cell for the new fruit is not empty", Zyfo_ConsoleMessageTypes::WARNING);
        return;
    }
    auto ball = _matrixManager->getFreeBall();
    // With no free ball the board is left unchanged.
    if (!ball) return;
    ball->setGridx(col);
    ball->setGridy(1);
    ball->refreshCoordinatesFromGridXY();
    // Turned into a fruit before it enters the grid, so the board does not hold it as an ordinary
    // ball first.
    ball->transformBallToFruit();
    _matrixManager->addBallToMatrix(ball, 1, col);
}
