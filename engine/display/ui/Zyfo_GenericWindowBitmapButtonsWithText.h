// A generic window whose text buttons are Zyfo_GenericButtonWithBitmapText, made with the
// window's offsets. Changing the offsets later changes no button already made.
#pragma once
#include "engine/display/ui/Zyfo_GenericWindow.h"

class Zyfo_GenericWindowBitmapButtonsWithText : public Zyfo_GenericWindow {
public:
    Zyfo_GenericWindowBitmapButtonsWithText(const Zyfo_GenericWindowParams& params, int offsetX, int offsetY)
        : Zyfo_GenericWindow(params), _offsetX(offsetX), _offsetY(offsetY) {}

    int offsetY() const { return _offsetY; }
    void setOffsetY(int v) { _offsetY = v; }
    int offsetX() const { return _offsetX; }
    void setOffsetX(int v) { _offsetX = v; }

protected:
    void createButtonsWithText() override;

    int _offsetX;
    int _offsetY;
};
