/*
 * Shows the normal frame when disabling leaves the clip without mouse input.
 */
#include "engine/display/ui/Zyfo_GenericCheckBox.h"

void Zyfo_GenericCheckBox::setEnabled(bool value) {
    Zyfo_AbstractOption::setEnabled(value);
    if (_source && !_source->mouseEnabled()) showFrame(FRAME_MOUSE_NORMAL);
}
