/*
 * Plays named animations by putting one frame after another into the sprite's bitmap. Animations
 * are stored in _buffer, playAnimation picks one as _currentAnimation, and each update() shows
 * _currentFrame and then moves it on in the direction of _frameStep. Frames count from 1 to the
 * animation's frame count; a finished run without looping parks _currentFrame just outside that
 * range, and normalizeFrame brings it back before it is shown. After destroy(), update() does
 * nothing.
 */
#include "engine/display/sprite/Zyfo_AnimatedSprite.h"

#include <algorithm>
#include <vector>

#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/runtime.h"

namespace {
void fail(const char* operation, const char* message) {
    Zyfo_Console::getInstance()->addLog(std::string("Zyfo_AnimatedSprite::") + operation, message,
                                        Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
}
bool valid(const std::string& s) { return Zyfo_StringTools::validateString(s); }
}  // namespace

Zyfo_AnimatedSprite::Zyfo_AnimatedSprite(Callback endAnimationCallback)
    : Zyfo_AbstractAnimation(std::move(endAnimationCallback)) {}

bool Zyfo_AnimatedSprite::addAnimation(const std::string& name, const std::shared_ptr<Zyfo_SpriteAnimation>& animation) {
    // A name already in use is refused, not overwritten; replaceAnimation is the counterpart that
    // demands an existing name.
    if (!valid(name) || !animation || _buffer.count(name)) {
        fail("addAnimation", "The animation already exists");
        return false;
    }
    _buffer[name] = animation;
    return true;
}

bool Zyfo_AnimatedSprite::addAnimationFromLibrary(const std::string& name, const std::string& packageKey,
                                                  const std::string& animationKey) {
    if (!valid(name) || !valid(packageKey) || !valid(animationKey) || _buffer.count(name)) {
        fail("addAnimationFromLibrary", "One of the parameters is null");
        return false;
    }
    auto animation = Zyfo_AnimationLibrary::getInstance()->getAnimation(packageKey, animationKey);
    if (!animation) {
        fail("addAnimationFromLibrary", "Doesn't exists the animation key in the library");
        return false;
    }
    // Stores the library's own pointer, so sprites using the same keys share one animation object
    // while each keeps its own playing position.
    _buffer[name] = animation;
    return true;
}

bool Zyfo_AnimatedSprite::replaceAnimation(const std::string& name,
                                           const std::shared_ptr<Zyfo_SpriteAnimation>& animation) {
    if (!valid(name) || !animation || !_buffer.count(name)) return false;
    // _currentAnimation isn't touched: if the old animation is playing, it goes on until
    // playAnimation is called again.
    _buffer[name] = animation;
    return true;
}

bool Zyfo_AnimatedSprite::replaceAnimationFromLibrary(const std::string& name, const std::string& packageKey,
                                                      const std::string& animationKey) {
    if (!valid(name) || !valid(packageKey) || !valid(animationKey) || !_buffer.count(name)) {
        fail("replaceAnimationFromLibrary", "One of the parameters is null");
        return false;
    }
    auto animation = Zyfo_AnimationLibrary::getInstance()->getAnimation(packageKey, animationKey);
    if (!animation) {
        fail("replaceAnimationFromLibrary", "Doesn't exists the animation key in the library");
        return false;
    }
    return replaceAnimation(name, animation);
}

bool Zyfo_AnimatedSprite::checkCollision(const std::shared_ptr<Zyfo_AnimatedSprite>& other) {
    if (!other || !_currentAnimation || !other->_currentAnimation) return false;
    const rt::DisplayObject* space = Zyfo_Stage::stage().get();
    if (!space) space = rt::Runtime::instance().stage().get();
    rt::Rectangle a = getBounds(space), b = other->getBounds(space);
    // Cheap rejection before the pixel test. The comparisons are strict, so boxes that merely
    // touch still go on to it.
    if (a.right() < b.x || b.right() < a.x || a.bottom() < b.y || b.bottom() < a.y) return false;

    auto frameOf = [](const Zyfo_AnimatedSprite& s) {
        uint32_t n = s._currentAnimation->frameCount();
        // _currentFrame can be 0 or one past the end after a run finishes: 6 of 5 becomes 5. The
        // inner max keeps the upper limit at 1 or more, since std::clamp requires low not to
        // exceed high.
        uint32_t f = std::clamp<uint32_t>(s._currentFrame, 1, std::max<uint32_t>(n, 1));
        return s._currentAnimation->getFrame(static_cast<int>(f));
    };
    auto fa = frameOf(*this), fb = frameOf(*other);
    if (!fa || !fb || !fa->bData() || !fb->bData()) return false;
    return fa->bData()->hitTest({a.x, a.y}, 1, *fb->bData(), {b.x, b.y}, 1);
}

bool Zyfo_AnimatedSprite::deleteAnimation(const std::string& name) {
    if (!valid(name) || !_buffer.count(name)) {
        fail("deleteAnimation", "The animation doesn't exists or is null");
        return false;
    }
    if (_currentAnimation && _currentAnimation->name() == name) {
        fail("deleteAnimation", "The animation is playing");
        return false;
    }
    // Drops only this sprite's reference; the library or another sprite may still hold the
    // animation.
    _buffer.erase(name);
    return true;
}

uint32_t Zyfo_AnimatedSprite::getTotalFramesCurrentAnimation() {
    if (!_currentAnimation) {
        fail("getTotalFramesCurrentAnimation", "There isn't a current animation playing");
        return 0;
    }
    return _currentAnimation->frameCount();
}

uint32_t Zyfo_AnimatedSprite::getTotalFramesByAnimation(const std::string& name) {
    auto it = valid(name) ? _buffer.find(name) : _buffer.end();
    if (it == _buffer.end()) {
        fail("getTotalFramesByAnimation", "The animation doesn't exists or is null");
        return 0;
    }
    return it->second->frameCount();
}

// After an update during play this is the frame to be shown next, not the one on screen. After a
// finished run it can be 0 or the frame count plus one.
uint32_t Zyfo_AnimatedSprite::getCurrentFrame() { return _currentFrame; }

std::string Zyfo_AnimatedSprite::getCurrentAnimationName() {
    if (!_currentAnimation) {
        fail("getCurrentAnimationName", "There isn't a current animation playing");
        return "";
    }
    // This is the animation object's own name, which need not be the key it has in _buffer.
    return _currentAnimation->name();
}

bool Zyfo_AnimatedSprite::hasAnimation(const std::string& name) { return _buffer.count(name) > 0; }

bool Zyfo_AnimatedSprite::playAnimation(const std::string& name, bool loop) {
    if (!valid(name)) {
        fail("playAnimation", "The parameter is null or empty");
        return false;
    }
    auto it = _buffer.find(name);
    if (it == _buffer.end()) {
        fail("playAnimation", "The animation doesn't exists");
        return false;
    }
    // Restarts from frame 1 even if the same animation is already playing. _frameStep is kept, so
    // after playBackward a looping animation of 4 frames shows 1, then 4, then 3.
    _loop = loop;
    _isPlaying = true;
    _currentAnimation = it->second;
    _currentFrame = 1;
    // Draws at once, so the new picture doesn't wait for the next update.
    updateBitmapFrame(1);
    return true;
}

bool Zyfo_AnimatedSprite::gotoAndStop(uint32_t frame) {
    if (!_currentAnimation) {
        fail("gotoAndStop", "The current animation is null");
        return false;
    }
    // updateBitmapFrame also stores the frame in _currentFrame, so a later resume() continues from
    // here.
    updateBitmapFrame(normalizeFrame(frame));
    _isPlaying = false;
    return true;
}

bool Zyfo_AnimatedSprite::gotoAndPlay(uint32_t frame) {
    if (!_currentAnimation) {
        fail("gotoAndPlay", "The current animation is null");
        return false;
    }
    updateBitmapFrame(normalizeFrame(frame));
    _isPlaying = true;
    return true;
}

void Zyfo_AnimatedSprite::resume() {
    if (!_currentAnimation) return;
    Zyfo_AbstractAnimation::resume();
}

void Zyfo_AnimatedSprite::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    Zyfo_AbstractAnimation::destroy();
    stop();
    // Cleared before the deletions below, since deleteAnimation can refuse an animation that is
    // current.
    _currentAnimation.reset();
    std::vector<std::string> names;
    // The names are copied first because deleteAnimation erases from _buffer, which would
    // invalidate the iterator of a loop over it.
    for (auto& [name, anim] : _buffer) names.push_back(name);
    for (auto& name : names) deleteAnimation(name);
    _buffer.clear();
    if (_bitmap) {
        if (_bitmap->parent() == this) removeChild(_bitmap.get());
        _bitmap.reset();
    }
}

void Zyfo_AnimatedSprite::update() {
    if (_destroyed) return;
    // Runs before the playing check, so a stopped sprite still gets its game object's update.
    Zyfo_GameObject::update();
    if (!_isPlaying || !_currentAnimation) return;
    updateBitmapFrame(normalizeFrame(_currentFrame));
    updateCurrentFrame();
    if (!_endAnimationCallback || !_currentAnimation) return;
    uint32_t n = _currentAnimation->frameCount();
    // Tested after the step: with 3 frames going forward, it passes in the update that has just
    // shown frame 2 and moved on to 3.
    if ((_frameStep > 0 && _currentFrame == n) || (_frameStep < 0 && _currentFrame == 1)) {
        auto callback = _endAnimationCallback;  // the callback may drop or replace it
        callback();
    }
}

// Only the sign of _frameStep counts; the frame moves by one. With 4 frames, going forward from 4
// leads to 1 when looping, otherwise to 5 with playing stopped. Going backward from 1 leads to 4
// or to 0. Those outside values also keep the end test in update() from passing a second time when
// the run stops.
void Zyfo_AnimatedSprite::updateCurrentFrame() {
    uint32_t n = _currentAnimation ? _currentAnimation->frameCount() : 0;
    if (_frameStep > 0) {
        if (_currentFrame >= n) {
            if (!_loop) {
                _isPlaying = false;
                _currentFrame = n + 1;
            } else {
                _currentFrame = 1;
            }
        } else {
            ++_currentFrame;
        }
    } else {
        if (_currentFrame <= 1) {
            if (!_loop) {
                _isPlaying = false;
                _currentFrame = 0;
            } else {
                _currentFrame = n;
            }
        } else {
            --_currentFrame;
        }
    }
}

// Limits a frame to the valid range: with 4 frames, 0 becomes 1 and 5 becomes 4. An animation
// without frames yields 0, because the upper limit is tested first.
uint32_t Zyfo_AnimatedSprite::normalizeFrame(uint32_t frame) {
    if (!_currentAnimation) return 1;
    uint32_t n = _currentAnimation->frameCount();
    if (frame >= n) return n;
    if (frame == 0) return 1;
    return frame;
}

void Zyfo_AnimatedSprite::updateBitmapFrame(uint32_t frame) {
    // Stored before the bitmap check, so the position stays right even with nothing to draw on.
    _currentFrame = frame;
    if (!_bitmap) return;
    auto f = _currentAnimation ? _currentAnimation->getFrame(static_cast<int>(frame)) : nullptr;
    if (!f || !f->bData()) {
        // Clears the picture so that the previous frame doesn't linger.
        _bitmap->setBitmapData(nullptr);
        return;
    }
    _bitmap->setBitmapData(f->bData());
    rt::Point reg = f->point();
    // Shifts the bitmap so the frame's registration point lies on the sprite's origin: a point of
    // (16, 30) puts the bitmap at (-16, -30). Frames of different sizes thus stay aligned.
    _bitmap->setX(-reg.x);
    _bitmap->setY(-reg.y);
}
