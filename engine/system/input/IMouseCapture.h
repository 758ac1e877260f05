#pragma once
#include <cstdint>
#include <memory>

#include "engine/system/input/IMouseMove.h"
#include "engine/system/input/IMouseStage.h"
#include "platform/display.h"
#include "platform/geom.h"

// An object that the pointer dispatcher hit-tests under the pointer: the one hit holds the
// hover focus and gets the press, release, double-click and wheel calls.
class IMouseCapture : public IMouseMove, public IMouseStage {
public:
    virtual void mouseDown() = 0;
    virtual void mouseUp() = 0;
    virtual void mouseOver() = 0;
    virtual void mouseOut() = 0;
    virtual void mouseWheel() = 0;
    virtual void doubleClick() = 0;
    // Colour of the object's image at stage point p, alpha in the top byte.
    virtual uint32_t getPixel32(rt::Point p) = 0;
    // The object's bounds in stage coordinates.
    virtual rt::Rectangle getObjectBounds() = 0;
    // Alpha threshold of the pixel test, 0 to 255.
    virtual void setAlphaOpacity(uint32_t a) = 0;
    virtual uint32_t getAlphaOpacity() = 0;
    // The object takes part in the capture list.
    virtual void setUseMouse(bool v) = 0;
    virtual bool useMouse() = 0;
    // A hit is decided by the bounding box alone.
    virtual void setUseMouseWithBoundingBox(bool v) = 0;
    virtual bool useMouseWithBoundingBox() = 0;
    // The container whose bounds are tested.
    virtual std::shared_ptr<rt::DisplayObjectContainer> objectColliderMouse() = 0;
    virtual void setObjectColliderMouse(std::shared_ptr<rt::DisplayObjectContainer> c) = 0;
};
