/*
 * Adds a caption to a check box. construct() looks the text field up once, and text() and
 * setText() work on that same object from then on. No lookup follows a frame change, so the field
 * has to be one instance across the clip's frames.
 */
#include "engine/display/ui/Zyfo_GenericCheckBoxWithText.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_FontTools.h"

namespace {
const char* const kNoField = " The button textfield is null";
}

Zyfo_GenericCheckBoxWithText::Zyfo_GenericCheckBoxWithText(std::string id, std::shared_ptr<rt::MovieClip> source,
                                                           std::string text, std::string value, Callback callback)
    : Zyfo_GenericCheckBox(std::move(id), std::move(source), std::move(value), std::move(callback)),
      _initialText(std::move(text)) {}

void Zyfo_GenericCheckBoxWithText::construct() {
    Zyfo_GenericCheckBox::construct();
    if (!_source) return;
    _textfield = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(TF_NAME));
    if (!_textfield) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericCheckBoxWithText::Zyfo_GenericCheckBoxWithText", kNoField,
                                            "Framework Error");
        return;
    }
    // Keeps the field from becoming the target of pointer events meant for the clip.
    _textfield->setMouseEnabled(false);
    Zyfo_FontTools::setTextInTextField(_textfield, _initialText);
}

std::string Zyfo_GenericCheckBoxWithText::text() const { return _textfield ? _textfield->text() : std::string(); }

void Zyfo_GenericCheckBoxWithText::setText(const std::string& value) {
    // Without a field the call only logs; the value is not stored for later.
    if (!_textfield) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericCheckBoxWithText::text", kNoField, "Framework Error");
        return;
    }
    Zyfo_FontTools::setTextInTextField(_textfield, value);
}
