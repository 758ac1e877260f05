/*
 * Makes the window's text buttons of the bitmap-text kind, giving each the offsets held at that
 * moment. The walk over the children and the pairing with texts stay in scanButtonsWithText.
 */
#include "engine/display/ui/Zyfo_GenericWindowBitmapButtonsWithText.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithBitmapText.h"

void Zyfo_GenericWindowBitmapButtonsWithText::createButtonsWithText() {
    scanButtonsWithText([this](const std::string& id, const std::shared_ptr<rt::MovieClip>& clip,
                               const std::string& text) -> std::shared_ptr<Zyfo_GenericButton> {
        return zyfo::make<Zyfo_GenericButtonWithBitmapText>(id, clip, text, _params.buttonsCallback(), _offsetX,
                                                            _offsetY);
    });
}
