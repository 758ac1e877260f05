/*
 * Shows explosions from a fixed set of sprites, so none are created during play. construct fills
 * the pool and joins the frame loop, addBall takes free sprites and starts them, and update
 * returns finished ones for reuse. After destroy both do nothing.
 */
#include "engine/gameplay/Zyfo_ManagerExplodeBalls.h"

#include "engine/core/Zyfo_AbstractGameLoop.h"

// A negative count is taken as 0, which gives an empty pool.
Zyfo_ManagerExplodeBalls::Zyfo_ManagerExplodeBalls(int count, std::shared_ptr<Zyfo_ExplodeBall> templateBall,
                                                   std::shared_ptr<rt::DisplayObjectContainer> container)
    : _lengthBuffer(count > 0 ? count : 0), _template(std::move(templateBall)), _container(std::move(container)) {}

void Zyfo_ManagerExplodeBalls::construct() {
    if (_template)
        for (int i = 0; i < _lengthBuffer; ++i)
            if (auto copy = std::dynamic_pointer_cast<Zyfo_ExplodeBall>(_template->duplicate()))
                _arrayExplodeBalls.push_back(copy);
    // The pool keeps copies only.
    _template.reset();
    // Done here and not in the constructor, because an object has no shared owner yet while it is
    // being constructed.
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
}

std::shared_ptr<Zyfo_ExplodeBall> Zyfo_ManagerExplodeBalls::getFreeBall() {
    for (const auto& sprite : _arrayExplodeBalls)
        if (sprite->isFree()) {
            // Marked busy at once, so the next search in the same addBall skips it.
            sprite->setIsFree(false);
            return sprite;
        }
    return nullptr;
}

void Zyfo_ManagerExplodeBalls::addBall(const Zyfo_BallList& balls) {
    if (_destroyed) return;
    for (const auto& ball : balls) {
        if (!ball) continue;
        auto sprite = getFreeBall();
        // With 3 free sprites and 5 balls, the last 2 balls get no explosion.
        if (!sprite) return;
        sprite->setX(ball->x());
        sprite->setY(ball->y());
        sprite->setTypeBall(ball->getTypeBall());
        sprite->start();
        if (_container) _container->addChild(sprite);
    }
}

void Zyfo_ManagerExplodeBalls::update() {
    if (_destroyed) return;
    for (const auto& sprite : _arrayExplodeBalls) {
        if (sprite->isFree() || !sprite->hasFinished()) continue;
        // The parent test leaves alone a sprite that has already been moved elsewhere.
        if (_container && sprite->parent() == _container.get()) _container->removeChild(sprite.get());
        sprite->setIsFree(true);
    }
}

void Zyfo_ManagerExplodeBalls::destroy() {
    if (_destroyed) return;
    // Set first, so a call that comes back in during the teardown returns at once.
    _destroyed = true;
    for (const auto& sprite : _arrayExplodeBalls) {
        if (!sprite->isFree() && _container && sprite->parent() == _container.get())
            _container->removeChild(sprite.get());
        sprite->destroy();
    }
    _arrayExplodeBalls.clear();
    if (auto self = sharedAs<ICommonBehaviour>()) Zyfo_AbstractGameLoop::unsuscribeElement(self);
}
