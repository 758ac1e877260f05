/*
 * Adds a checked state to the button by overriding its pointer hooks, each of which picks a frame
 * from _check. The base class still does the listening and calls the hooks before the callback.
 */
#include "engine/display/ui/Zyfo_AbstractOption.h"

Zyfo_AbstractOption::Zyfo_AbstractOption(std::string id, std::shared_ptr<rt::MovieClip> source, std::string value,
                                         Callback callback)
    : Zyfo_GenericButton(std::move(id), std::move(source), std::move(callback)), _value(std::move(value)) {}

void Zyfo_AbstractOption::construct() {
    Zyfo_GenericButton::construct();
    setChecked(false);
}

void Zyfo_AbstractOption::setChecked(bool value) {
    _check = value;
    if (_check) {
        activateButton();
    } else {
        deactivateButton();
    }
}

void Zyfo_AbstractOption::mouseUpStage(rt::Point) { showFrame(_check ? FRAME_MOUSE_CHECKED : FRAME_MOUSE_NORMAL); }

void Zyfo_AbstractOption::activateButton() { showFrame(FRAME_MOUSE_CHECKED); }
void Zyfo_AbstractOption::deactivateButton() { showFrame(FRAME_MOUSE_NORMAL); }

void Zyfo_AbstractOption::onMouseOver() { showFrame(_check ? FRAME_MOUSE_CHECKED_OVER : FRAME_MOUSE_OVER); }
void Zyfo_AbstractOption::onMouseOut() { showFrame(_check ? FRAME_MOUSE_CHECKED : FRAME_MOUSE_NORMAL); }
// Left empty so that a press keeps the current frame instead of showing the base button's pressed
// one.
void Zyfo_AbstractOption::onMouseDown() {}

void Zyfo_AbstractOption::onMouseUp() {
    // Flipped before the frame is chosen: releasing on an unchecked option shows
    // "mouse_checked_over".
    _check = !_check;
    showFrame(_check ? FRAME_MOUSE_CHECKED_OVER : FRAME_MOUSE_OVER);
}
