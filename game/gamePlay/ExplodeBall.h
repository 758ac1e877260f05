// The game's explosion sprite: a still picture of the destroyed ball that shrinks, turns
// a full circle and fades out over six seconds of real time. The explosion pool makes
// its sprites by duplicate() of one template and takes a sprite back once hasFinished()
// answers true.
//
// Built with zyfo::make<ExplodeBall>(board, cellWidth, cellHeight, colours): the sprite
// registers the ball pictures of the animation package "packageBalls" and starts with an
// explosion kind over the plain-ball names, which shows nothing yet.
#pragma once
#include <memory>

#include "engine/matchLibrary/matrixData/Zyfo_ExplodeBall.h"

class ExplodeBall : public Zyfo_ExplodeBall {
public:
    // Length of the fade-out, in milliseconds.
    static constexpr int FADE_OUT_MS = 6000;

    using Zyfo_ExplodeBall::Zyfo_ExplodeBall;

    void construct() override;

    // A new sprite with this sprite's construction values; its kind is its own, not a
    // copy of this one's.
    std::shared_ptr<Zyfo_Ball> duplicate() override;
    // Starts the fade-out from full size and full opacity.
    void start() override;
    // True while no fade-out runs.
    bool hasFinished() override { return !_inAnimation; }
    // The first call stores the kind; every later one shows the first frame of the
    // destroyed ball's picture, chosen by the exact class of its kind.
    void setTypeBall(const std::shared_ptr<Zyfo_AbstractTypeBall>& kind, bool refresh = true) override;
    // Cancels a running fade-out, then releases the sprite.
    void destroy() override;

    bool inAnimation() const { return _inAnimation; }

private:
    // Registers the pictures and sets the first kind.
    void createTypeBall();
    void endAnimationExplode();

    bool _inAnimation = false;
};
