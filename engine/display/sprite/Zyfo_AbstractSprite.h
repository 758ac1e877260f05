// A game object with exactly one bitmap child that takes part in the frame loop from
// the moment it is built, and answers the pointer dispatcher's questions.
//
// Build it (and every subclass) with zyfo::make<T>(): construct() subscribes it to the
// frame loop, and the subscription stays until destroy().
#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "platform/display.h"

class Zyfo_AbstractSprite : public Zyfo_GameObject {
public:
    Zyfo_AbstractSprite();

    void construct() override;

    // Axis-aligned bounds of container in stage coordinates.
    static rt::Rectangle getBoundsFromObject(const rt::DisplayObject* container);

    void destroy() override;

    std::shared_ptr<rt::DisplayObjectContainer> objectColliderMouse();
    // A null value is ignored.
    void setObjectColliderMouse(const std::shared_ptr<rt::DisplayObjectContainer>& c);
    bool useMouseWithBoundingBox() const { return _useMouseWithBoundingBox; }
    void setUseMouseWithBoundingBox(bool v) { _useMouseWithBoundingBox = v; }

    void update() override;

    virtual void mouseDown() {}
    virtual void mouseUp() {}
    virtual void mouseOver() {}
    virtual void mouseOut() {}
    virtual void mouseMove(rt::Point) {}
    virtual void mouseWheel() {}

    rt::Rectangle getObjectBounds() const;

    virtual void doubleClick() {}
    virtual void mouseDownStage(rt::Point) {}
    virtual void mouseUpStage(rt::Point) {}

    // Straight ARGB of the current picture under a stage point; 0 outside it.
    uint32_t getPixel32(rt::Point stagePoint) const;

    void setAlphaOpacity(uint32_t a) { _alphaOpacity = a; }
    uint32_t getAlphaOpacity() const { return _alphaOpacity; }

    void setUseMouse(bool v) { _useMouse = v; }
    bool useMouse() const { return _useMouse; }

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
