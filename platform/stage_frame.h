// The stage's picture, kept from one shown frame to the next and redrawn only where
// something that can change it changed: the painting steps of the frame are listed and
// compared with those of the last drawn frame, and the old and new pixels of every step
// that appeared, went, changed or moved in the stacking order are drawn again. Nothing
// changed: nothing is drawn. The picture is always exactly what a whole redraw gives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/render.h"

namespace rt {

class StageFrame {
public:
    enum class Drawn { NOTHING, PART, WHOLE };

    // Above this share of the frame, the changed area is drawn as a whole frame.
    static constexpr double kWholeShare = 0.6;
    // At most this many rectangles are drawn and handed on; more are merged.
    static constexpr size_t kMaxRects = 8;

    // Brings the picture up to date with the stage (drawn as the backends show it, on
    // opaque black). Answers what it drew; area() tells where.
    Drawn update(const Stage& stage);
    // The rectangles drawn by the last update: none, some, or the whole frame.
    const std::vector<PixelRect>& area() const { return area_; }
    Drawn lastDrawn() const { return lastDrawn_; }
    const std::shared_ptr<BitmapData>& picture() const { return picture_; }

    // The next update draws the whole frame (the picture or what shows it was lost).
    void invalidate() { valid_ = false; }
    // Every update draws the whole frame, changed or not: the reference for comparisons.
    void setFullFrames(bool on) { fullFrames_ = on; }
    bool fullFrames() const { return fullFrames_; }

    // Merges rectangles that overlap or nearly touch, then the pairs that grow least,
    // until at most maxRects remain.
    static void mergeRects(std::vector<PixelRect>& rects, size_t maxRects);

private:
    void changedArea();
    void holdWholeSteps();
    std::shared_ptr<BitmapData> picture_;
    std::vector<DrawOp> last_, next_;
    std::unordered_map<uint64_t, uint32_t> lastIndex_;
    std::vector<char> matched_;
    std::vector<PixelRect> area_;
    std::string scaleMode_, align_;
    Drawn lastDrawn_ = Drawn::NOTHING;
    bool valid_ = false;
    bool fullFrames_ = false;
};

}  // namespace rt
