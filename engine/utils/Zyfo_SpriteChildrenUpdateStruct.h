// Keeps one nested timeline clip in step with the outer frame during a pre-render.
#pragma once
#include <memory>

#include "engine/core/ICommonBehaviour.h"
#include "platform/display.h"

class Zyfo_SpriteChildrenUpdateStruct : public ICommonBehaviour {
public:
    // Puts clip at its first frame.
    Zyfo_SpriteChildrenUpdateStruct(const std::shared_ptr<rt::MovieClip>& clip, int startFrame);

    int startFrame() const { return _startFrame; }
    const std::shared_ptr<rt::MovieClip>& source() const { return _source; }
    int currentFrame() const;

    // Puts the clip back at its first frame and forgets it.
    void destroy() override;
    // Frame ((outerFrame - startFrame) mod totalFrames) + 1 of the clip.
    void gotoAndStop(int outerFrame);
    void update() override {}

private:
    std::shared_ptr<rt::MovieClip> _source;
    int _totalFrames;
    int _startFrame;
};
