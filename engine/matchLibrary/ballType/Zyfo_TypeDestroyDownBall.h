// The down ball: never matched; on landing it clears its column from its own cell down.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeDestroyDownBall : public Zyfo_AbstractTypeBall {
public:
    using Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateAs<Zyfo_TypeDestroyDownBall>(ball);
    }
};
