// A game object with exactly one bitmap child that takes part in the frame loop from
// the moment it is built, and answers the pointer dispatcher's questions.
//
// Build it (and every subclass) with zyfo::make<T>(): construct() subscribes it to the
// frame loop, and the subscription stays until destroy().
#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/system/input/IMouseCapture.h"
#include "platform/display.h"

class Zyfo_AbstractSprite : public Zyfo_GameObject, public IMouseCapture {
public:
    Zyfo_AbstractSprite();

    void construct() override;

    // Axis-aligned bounds of container in stage coordinates.
    static rt::Rectangle getBoundsFromObject(const rt::DisplayObject* container);

    void destroy() override;

    std::shared_ptr<rt::DisplayObjectContainer> objectColliderMouse() override;
    // A null value is ignored.
    void setObjectColliderMouse(std::shared_ptr<rt::DisplayObjectContainer> c) override;
    bool useMouseWithBoundingBox() override { return _useMouseWithBoundingBox; }
    void setUseMouseWithBoundingBox(bool v) override { _useMouseWithBoundingBox = v; }

    void update() override;

    void mouseDown() override {}
    void mouseUp() override {}
    void mouseOver() override {}
    void mouseOut() override {}
    void mouseMove(rt::Point) override {}
    void mouseWheel() override {}

    rt::Rectangle getObjectBounds() override;

    void doubleClick() override {}
    void mouseDownStage(rt::Point) override {}
    void mouseUpStage(rt::Point) override {}

    // Straight ARGB of the current picture under a stage point; 0 outside it.
    uint32_t getPixel32(rt::Point stagePoint) override;

    void setAlphaOpacity(uint32_t a) override { _alphaOpacity = a; }
    uint32_t getAlphaOpacity() override { return _alphaOpacity; }

    void setUseMouse(bool v) override { _useMouse = v; }
    bool useMouse() override { return _useMouse; }

    // The one bitmap child (null after an animated sprite's destroy).
    const std::shared_ptr<rt::Bitmap>& bitmap() const { return _bitmap; }

protected:
    std::shared_ptr<rt::Bitmap> _bitmap;
    bool _useMouse = false;
    uint32_t _alphaOpacity = 255;
    bool _useMouseWithBoundingBox = true;

private:
    // The sprite itself is kept as a flag, not a pointer to itself.
    std::shared_ptr<rt::DisplayObjectContainer> _objectColliderMouse;
};
