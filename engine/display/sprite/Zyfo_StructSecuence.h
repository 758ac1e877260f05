// A 1-based sequence of rendered frames. One frame object may stand at several places.
#pragma once
#include <memory>
#include <vector>

#include "engine/display/sprite/Zyfo_FrameBitmapData.h"

class Zyfo_StructSecuence {
public:
    using FramePtr = std::shared_ptr<Zyfo_FrameBitmapData>;

    Zyfo_StructSecuence() = default;

    // Appends the frame; a null frame is refused with a log.
    void addFrame(const FramePtr& frame);
    // The frame at 1-based index, null outside 1..count.
    FramePtr getFrame(int index) const;
    // The list itself (empty after destroy()).
    const std::vector<FramePtr>& frameSecuence() const { return _frameSecuence; }
    // destroy() of every entry in order, then the list is emptied.
    void destroy();

private:
    std::vector<FramePtr> _frameSecuence;
};
