// A button whose clip carries a text field "tfText". The text is set as HTML and put back
// after every frame change, since a new frame may bring in the field as drawn.
#pragma once
#include "engine/display/ui/Zyfo_GenericButton.h"

class Zyfo_GenericButtonWithText : public Zyfo_GenericButton {
public:
    static inline const std::string TF_NAME = "tfText";

    Zyfo_GenericButtonWithText(std::string id, std::shared_ptr<rt::MovieClip> source, std::string text,
                               Callback callback = nullptr);
    void construct() override;

    // The field's plain text; "" without a field.
    std::string text() const;
    // Sets the text as HTML into the clip's present "tfText".
    void setText(const std::string& value);

protected:
    void onMouseOver() override;
    void onMouseOut() override;
    void onMouseDown() override;
    void onMouseUp() override;

    std::shared_ptr<rt::TextField> _textfield;

private:
    // Runs a frame hook of the base and sets the shown text again, escaped, so that it
    // reads as typed.
    template <class Hook>
    void keepingText(Hook baseHook);
    std::string _initialText;
};
