/*
 * Holds the playing state shared by sprite animations: the playing flag, the frame step and the
 * loop flag. construct() sets up the sprite and then resets that state through create().
 * Operations that depend on actual frames only trace a message and return a fixed value, so a
 * concrete class has to override them.
 */
#include "engine/display/sprite/Zyfo_AbstractAnimation.h"

#include "platform/runtime.h"

namespace {
// Traces and returns instead of throwing, so a caller of a missing operation carries on with the
// stub's return value.
void mustImplement(const char* operation) {
    rt::trace(std::string("Zyfo_AbstractAnimation::") + operation + " must be implemented in a concrete class");
}
}  // namespace

Zyfo_AbstractAnimation::Zyfo_AbstractAnimation(Callback endAnimationCallback)
    : _endAnimationCallback(std::move(endAnimationCallback)) {}

void Zyfo_AbstractAnimation::construct() {
    Zyfo_AbstractSprite::construct();
    create();
}

// Called from construct(), not the constructor, so a subclass's override is reached. It empties
// _buffer, so animations must be added after construction.
void Zyfo_AbstractAnimation::create() {
    _buffer.clear();
    _currentFrame = 0;
    _frameStep = 1;
    _loop = false;
}

bool Zyfo_AbstractAnimation::deleteAnimation(const std::string&) {
    mustImplement("deleteAnimation");
    return false;
}

uint32_t Zyfo_AbstractAnimation::getTotalFramesByAnimation(const std::string&) {
    mustImplement("getTotalFramesByAnimation");
    return 0;
}

uint32_t Zyfo_AbstractAnimation::getTotalFramesCurrentAnimation() {
    mustImplement("getTotalFramesCurrentAnimation");
    return 0;
}

uint32_t Zyfo_AbstractAnimation::getCurrentFrame() {
    mustImplement("getCurrentFrame");
    return 0;
}

std::string Zyfo_AbstractAnimation::getCurrentAnimationName() {
    mustImplement("getCurrentAnimationName");
    return "";
}

bool Zyfo_AbstractAnimation::hasAnimation(const std::string&) {
    mustImplement("hasAnimation");
    return false;
}

bool Zyfo_AbstractAnimation::playAnimation(const std::string&, bool) {
    mustImplement("playAnimation");
    return true;
}

// Only sets the flag; _currentFrame is untouched, so playing goes on from where it stopped.
void Zyfo_AbstractAnimation::resume() {
    if (!_isPlaying) _isPlaying = true;
}

void Zyfo_AbstractAnimation::stop() { _isPlaying = false; }

bool Zyfo_AbstractAnimation::gotoAndStop(uint32_t) {
    mustImplement("gotoAndStop");
    return false;
}

bool Zyfo_AbstractAnimation::gotoAndPlay(uint32_t) {
    mustImplement("gotoAndPlay");
    return false;
}

// Flips the current direction, so a second call restores it; playBackward and playForward set it
// outright.
void Zyfo_AbstractAnimation::playReverse() { _frameStep *= -1; }
void Zyfo_AbstractAnimation::playBackward() { _frameStep = -1; }
void Zyfo_AbstractAnimation::playForward() { _frameStep = 1; }

void Zyfo_AbstractAnimation::updateCurrentFrame() { mustImplement("updateCurrentFrame"); }

uint32_t Zyfo_AbstractAnimation::normalizeFrame(uint32_t) {
    mustImplement("normalizeFrame");
    return 0;
}

void Zyfo_AbstractAnimation::destroy() {
    Zyfo_AbstractSprite::destroy();
    // Drops this object's copy of the callback, and with it whatever the callback captured.
    _endAnimationCallback = nullptr;
}
