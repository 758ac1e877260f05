/*
 * Adds a colour to a ball kind and shows the name at that index. Random and chosen colours both
 * pass through setColor, which checks the range, stores the colour and refreshes the picture.
 */
#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"

#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "platform/runtime.h"

Zyfo_TypeColorBall::Zyfo_TypeColorBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_AnimationNames animations,
                                       bool loop, int cantColors)
    : Zyfo_AbstractTypeBall(ball, std::move(animations), loop), _cantColorsArg(cantColors) {}

void Zyfo_TypeColorBall::construct() {
    Zyfo_AbstractTypeBall::construct();
    // Must come before changeColor: while the count is still 0, setColor refuses every colour.
    _cantColors = _cantColorsArg;
    changeColor();
}

// The draw may give the colour the ball already has.
void Zyfo_TypeColorBall::changeColor() { setColor(Zyfo_NumberTools::toInt(rt::random() * _cantColors)); }

std::shared_ptr<Zyfo_AbstractTypeBall> Zyfo_TypeColorBall::duplicate(const std::shared_ptr<Zyfo_Ball>& ball) {
    return duplicateColorAs<Zyfo_TypeColorBall>(ball);
}

void Zyfo_TypeColorBall::setColor(int colour) {
    if (colour < 0 || colour >= _cantColors) {
        logError("Zyfo_TypeColorBall::setColor", "invalid _color:" + std::to_string(colour));
        return;
    }
    // The colour is stored before the name list is checked, so a colour within the count but past
    // the list is kept, and the refresh only logs.
    _color = colour;
    refreshAnimation();
}

void Zyfo_TypeColorBall::refreshAnimation() {
    static const std::string origin = "Zyfo_TypeColorBall::refreshAnimation";
    auto b = ball();
    if (!b) {
        logError(origin, "Ball reference is null");
        return;
    }
    if (!_animation || _color < 0 || _color >= static_cast<int>(_animation->size())) {
        logError(origin, "Invalid color animation, _color:" + std::to_string(_color));
        return;
    }
    b->playAnimation((*_animation)[static_cast<size_t>(_color)], _loop);
}
