// A button that the pointer drags inside a rectangle (in its parent's coordinates), from
// a press on its clip to the next release anywhere. While dragged it reports "onDrag" for
// each pointer move on its clip and for each logic step in which the pointer moved; the
// end of the drag reports "mouseUp".
#pragma once
#include "engine/display/ui/Zyfo_GenericButton.h"
#include "engine/system/input/IMouseMove.h"
#include "platform/geom.h"

class Zyfo_GenericDragButton : public Zyfo_GenericButton, public IMouseMove {
public:
    static inline const std::string MOUSE_DRAG = "onDrag";

    Zyfo_GenericDragButton(std::string id, std::shared_ptr<rt::MovieClip> source, rt::Rectangle bounds,
                           Callback callback = nullptr);
    void construct() override;

    void mouseMove(rt::Point p) override;
    void mouseDownStage(rt::Point p) override;
    void mouseUpStage(rt::Point p) override;

    const rt::Rectangle& bounds() const { return _bounds; }
    // Takes effect at the next press.
    void setBounds(const rt::Rectangle& r) { _bounds = r; }

    void destroy() override;

protected:
    void onMouseDown() override;
    void onMouseUp() override;
    void mouseEvents(rt::Event& event) override;

    rt::Rectangle _bounds;
    bool _flagMouseDown = false;

private:
    bool _moveSubscribed = false;
};
