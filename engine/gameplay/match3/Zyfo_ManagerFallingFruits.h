// Falling fruit: puts new fruit into row 1 of the board at a measured pace (at most a
// given number at once, never more than are still missing) and counts a fruit as caught
// once it has spent FRAMES_WAIT_FRUIT_DISAPEAR updates in the bottom row of the field;
// the caught fruit then leaves the board.
//
// Not on the frame loop: the owner calls update() once per logic step and
// controlAddNewFruit() at each drop. Build it after the board has its grid.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/matchLibrary/Zyfo_MatrixManager.h"

class Zyfo_ManagerFallingFruits {
public:
    Zyfo_ManagerFallingFruits(std::shared_ptr<Zyfo_MatrixManager> matrixManager, int totalFruits, int stepsNextFruit,
                              int cantSimultaneos, std::optional<std::string> pathSoundFruitNew = std::nullopt,
                              std::optional<std::string> pathSoundFruitWin = std::nullopt, int rowLoose = -1);
    virtual ~Zyfo_ManagerFallingFruits() = default;

    int fruitsLeft() const { return _totalFruits - _fruitsCaught; }
    int fruitsCaught() const { return _fruitsCaught; }
    int cantSimultaneos() const { return _cantSimultaneos; }
    void setCantSimultaneos(int v) { _cantSimultaneos = v; }
    int totalFruits() const { return _totalFruits; }
    // Start value of the pacing counter; a new value is used from its next restart.
    int stepsNextFruit() const { return _stepsNextFruit; }
    void setStepsNextFruit(int v) { _stepsNextFruit = v; }
    // At least the total caught (a level may start with more fruit than its goal).
    bool isComplete() const { return _fruitsCaught >= _totalFruits; }
    // Restarts the pacing counter.
    void calculateStepsNextFruitAppear() { _contNextFruit = _stepsNextFruit; }

    // Serves a pending request, then counts and catches the fruit of the bottom row.
    virtual void update();
    // Requests a new fruit.
    void controlAddNewFruit() { _flagCreateNewFruit = true; }
    // While no board ball moves and the limits allow another fruit, a pending request
    // lowers the pacing counter by one; at 0 a fruit is added and the request cleared.
    void controlAddNewFruitCommit();
    // Draws a column that qualifies and puts a fruit into it; false when none does.
    bool addNewFruit();
    // Puts a fruit from the board's pool into row 1 of the column. A cell there that is
    // not empty is refused with a Warning and gets no fruit.
    void addNewFruitInColumn(int col);
    // Nothing: fruit on the board stay until the board is torn down.
    virtual void destroy() {}

    // For reading.
    int contNextFruit() const { return _contNextFruit; }
    bool flagCreateNewFruit() const { return _flagCreateNewFruit; }
    const std::optional<std::string>& pathSoundFruitNew() const { return _pathSoundFruitNew; }
    const std::optional<std::string>& pathSoundFruitWin() const { return _pathSoundFruitWin; }
    static int framesWaitFruitDisapear() { return FRAMES_WAIT_FRUIT_DISAPEAR; }

protected:
    // Updates a fruit must spend in the bottom row before it counts; one value for every
    // fruit manager of the run.
    static inline int FRAMES_WAIT_FRUIT_DISAPEAR = 20;

    // Called for each fruit in the bottom row at each update, after its count was raised
    // and before the catch test.
    virtual void fruitInLastLine(const std::shared_ptr<Zyfo_Ball>&) {}

private:
    static constexpr int MAX_COLUMN_DRAWS = 1000;
    bool columnQualifies(int col) const;

    std::shared_ptr<Zyfo_MatrixManager> _matrixManager;
    int _totalFruits;
    int _stepsNextFruit;
    int _cantSimultaneos;
    int _fruitsCaught = 0;
    int _contNextFruit;
    Zyfo_MatrixGridPtr _matrix;
    int _maxx = 0;
    int _maxy = 0;
    std::optional<std::string> _pathSoundFruitNew;
    std::optional<std::string> _pathSoundFruitWin;
    int _rowLoose;
    bool _flagCreateNewFruit = false;
};
