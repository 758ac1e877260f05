// A check box whose clip carries one text field "tfText" on all its frames.
#pragma once
#include "engine/display/ui/Zyfo_GenericCheckBox.h"

class Zyfo_GenericCheckBoxWithText : public Zyfo_GenericCheckBox {
public:
    static inline const std::string TF_NAME = "tfText";

    Zyfo_GenericCheckBoxWithText(std::string id, std::shared_ptr<rt::MovieClip> source, std::string text,
                                 std::string value, Callback callback = nullptr);
    void construct() override;

    // The field's plain text; "" without a field.
    std::string text() const;
    // Sets the text as HTML.
    void setText(const std::string& value);

protected:
    std::shared_ptr<rt::TextField> _textfield;

private:
    std::string _initialText;
};
