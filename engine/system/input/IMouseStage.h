#pragma once
#include "platform/geom.h"

// Hears every press and release that reaches the stage, at its stage position.
class IMouseStage {
public:
    virtual ~IMouseStage() = default;
    virtual void mouseDownStage(rt::Point p) = 0;
    virtual void mouseUpStage(rt::Point p) = 0;
};
