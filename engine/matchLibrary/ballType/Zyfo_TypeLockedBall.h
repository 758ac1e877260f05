// A locked colour ball: it never starts a fall by itself; destroying it unlocks it.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

class Zyfo_TypeLockedBall : public Zyfo_TypeColorBall {
public:
    using Zyfo_TypeColorBall::Zyfo_TypeColorBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateColorAs<Zyfo_TypeLockedBall>(ball);
    }
};
