// Drags one display object at a time with the pointer: from startDrag on, each pointer
// move on the runtime's stage puts the object where the pointer is, at the offset at
// which it was taken, in its parent's coordinates, held inside optional bounds. The
// position is set before the move reaches any listener on the display list.
#pragma once
#include <memory>
#include <optional>

#include "platform/display.h"

class Zyfo_DragHelper {
public:
    Zyfo_DragHelper() = delete;

    // Starts dragging obj, ending any other drag. Bounds are in the parent's coordinates;
    // the object's position stays within [x, x + width] by [y, y + height].
    static void startDrag(const rt::DisplayObjectPtr& obj, std::optional<rt::Rectangle> bounds = std::nullopt);
    // Ends the drag of obj; nothing when obj is not the object being dragged.
    static void stopDrag(const rt::DisplayObject* obj);
    static bool isDragging(const rt::DisplayObject* obj);
};
