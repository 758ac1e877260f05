// The bomb: never matched; on landing it clears the 3 by 3 block around it.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeBombBall : public Zyfo_AbstractTypeBall {
public:
    using Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateAs<Zyfo_TypeBombBall>(ball);
    }
};
