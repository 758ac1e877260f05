// Fruit: falls like a ball, never matched, caught in the bottom row.
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

class Zyfo_TypeFruit : public Zyfo_AbstractTypeBall {
public:
    using Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall;

    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateAs<Zyfo_TypeFruit>(ball);
    }
};
