// One rendered picture and its registration point: where the source object's origin
// lies in the picture. Shown at (-point.x, -point.y), it keeps the source's origin.
//
// A frame may stand at several places of a sequence; it is one shared object, and its
// picture is released by the first destroy().
#pragma once
#include <memory>

#include "platform/display.h"

class Zyfo_FrameBitmapData {
public:
    Zyfo_FrameBitmapData(std::shared_ptr<rt::BitmapData> bitmap, rt::Point registration)
        : _bData(std::move(bitmap)), _point(registration) {}

    // Null after destroy().
    const std::shared_ptr<rt::BitmapData>& bData() const { return _bData; }
    rt::Point point() const { return _point; }

    // Releases the picture once; later calls find nothing to release.
    void destroy();

private:
    std::shared_ptr<rt::BitmapData> _bData;
    rt::Point _point;
};
