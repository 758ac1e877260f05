// A colour ball whose match starts the slow mode of the game manager.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

class Zyfo_TypeTimeBall : public Zyfo_TypeColorBall {
public:
    using Zyfo_TypeColorBall::Zyfo_TypeColorBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateColorAs<Zyfo_TypeTimeBall>(ball);
    }
};
