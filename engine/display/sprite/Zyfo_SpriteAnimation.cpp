/*
 * Renders a clip into a frame sequence at construction and answers frame lookups from it. After
 * destroy() the sequence is gone, so lookups give null and the count is 0; the name stays.
 */
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"

#include "engine/utils/Zyfo_SpriteTools.h"

Zyfo_SpriteAnimation::Zyfo_SpriteAnimation(const std::shared_ptr<rt::MovieClip>& clip, std::string name)
    : _secuence(Zyfo_SpriteTools::createSecuence(clip)), _name(std::move(name)) {}

Zyfo_StructSecuence::FramePtr Zyfo_SpriteAnimation::getFrame(int index) const {
    return _secuence ? _secuence->getFrame(index) : nullptr;
}

uint32_t Zyfo_SpriteAnimation::frameCount() const {
    return _secuence ? static_cast<uint32_t>(_secuence->frameSecuence().size()) : 0;
}

void Zyfo_SpriteAnimation::destroy() {
    if (!_secuence) return;
    _secuence->destroy();
    _secuence.reset();
}
