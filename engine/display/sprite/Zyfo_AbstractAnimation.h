// The playing state of a sprite animation and the operations that need no frames.
// The frame operations here only report that a concrete class must provide them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/sprite/IAnimation.h"
#include "engine/display/sprite/Zyfo_AbstractSprite.h"

class Zyfo_SpriteAnimation;

class Zyfo_AbstractAnimation : public Zyfo_AbstractSprite, public IAnimation {
public:
    using Callback = std::function<void()>;

    explicit Zyfo_AbstractAnimation(Callback endAnimationCallback = nullptr);

    // The sprite's construction (which joins the frame loop), then create().
    void construct() override;

    virtual bool deleteAnimation(const std::string& name);
    virtual uint32_t getTotalFramesByAnimation(const std::string& name);
    virtual uint32_t getTotalFramesCurrentAnimation();
    virtual uint32_t getCurrentFrame();
    virtual std::string getCurrentAnimationName();
    virtual bool hasAnimation(const std::string& name);
    virtual bool playAnimation(const std::string& name, bool loop = true);
    void resume() override;
    void stop() override;
    bool gotoAndStop(uint32_t frame) override;
    bool gotoAndPlay(uint32_t frame) override;
    void playReverse() override;
    void playBackward();
    void playForward();
    bool isPlaying() const { return _isPlaying; }
    bool loopEnabled() const { return _loop; }
    void destroy() override;

protected:
    virtual void create();
    virtual void updateCurrentFrame();
    virtual uint32_t normalizeFrame(uint32_t frame);

    std::map<std::string, std::shared_ptr<Zyfo_SpriteAnimation>> _buffer;
    uint32_t _currentFrame = 0;
    bool _isPlaying = false;
    int _frameStep = 1;
    bool _loop = false;
    Callback _endAnimationCallback;
};
