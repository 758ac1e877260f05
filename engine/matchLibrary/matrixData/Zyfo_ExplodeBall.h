// The base of the explosion sprites: a ball that shows where a ball was destroyed. Its
// first kind, a Zyfo_TypeExplodeBall, stays; every later kind it is given only chooses
// the picture (setTypeFromBall).
#pragma once
#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"

class Zyfo_ExplodeBall : public Zyfo_Ball {
public:
    using Zyfo_Ball::Zyfo_Ball;

    // Run when the sprite is put on show; empty here.
    virtual void start() {}
    // Whether the explosion has ended and the sprite may go back to its pool.
    virtual bool hasFinished() { return true; }
    // A free copy with this sprite's construction values, carrying a copy of its kind.
    std::shared_ptr<Zyfo_Ball> duplicate() override;
    void setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh = true) override;
};
