#pragma once
#include "platform/geom.h"

// Hears the latest pointer position, at most once per logic step.
class IMouseMove {
public:
    virtual ~IMouseMove() = default;
    virtual void mouseMove(rt::Point p) = 0;
};
