/*
 * Copies explosion sprites and keeps their first kind, turning later kinds into a choice of
 * picture.
 */
#include "engine/matchLibrary/matrixData/Zyfo_ExplodeBall.h"

#include "engine/matchLibrary/ballType/Zyfo_TypeExplodeBall.h"

std::shared_ptr<Zyfo_Ball> Zyfo_ExplodeBall::duplicate() {
    auto copy = zyfo::make<Zyfo_ExplodeBall>(matrixManager(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy,
                                             _velx, _vely, _endAnimationCallback);
    // The copy has no kind yet, so this call installs one and sets the kind flags.
    if (_typeBall) copy->setTypeBall(_typeBall->duplicate(copy), false);
    return copy;
}

void Zyfo_ExplodeBall::setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh) {
    if (!_typeBall) {
        Zyfo_Ball::setTypeBall(kind, refresh);
        return;
    }
    // An own kind of another class ignores the request.
    if (auto own = std::dynamic_pointer_cast<Zyfo_TypeExplodeBall>(_typeBall)) own->setTypeFromBall(kind);
}
