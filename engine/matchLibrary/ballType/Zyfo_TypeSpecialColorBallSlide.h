// The slide ball: a colour ball with no further treatment.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

class Zyfo_TypeSpecialColorBallSlide : public Zyfo_TypeColorBall {
public:
    using Zyfo_TypeColorBall::Zyfo_TypeColorBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateColorAs<Zyfo_TypeSpecialColorBallSlide>(ball);
    }
};
