// The star ball: a colour ball whose match takes every colour ball of its colour.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

class Zyfo_TypeDestroySameColorBall : public Zyfo_TypeColorBall {
public:
    using Zyfo_TypeColorBall::Zyfo_TypeColorBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateColorAs<Zyfo_TypeDestroySameColorBall>(ball);
    }
};
