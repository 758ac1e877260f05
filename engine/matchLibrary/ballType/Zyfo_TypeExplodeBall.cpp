/*
 * Picks the still picture of an explosion from the kind of the destroyed ball, by colour index or
 * by matching name.
 */
#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"

#include "engine/matchLibrary/ballType/Zyfo_TypeColorBall.h"
#include "engine/matchLibrary/matrixData/Zyfo_Ball.h"

void Zyfo_TypeExplodeBall::setTypeFromBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind) {
    if (!kind) return;
    auto b = ball();
    if (auto colour = std::dynamic_pointer_cast<Zyfo_TypeColorBall>(kind)) {
        const int c = colour->_color;
        // With five names, colours 0 to 4 are valid. Any other index is logged, and the previous
        // picture stays.
        if (!_animation || c < 0 || c >= static_cast<int>(_animation->size())) {
            logError("Zyfo_TypeExplodeBall::setTypeFromBall", "Invalid color animation, _color:" + std::to_string(c));
        } else if (b) {
            b->playAnimation((*_animation)[static_cast<size_t>(c)], _loop);
            b->gotoAndStop(0);
        }
        return;
    }
    const auto& theirs = kind->getAnimation();
    if (!b || !_animation || !theirs || theirs->empty()) return;
    // Only their first name is compared; without a match the picture is left as it was.
    for (const auto& name : *_animation) {
        if (name == theirs->front()) {
            b->playAnimation(name, _loop);
            b->gotoAndStop(0);
            return;
        }
    }
}
