/*
 * Binds a list of animation names to one ball and shows the first of them. Construction ends in
 * the virtual refreshAnimation, so a subclass override runs before that subclass has finished its
 * own construct(). Failures are logged and leave the ball's picture alone.
 */
#include "engine/matchLibrary/ballType/Zyfo_AbstractTypeBall.h"

#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"
#include "engine/system/debug/console/Zyfo_Console.h"

Zyfo_AbstractTypeBall::Zyfo_AbstractTypeBall(const std::shared_ptr<Zyfo_Ball>& ball, Zyfo_AnimationNames animations,
                                             bool loop)
    : _animation(std::move(animations)), _loop(loop), _ball(ball) {}

void Zyfo_AbstractTypeBall::construct() {
    rt::Object::construct();
    refreshAnimation();
}

std::shared_ptr<Zyfo_AbstractTypeBall> Zyfo_AbstractTypeBall::duplicate(const std::shared_ptr<Zyfo_Ball>&) {
    return nullptr;
}

void Zyfo_AbstractTypeBall::destroy() {
    _animation.reset();
    _ball.reset();
}

void Zyfo_AbstractTypeBall::refreshAnimation() {
    static const std::string origin = "Zyfo_AbstractTypeBall::refreshAnimation";
    auto b = ball();
    // The reference is weak, so this is null after destroy() and also once the ball itself is
    // gone.
    if (!b) {
        logError(origin, "Ball reference is null");
        return;
    }
    if (!_animation || _animation->empty()) {
        logError(origin, "Invalid _animation:");
        return;
    }
    b->playAnimation(_animation->front(), _loop);
    b->gotoAndStop(0);
}

void Zyfo_AbstractTypeBall::logError(const std::string& origin, const std::string& message) {
    Zyfo_Console::getInstance()->addLog(origin, message, "Framework Error");
}
