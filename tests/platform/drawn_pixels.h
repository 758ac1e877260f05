// What one object adds to the rendered stage: the stage drawn with and without it, and
// the pixels that differ. Tests of pictures use it to see that something is drawn, and
// drawn where it belongs, without comparing whole pictures.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/render.h"

namespace testutil {

struct DrawnPixels {
    int changed = 0;       // pixels that differ
    rt::Rectangle box;     // their bounding box on the stage (empty when none)
    std::vector<bool> at;  // whether the pixel at each point asked for differs
};

inline DrawnPixels drawnBy(const rt::HeadlessBackend& backend, rt::DisplayObject& obj,
                           const std::vector<rt::Point>& points = {}) {
    const auto with = backend.snapshot();
    const bool wasVisible = obj.visible();
    obj.setVisible(false);
    const auto without = backend.snapshot();
    obj.setVisible(wasVisible);
    DrawnPixels d;
    int left = with->width(), top = with->height(), right = -1, bottom = -1;
    for (int y = 0; y < with->height(); ++y)
        for (int x = 0; x < with->width(); ++x)
            if (with->getPixel32(x, y) != without->getPixel32(x, y)) {
                ++d.changed;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (d.changed) d.box = {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
    for (const auto& p : points) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        d.at.push_back(with->getPixel32(x, y) != without->getPixel32(x, y));
    }
    return d;
}

// inner lies in outer, give or take a pixel.
inline bool within(const rt::Rectangle& inner, const rt::Rectangle& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
}

}  // namespace testutil
