// A text button made with two offsets, which it keeps but does not use; it behaves as a
// text button.
#pragma once
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"

class Zyfo_GenericButtonWithBitmapText : public Zyfo_GenericButtonWithText {
public:
    Zyfo_GenericButtonWithBitmapText(std::string id, std::shared_ptr<rt::MovieClip> source, std::string text,
                                     Callback callback = nullptr, int offsetX = 0, int offsetY = 0)
        : Zyfo_GenericButtonWithText(std::move(id), std::move(source), std::move(text), std::move(callback)),
          _offsetX(offsetX), _offsetY(offsetY) {}

    int offsetX() const { return _offsetX; }
    int offsetY() const { return _offsetY; }

protected:
    int _offsetX;
    int _offsetY;
};
