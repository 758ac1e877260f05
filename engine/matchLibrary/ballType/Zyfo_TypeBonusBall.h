// A colour ball that multiplies the points of the match it makes (4 or 6 in the game).
#pragma once
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

class Zyfo_TypeBonusBall : public Zyfo_TypeColorBall {
public:
    Zyfo_TypeBonusBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_AnimationNames animations, bool loop,
                       int cantColors, int bonus)
        : Zyfo_TypeColorBall(ball, std::move(animations), loop, cantColors), _bonusArg(bonus) {}

    void construct() override {
        Zyfo_TypeColorBall::construct();
        _bonus = _bonusArg;
    }
    std::shared_ptr<Zyfo_AbstractTypeBall> duplicate(const std::shared_ptr<Zyfo_Ball>& ball) override {
        return duplicateColorAs<Zyfo_TypeBonusBall>(ball, _bonus);
    }
    int getBonus() const { return _bonus; }

protected:
    int _bonus = 0;

private:
    int _bonusArg;
};
