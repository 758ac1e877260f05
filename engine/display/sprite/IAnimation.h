// The basic playing operations of an animation.
#pragma once
#include <cstdint>

class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void playReverse() = 0;
    virtual bool gotoAndStop(uint32_t frame) = 0;
    virtual bool gotoAndPlay(uint32_t frame) = 0;
};
