// The piece of the board: an animated sprite that stands for one cell of the grid and
// carries a kind object that decides its picture and how the board treats it.
//
// Coordinates are those of the board's grid: the centre of cell (row, col) is
// (widthSlot * col + widthSlot / 2, heightSlot * row + heightSlot / 2), with real
// division. gridx is the column, gridy the row.
//
// Build balls with zyfo::make<Zyfo_Ball>(board, ...) after the board has its grid; a
// ball keeps that grid object for its life. A new ball is free (off the frame loop) and
// has no kind; its owner gives it one and a place. The board's pool makes every ball of
// a level once, by duplicate() of a template.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "engine/matchLibrary/Zyfo_SpecialBallsStringAnimations.h"
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_AbstractMatrixData.h"
#include "engine/matchLibrary/matrixData/Zyfo_BallDirections.h"
#include "engine/matchLibrary/matrixData/Zyfo_BallState.h"

class Zyfo_MatrixManager;

class Zyfo_Ball : public Zyfo_AbstractMatrixData {
public:
    Zyfo_Ball(const std::shared_ptr<Zyfo_MatrixManager>& matrixManager, int widthSlot, int heightSlot,
              int cantColors, int gridx = 1, int gridy = 1, double velx = 1, double vely = 1,
              Callback endCallback = nullptr);

    // The sprite's construction (which joins the frame loop), then the ball is made free,
    // which takes it off the loop again.
    void construct() override;

    // Visited mark of the board's searches.
    bool checkFlag = false;
    // The kind; read directly by the board and the game.
    std::shared_ptr<Zyfo_AbstractTypeBall> _typeBall;

    // Kind flags, set by setTypeBall from the kind's class.
    bool isSpecialColorBallDestroySameColor() const { return _isSpecialColorBallDestroySameColor; }
    bool isSpecialColorBallSide() const { return _isSpecialColorBallSide; }
    bool isFixedBrick() const { return _isFixedBrick; }
    void setIsFixedBrick(bool v) { _isFixedBrick = v; }
    bool isMovingBrick() const { return _isMovingBrick; }
    bool isLockedBall() const { return _isLockedBall; }
    bool isFruit() const { return _isFruit; }

    // Pool flag. A free ball is off the frame loop, a ball in use is on it: setting true
    // unsubscribes the ball, setting false subscribes it. A destroyed ball stays free.
    bool isFree() const { return _isFree; }
    virtual void setIsFree(bool v);

    // A counter free for the owner.
    int tempCont() const { return _tempCont; }
    void setTempCont(int v) { _tempCont = v; }
    // Setting the cell changes neither the grid nor the position on screen.
    int gridy() const { return _gridy; }
    void setGridy(int v) { _gridy = v; }
    int gridx() const { return _gridx; }
    void setGridx(int v) { _gridx = v; }
    double limitVely() const { return _limitVely; }
    void setLimitVely(double v) { _limitVely = v; }
    double limitVelx() const { return _limitVelx; }
    void setLimitVelx(double v) { _limitVelx = v; }
    // The current fall speed; the next fall start resets it to acelerationy.
    double vely() const { return _vely; }
    void setVely(double v) { _vely = v; }
    double velx() const { return _velx; }
    void setVelx(double v) { _velx = v; }
    // Start speed of every fall and the speed added per falling step.
    double acelerationy() const { return _acelerationy; }
    void setAcelerationy(double v) { _acelerationy = v; }
    double acelerationx() const { return _acelerationx; }
    void setAcelerationx(double v) { _acelerationx = v; }
    int cantColors() const { return _cantColors; }
    int framesToShift() const { return _framesToShift; }
    void setFramesToShift(int v) { _framesToShift = v; }
    int offsetYFromMovingBall() const { return _offsetYFromMovingBall; }
    void setOffsetYFromMovingBall(int v) { _offsetYFromMovingBall = v; }
    int direction() const { return _direction; }
    void setDirection(int v) { _direction = v; }

    // Colour index of a colour kind; -1 with a Framework Error otherwise.
    virtual int getColor();
    // A new free ball with this ball's board, slot sizes, colour count, cell, speeds
    // (which become the copy's accelerations) and end callback, carrying a copy of the
    // kind. The copy's kind flags stay false.
    virtual std::shared_ptr<Zyfo_Ball> duplicate();
    // Puts the ball at the centre of its cell.
    virtual void refreshCoordinatesFromGridXY();
    // The same, with offsetYFromMovingBall added to y.
    virtual void refreshCoordinatesFromOffsetYMovingBall();
    // Takes the cell from the position, truncating.
    virtual void refreshGridXYFromCoordinates();
    const std::shared_ptr<Zyfo_AbstractTypeBall>& getTypeBall() const { return _typeBall; }
    // Makes kind (bound to this ball already) the ball's kind, shows it once more when
    // refresh is true, and sets the kind flags. A colour kind brings its colour count.
    virtual void setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh = true);
    // A colour kind draws a new random colour; other kinds nothing.
    virtual void changeColor();
    // The kind is Zyfo_TypeColorBall or one of its subclasses.
    virtual bool isColorBall() const;
    // A plain colour ball of random colour.
    virtual void reset();
    // Hands the colour to a colour kind; other kinds nothing.
    virtual void setColor(int colour);

    // Movement. The owner calls loop() once per logic step; the direction chooses the
    // step and the answer is a Zyfo_BallState code.
    //
    // The Zyfo_BallState left by the last step.
    int getState() const { return _state; }
    // One movement step: idle fall check (NONE), fall (DOWN), travel (LEFT, RIGHT),
    // push-up (UP) or slide (SHIFT_RIGHT, SHIFT_LEFT); any other direction does nothing
    // and answers NO_MOVE.
    virtual int loop();
    // Drops the ball from the centre of its cell; false for a ball already falling.
    virtual bool startFall();
    // Starts the rise from the cell below into the ball's (new) cell over framesToShift
    // steps.
    virtual void animateShiftUp();
    // Starts a slide of one column over frames steps; the board moves the ball in the
    // grid and sets its gridx.
    virtual void shiftRight(int frames);
    virtual void loopShiftRight();
    virtual void shiftLeft(int frames);
    virtual void loopShiftLeft();
    // Moves the ball's own column by one when that cell holds the Empty marker; the grid
    // itself is not changed.
    virtual bool tryMoveLeft();
    virtual bool tryMoveRight();

    // The movement state of the last step, for the pool: direction NONE, state NO_MOVE
    // and the animation step counter at 0. The board calls it on every ball it hands out.
    virtual void resetMotion();

    // The ball on the frame loop's per-step list, or off it.
    virtual void suscribeUpdate();
    virtual void unsuscribeUpdate();
    // Leaves the frame loop, drops the animations, destroys the kind and forgets the
    // board and grid. Safe to call again. The owner takes the ball out of the grid first.
    void destroy() override;
    bool isDestroyed() const { return _destroyed; }

    // Kind changes. "Same colour" ones keep the colour of a colour ball.
    virtual void transformBallToSpecialColorBallSlide();
    virtual void transformBallToSpecialColorBallDestroySameColor();
    virtual void transformBallToMovingBrick();
    virtual void transformBallToFixedBrick();
    virtual void transformBallToLockedBall();
    virtual void unlockBall();
    // A colour ball of any colour kind becomes a plain colour ball of the same colour;
    // any other ball is left alone.
    virtual void transformToNormal();
    virtual void initializeToTypeColorBall();
    virtual void transformBallToFruit();

protected:
    // One travel step outside the grid; the Bloqued marker (or the edge of the grid)
    // under the leading edge turns the ball.
    virtual int loopMovingLeft();
    virtual int loopMovingRight();
    // The idle step: starts a fall when the cell below is free for this ball.
    virtual int loopNone();
    // Whether the first cell at or below (row, col) that is not a hole is empty.
    virtual bool isCellFreeAfterSlot(int row, int col);
    // One fall step.
    virtual int loopMovingDown();

    // The cell (row, col) of the ball's grid; null outside it.
    Zyfo_AbstractMatrixData* cellAt(int row, int col) const;
    std::shared_ptr<Zyfo_MatrixManager> matrixManager() const { return _matrixManager.lock(); }
    // duplicate() for a subclass T that takes the same construction arguments: a new
    // free T with this ball's construction values and a copy of the kind bound to it.
    template <class T>
    std::shared_ptr<T> duplicateAs() {
        auto copy = zyfo::make<T>(matrixManager(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy, _velx, _vely,
                                  _endAnimationCallback);
        if (_typeBall) copy->_typeBall = _typeBall->duplicate(copy);
        return copy;
    }

    int _gridx;
    int _gridy;
    int _widthSlot;
    int _heightSlot;
    int _cantColors;
    int _state = Zyfo_BallState::NO_MOVE;
    int _direction = Zyfo_BallDirections::NONE;
    double _velx;
    double _vely;
    double _limitVelx;
    double _limitVely;
    double _acelerationx;
    double _acelerationy;
    int _maxx = 0;
    int _maxy = 0;
    int _offsetYFromMovingBall = 0;
    int _framesToShift = 5;
    int _contFramesToShift = 0;
    // The board is known, not owned: the board owns its balls.
    std::weak_ptr<Zyfo_MatrixManager> _matrixManager;
    // The grid taken from the board at construction.
    Zyfo_MatrixGridPtr _matrix;
    bool _isFree = true;

private:
    // One push-up step.
    void loopMovingUp();
    // A travelling ball's y: its row's centre plus the offset, truncated.
    int getCoorYFromMovingBall() const;

    // Scratch values of one step.
    double _newX = 0;
    double _newY = 0;
    int _newGridx = 0;
    int _newGridy = 0;

    // Builds a kind K bound to this ball with names, loop flag and (for a colour kind)
    // the ball's colour count, and sets it.
    template <class K>
    void setNewKind(const Zyfo_AnimationNames& names, bool loop);
    // The same for a colour kind that keeps the ball's present colour.
    template <class K>
    void setNewKindSameColor(const Zyfo_AnimationNames& names, bool loop);

    bool _isMovingBrick = false;
    bool _isLockedBall = false;
    bool _isFruit = false;
    bool _isFixedBrick = false;
    bool _isSpecialColorBallSide = false;
    bool _isSpecialColorBallDestroySameColor = false;
    int _tempCont = 0;
    bool _destroyed = false;
};
