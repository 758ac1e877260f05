/*
 * Turns a press on the clip into a drag that lasts until a release. _flagMouseDown spans the drag:
 * onMouseDown sets it and starts Zyfo_DragHelper, while onMouseUp or destroy clears it and stops
 * the helper. In between, moves are reported both from the clip's events and from Zyfo_InputMouse.
 */
#include "engine/display/ui/Zyfo_GenericDragButton.h"

#include "engine/display/ui/Zyfo_DragHelper.h"
#include "engine/system/input/Zyfo_InputMouse.h"

Zyfo_GenericDragButton::Zyfo_GenericDragButton(std::string id, std::shared_ptr<rt::MovieClip> source,
                                               rt::Rectangle bounds, Callback callback)
    : Zyfo_GenericButton(std::move(id), std::move(source), std::move(callback)), _bounds(bounds) {}

void Zyfo_GenericDragButton::construct() {
    Zyfo_GenericButton::construct();
    _flagMouseDown = false;
    _moveSubscribed = Zyfo_InputMouse::getInstance()->suscribeMove(sharedAs<IMouseMove>());
}

void Zyfo_GenericDragButton::onMouseDown() {
    showFrame(FRAME_MOUSE_DOWN);
    _flagMouseDown = true;
    if (_source) Zyfo_DragHelper::startDrag(_source, _bounds);
}

void Zyfo_GenericDragButton::onMouseUp() {
    showFrame(FRAME_MOUSE_NORMAL);
    // Cleared before the callback runs, so a destroy() called from there finds no drag to stop.
    _flagMouseDown = false;
    Zyfo_DragHelper::stopDrag(_source.get());
    callCallback(MOUSE_UP);
}

void Zyfo_GenericDragButton::mouseEvents(rt::Event& event) {
    if (_flagMouseDown && event.type() == rt::MouseEvent::MOUSE_MOVE) {
        if (_source && _source->mouseEnabled()) callCallback(MOUSE_DRAG);
        // During a drag a move never reaches the base, even when the clip's mouse input is off and
        // nothing is reported.
        return;
    }
    Zyfo_GenericButton::mouseEvents(event);
}

void Zyfo_GenericDragButton::mouseMove(rt::Point) {
    if (_flagMouseDown) callCallback(MOUSE_DRAG);
}

void Zyfo_GenericDragButton::mouseDownStage(rt::Point) {}

void Zyfo_GenericDragButton::mouseUpStage(rt::Point p) {
    // A release away from the clip ends the drag here.
    if (_flagMouseDown) {
        onMouseUp();
    } else {
        Zyfo_GenericButton::mouseUpStage(p);
    }
}

void Zyfo_GenericDragButton::destroy() {
    // Destroying in mid-drag stops the helper without reporting "mouseUp".
    if (_flagMouseDown) {
        _flagMouseDown = false;
        Zyfo_DragHelper::stopDrag(_source.get());
    }
    Zyfo_GenericButton::destroy();
    if (_moveSubscribed) {
        _moveSubscribed = false;
        Zyfo_InputMouse::getInstance()->unsuscribeMove(sharedAs<IMouseMove>());
    }
}
