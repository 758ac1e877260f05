// A fixed brick: never falls, never matched, left out of every blast area.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeFixedBrick : public Zyfo_AbstractTypeBall {
public:
    using Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateAs<Zyfo_TypeFixedBrick>(ball);
    }
};
