// A sprite that shows pre-rendered animations, one frame per logic step. Animations are
// kept under local names, usually as shared references to the animation library's.
//
// Build with zyfo::make<Zyfo_AnimatedSprite>(callback) (or a subclass): the sprite joins
// the frame loop in its construction.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/sprite/Zyfo_AbstractAnimation.h"

class Zyfo_SpriteAnimation;

class Zyfo_AnimatedSprite : public Zyfo_AbstractAnimation {
public:
    explicit Zyfo_AnimatedSprite(Callback endAnimationCallback = nullptr);

    const std::shared_ptr<Zyfo_SpriteAnimation>& currentAnimation() const { return _currentAnimation; }

    bool addAnimation(const std::string& name, const std::shared_ptr<Zyfo_SpriteAnimation>& animation);
    bool addAnimationFromLibrary(const std::string& name, const std::string& packageKey,
                                 const std::string& animationKey);
    bool replaceAnimation(const std::string& name, const std::shared_ptr<Zyfo_SpriteAnimation>& animation);
    bool replaceAnimationFromLibrary(const std::string& name, const std::string& packageKey,
                                     const std::string& animationKey);
    // Pixel test of the two current frames; false when either sprite has no animation.
    bool checkCollision(const std::shared_ptr<Zyfo_AnimatedSprite>& other);

    bool deleteAnimation(const std::string& name) override;
    uint32_t getTotalFramesCurrentAnimation() override;
    uint32_t getTotalFramesByAnimation(const std::string& name) override;
    uint32_t getCurrentFrame() override;
    std::string getCurrentAnimationName() override;
    bool hasAnimation(const std::string& name) override;
    bool playAnimation(const std::string& name, bool loop = true) override;
    bool gotoAndStop(uint32_t frame) override;
    bool gotoAndPlay(uint32_t frame) override;
    // Does nothing without a current animation.
    void resume() override;
    void destroy() override;
    void update() override;

    void mouseDown() override {}
    void mouseUp() override {}
    void mouseOver() override {}
    void mouseOut() override {}
    void mouseMove(rt::Point) override {}
    void mouseWheel() override {}
    void doubleClick() override {}
    void mouseDownStage(rt::Point) override {}
    void mouseUpStage(rt::Point) override {}

protected:
    void updateCurrentFrame() override;
    uint32_t normalizeFrame(uint32_t frame) override;

private:
    void updateBitmapFrame(uint32_t frame);

    std::shared_ptr<Zyfo_SpriteAnimation> _currentAnimation;
    bool _destroyed = false;
};
