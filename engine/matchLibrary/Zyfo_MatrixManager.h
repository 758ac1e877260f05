// The board of a falling-ball match game: a display object with a grid of cells
// [row][column], row 0 on top, framed by a blocked border (rows 0 and maxy-1, columns 0
// and maxx-1); a fixed pool of balls made once per level; and the list of balls in play
// on the grid, in the order they were added.
//
// A cell holds one of the board's four shared markers (empty, blocked, hole, brick) or
// the ball that stands on it. Build the board with zyfo::make<Zyfo_MatrixManager>(),
// then createMatrix, then the template ball (which reads the grid) and
// createBufferBalls, then a fill.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/gameplay/IPlaying.h"
#include "engine/matchLibrary/Zyfo_StructControlBalls.h"
#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixCells.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixGrid.h"

class Zyfo_ManagerGelatinas;

using Zyfo_BallList = std::vector<std::shared_ptr<Zyfo_Ball>>;

class Zyfo_MatrixManager : public Zyfo_GameObject, public IPlaying {
public:
    Zyfo_MatrixManager();
    ~Zyfo_MatrixManager() override;

    // Adds the balls container as the board's child.
    void construct() override;

    // The level's jelly layer, which sets itself here; the board only keeps it.
    std::shared_ptr<Zyfo_ManagerGelatinas> managerGelatinas() const { return _managerGelatinas.lock(); }
    void setManagerGelatinas(const std::shared_ptr<Zyfo_ManagerGelatinas>& m) { _managerGelatinas = m; }
    int cantMatch() const { return _cantMatch; }
    void setCantMatch(int v) { _cantMatch = v; }
    int cantMatchDiagonal() const { return _cantMatchDiagonal; }
    void setCantMatchDiagonal(int v) { _cantMatchDiagonal = v; }

    // A new grid of rows by cols (the row count first): the border blocked, the inside
    // empty. The balls in play and the pool are left alone; balls made before go on
    // reading the old grid.
    void createMatrix(int rows, int cols);
    // The live grid itself, not a copy.
    const Zyfo_MatrixGridPtr& getMatrix() const { return _matrix; }
    // The code matrix of the last code fill, if any.
    const std::optional<Zyfo_MatrixCodes>& getOriginalMatrix() const { return _originalMatrix; }
    int maxx() const { return _maxx; }
    int maxy() const { return _maxy; }

    // A new pool of count free copies of the template (which stays out of it).
    void createBufferBalls(const std::shared_ptr<Zyfo_Ball>& templateBall, int count);
    // The free pool ball of lowest index, taken into use: on the frame loop, idle, and a
    // plain colour ball of random colour. Null, with a Framework Error, when none is free.
    std::shared_ptr<Zyfo_Ball> getFreeBall();

    // Fills rows maxy-1-rows to maxy-2 (rows taken between 0 and maxy-2) with colour
    // balls, no 4-connected group of cantMatch or more of one colour.
    void fillMatrixFromDown(int rows, int cantMatch);
    // Every cell of the field that holds the brick marker, x = column and y = row, in
    // reading order.
    std::vector<rt::Point> getCoordenatesBricksInMatrix() const;
    // The code fill: keeps codes (see getOriginalMatrix) and fills the field from them,
    // in reading order: colour balls re-rolled against groups of cantMatch, locked balls,
    // fixed and moving bricks, fruit and holes. Missing codes count as EMPTY.
    void fillMatrixFromSpecialMatrixNew(const Zyfo_MatrixCodes& codes, int cantMatch);
    // The object-matrix fill: colour balls where the design holds the fill marker, the
    // grid's brick marker where it holds a brick marker.
    void fillMatrixFromSpecialMatrix(const Zyfo_MatrixGridPtr& cells, int cantMatch);
    // Clears the check flag of every ball in play.
    void cleanAllCheckFlags();

    // Puts ball in cell (row, col), appends it to the balls in play and shows it. The
    // caller sets the ball's cell and position first.
    void addBallToMatrix(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col);
    // Clears the cell the ball's grid position names (the hole comes back where the
    // level had one); a ball in play also leaves the list and the container and goes
    // back to the pool as free.
    void removeBallFromMatrix(const std::shared_ptr<Zyfo_Ball>& ball);
    // Moves a ball to another row of its own column (col is not read): the old cell is
    // cleared as above, the ball's gridy becomes row and the new cell holds the ball.
    void moveBall(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col);
    void moveBall(Zyfo_Ball* ball, int row, int col);
    // A pool ball of random colour placed at the centre of cell (row, col); null when
    // the pool is empty.
    std::shared_ptr<Zyfo_Ball> createNewBall(int row, int col);

    // Writes the grid to the debug output: ",2" a ball, ",0" empty, ",1" blocked.
    void printMatrix() const;
    // One movement step of every ball in play, from the ball added last to the first.
    // Answers the balls that landed in this step, in that order: the same list object
    // at every call, emptied by the next.
    const Zyfo_BallList& updateAllBallsFromMatrix();

    // Whether a ball in play has a direction other than NONE.
    bool checkIfThereIsAnyBallMoving() const;
    // Whether a cell of the field in that row holds an idle ball of any kind.
    bool checkIfThereIsAnyIdleBallInRow(int row) const;
    bool checkIfThereIsAnyBallInMatrix() const { return !_ballsInMatrix.empty(); }

    // Appends to out, in depth-first finishing order, the idle colour balls of colour
    // 4-connected to cell (row, col) of matrix that carry no check flag, flagging them.
    // The flags are not cleared first.
    void getMatchBallsFree(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour, Zyfo_BallList& out);

    // Takes every ball out, destroys the pool and the markers, and leaves the display.
    // Safe to call again.
    void destroy() override;

    // Does nothing: levels are built by the game manager.
    void createLevel(int) override {}

    // The balls in play and the pool, for reading.
    const Zyfo_BallList& ballsInMatrix() const { return _ballsInMatrix; }
    const Zyfo_BallList& ballsBuffer() const { return _ballsBuffer; }

    // -----------------------------------------------------------------------------------
    // Match finders (Zyfo_MatrixManager_Search.cpp). The line and group searches count a
    // cell only when it holds an idle colour ball of the colour without a check flag, and
    // flag what they take. matrix is the board's own grid.

    // The line finders append the unbroken run through (row, col): the first side from
    // its far end inwards, then the second side likewise, then the start ball. The flags
    // are not cleared first. Sides: up-right first, then down-left.
    void getMatchBallsDiagonalUpRight(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                      Zyfo_BallList& out);
    // Up-left first, then down-right.
    void getMatchBallsDiagonalUpLeft(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour,
                                     Zyfo_BallList& out);
    // Left first, then right.
    void getMatchBallsHorizontal(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour, Zyfo_BallList& out);
    // Below first, then above.
    void getMatchBallsVertical(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour, Zyfo_BallList& out);
    // Combined searches: a new record, the flags cleared before each search. The lists
    // are raw (a lone ball gives lists of itself); cleanStructBalls applies the
    // thresholds.
    //
    // The row line and the column line.
    Zyfo_StructControlBalls getMatchBallsVerticalAndHorizontal(const Zyfo_MatrixGridPtr& matrix, int row, int col,
                                                              int colour);
    // The 4-connected group.
    Zyfo_StructControlBalls getMatchBallsFreeMode(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour);
    // The up-left diagonal, the up-right diagonal and the 4-connected group.
    Zyfo_StructControlBalls getMatchBallsDiagonalAndFree(const Zyfo_MatrixGridPtr& matrix, int row, int col,
                                                        int colour);
    // Empties the lists of record below cantMatch (group, row, column) or
    // cantMatchDiagonal (diagonals). mode is not read.
    void cleanStructBalls(int mode, Zyfo_StructControlBalls& record) const;
    // Every ball of the field whose kind is a colour kind of colour, in reading order,
    // in ballsFree; moving and locked balls included.
    Zyfo_StructControlBalls getAllBallsWithSameColor(int colour) const;
    // Whether any ball of the field has a group of cantMatch or more (columns outer,
    // rows inner). A ball without colour logs the error of getColor and finds nothing.
    bool checkIfThereIsAnyBallWithFreeMatching();

    // -----------------------------------------------------------------------------------
    // Destroy and blast areas (Zyfo_MatrixManager_Destroy.cpp).

    // The balls of the group, the diagonals (up-left, up-right), the row and the column,
    // each once and in order of first appearance, go through destroyVectorOfBalls.
    // Answers the balls taken out.
    Zyfo_BallList destroyBalls(const Zyfo_StructControlBalls& record);
    // Each ball without a check flag, in order: a locked ball is unlocked and stays, fruit
    // stays, any other ball is appended to out and taken out of the grid (free in the
    // pool again). Every ball treated is flagged.
    void destroyVectorOfBalls(const Zyfo_BallList& balls, Zyfo_BallList& out);
    // Takes a ball of the playing field out of the grid and flags it, whatever its kind.
    // Null and balls outside the field are left alone.
    void destroyUnicBall(const std::shared_ptr<Zyfo_Ball>& ball);
    // The bomb's area in ballsFree: the resting balls of the 3 by 3 block, fixed bricks
    // excepted, centre first, then above, below, left, right, above-left, above-right,
    // below-right, below-left.
    Zyfo_StructControlBalls getAllTouchingBalls(int row, int col) const;
    // The down ball's area: every ball from (row, col) down to the last field row, fixed
    // bricks excepted, moving or not.
    Zyfo_StructControlBalls getAllDownBalls(int row, int col) const;
    // The side ball's area: every ball of the field in the row, left to right, fixed
    // bricks excepted, moving or not. col is not read.
    Zyfo_StructControlBalls getSideBalls(int row, int col) const;
    // Appends to ballsFree every moving brick that touches (right, left, below, above) an
    // unlocked ball of the record. Bricks break only next to a ball of the match, never
    // in a chain. True when one was appended.
    bool addMovingBricksToDestroyFromVectorBalls(Zyfo_StructControlBalls& record);

    // -----------------------------------------------------------------------------------
    // Add-row, shifts, refills and column queries (Zyfo_MatrixManager_Shift.cpp).

    // Pushes a new plain ball of random colour in at the bottom of every column of the
    // field, left to right (the colour of colours[col - 1] where given). A column with
    // no free cell left, or met when the pool is empty, is skipped with a log.
    // cantMatch is not read.
    void addRowFromLastLine(int cantMatch, const Zyfo_BallList& colours = Zyfo_BallList());
    // Puts ball into (row, col) and pushes the balls above up by one: fixed bricks,
    // locked balls, moving bricks, brick and hole cells stay, the other balls pass over
    // them, and the push ends at the first empty cell. Every moved ball slides up into
    // its new cell. Refused with a log when no empty cell lies between row and the top
    // row of the field.
    void addOneBallAndShiftUp(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col);
    // The first column of the field without balls that has a column with balls to its
    // left; -1 when there is none.
    int getEmptyMiddleColumn(const Zyfo_MatrixGridPtr& matrix) const;
    // Moves, for c from fromCol down to 1, each ball of column c - 1 into an empty cell
    // (r, c), sliding over frames steps. The vacated cell gets the empty marker.
    void shiftBallsRight(const Zyfo_MatrixGridPtr& matrix, int fromCol, int frames);
    // The mirror image: c from fromCol up to maxx-2, balls of column c + 1 into (r, c).
    void shiftBallsLeft(const Zyfo_MatrixGridPtr& matrix, int fromCol, int frames);
    // addNewBallFromTopOnGridX for the column of every ball of balls, in list order.
    void addNewBallsFromTopOnGridXFromVectorOfBalls(const Zyfo_MatrixGridPtr& matrix, const Zyfo_BallList& balls,
                                                    int topRow, int startRow);
    // A new pool ball in the first empty cell of column col going up from startRow to
    // topRow; null when there is none, the pool is empty or the arguments leave the grid.
    std::shared_ptr<Zyfo_Ball> addNewBallFromTopOnGridX(const Zyfo_MatrixGridPtr& matrix, int col, int topRow,
                                                        int startRow);
    // maxx-2 new balls (not from the pool, in no cell) copied from the template for the
    // columns 1 to maxx-2 of row, each of random colour and on the frame loop.
    Zyfo_BallList getRowOfNewBalls(const std::shared_ptr<Zyfo_Ball>& templateBall, int row);
    // No cell of the column holds the brick marker or a fixed brick; moving bricks do
    // not count.
    bool isColumnFreeOfBricks(int col) const;
    // No cell of the column holds a ball of any kind.
    bool isColumnEmptyOfBalls(int col) const;
    // The fruit in every cell of the grid.
    int getCantFruitsInMatrix() const;

private:
    // One step of the add-row push on cell (row, col) with the incoming ball. first is
    // passed on and not read.
    void setBallAndShiftUp(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col, bool first);
    // Whether the push from (row, col) upwards ends on an empty cell of the field.
    bool canShiftUp(int row, int col) const;
    // Flags an unflagged, unlocked ball and appends its neighbouring moving bricks to
    // ballsFree, flagging them. True when one was appended.
    bool checkMovingBrickAroundOneBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_StructControlBalls& record);
    // A line finder: the first side through (dr1, dc1), the second through (dr2, dc2).
    void getMatchBallsLine(const Zyfo_MatrixGridPtr& matrix, int row, int col, int colour, int dr1, int dc1, int dr2,
                           int dc2, Zyfo_BallList& out);
    // The ball standing in cell (row, col) of the board's grid, or null.
    Zyfo_Ball* ballAt(int row, int col) const;

protected:
    // The marker that an emptied cell gets: the hole where the level's code is HOLE.
    Zyfo_MatrixCell vacatedCell(int row, int col) const;
    // Writes a cell inside the grid; false (nothing written) outside it.
    bool setCell(int row, int col, const Zyfo_MatrixCell& cell);
    // A free ball of random colour put in cell (row, col) of the field, its colour
    // drawn again while it makes a group of cantMatch or more. Null when the pool is
    // empty.
    std::shared_ptr<Zyfo_Ball> placeColourBall(int row, int col, int cantMatch);
    // Draws the colour of a placed ball again while its group reaches cantMatch. After a
    // bounded number of draws it takes the first colour that stays below, so a level with
    // too few colours cannot hang the fill.
    void rerollAgainstGroups(const std::shared_ptr<Zyfo_Ball>& ball, int row, int col, int cantMatch);
    // Size of the group through (row, col) of the given colour, flags cleared first.
    size_t groupSize(int row, int col, int colour);
    // A pool ball put in cell (row, col) and given a kind by transform.
    void placeTransformedBall(int row, int col, void (Zyfo_Ball::*transform)());

    Zyfo_MatrixGridPtr _matrix;
    int _maxx = 0;
    int _maxy = 0;
    Zyfo_BallList _ballsBuffer;
    int _cantBallsInBuffer = 0;
    std::shared_ptr<Zyfo_MatrixDataBrick> _slotBrick;
    std::shared_ptr<Zyfo_MatrixDataBloqued> _slotBloqued;
    std::shared_ptr<Zyfo_MatrixDataEmpty> _slotEmpty;
    std::shared_ptr<Zyfo_MatrixDataHole> _slotHole;
    Zyfo_BallList _ballsInMatrix;
    Zyfo_BallList _ballsToControl;
    int _typeControlNewBalls = 0;
    int _cantMatch = 3;
    int _cantMatchDiagonal = 4;
    std::shared_ptr<Zyfo_GameObject> _ballsContainer;

private:
    std::weak_ptr<Zyfo_ManagerGelatinas> _managerGelatinas;
    std::optional<Zyfo_MatrixCodes> _originalMatrix;
    bool _destroyed = false;
    // The work list of the fills' group tests.
    Zyfo_BallList _fillGroup;
};
