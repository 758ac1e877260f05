/*
 * Puts a caption on a button's clip and keeps it there when the clip changes frame. construct()
 * finds the text field and writes the initial text. From then on the over, out, down and up hooks
 * run the base hook through keepingText, which reads the plain text first and hands it back to
 * setText afterwards. setText looks the field up by name each time, so _textfield follows the
 * child that the present frame shows.
 */
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/utils/Zyfo_FontTools.h"

namespace {

const char* const kNoField = " The button textfield is null";

// Works one character at a time, so the ampersand of an entity just written is not escaped again:
// "a<b" gives "a&lt;b", and "&lt;" gives "&amp;lt;".
std::string escapeHtml(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

Zyfo_GenericButtonWithText::Zyfo_GenericButtonWithText(std::string id, std::shared_ptr<rt::MovieClip> source,
                                                       std::string text, Callback callback)
    : Zyfo_GenericButton(std::move(id), std::move(source), std::move(callback)), _initialText(std::move(text)) {}

void Zyfo_GenericButtonWithText::construct() {
    Zyfo_GenericButton::construct();
    if (!_source) return;
    _textfield = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(TF_NAME));
    if (!_textfield) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericButtonWithText::Zyfo_GenericButtonWithText", kNoField,
                                            "Framework Error");
        return;
    }
    _textfield->setMouseEnabled(false);
    Zyfo_FontTools::setTextInTextField(_textfield, _initialText);
}

std::string Zyfo_GenericButtonWithText::text() const { return _textfield ? _textfield->text() : std::string(); }

void Zyfo_GenericButtonWithText::setText(const std::string& value) {
    // The field is looked up anew because a frame change may have put another instance in its
    // place. When the lookup fails, the earlier _textfield is kept and text() goes on reading it.
    auto field = _source ? std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(TF_NAME)) : nullptr;
    if (!field) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericButtonWithText::text", kNoField, "Framework Error");
        return;
    }
    _textfield = field;
    _textfield->setMouseEnabled(false);
    Zyfo_FontTools::setTextInTextField(_textfield, value);
}

template <class Hook>
void Zyfo_GenericButtonWithText::keepingText(Hook baseHook) {
    if (!_textfield) {
        baseHook();
        return;
    }
    // Must be read before the hook, which may swap the field for one with the drawn text. Only the
    // plain text is carried over.
    std::string saved = _textfield->text();
    baseHook();
    setText(escapeHtml(saved));
}

void Zyfo_GenericButtonWithText::onMouseOver() {
    keepingText([this] { Zyfo_GenericButton::onMouseOver(); });
}
void Zyfo_GenericButtonWithText::onMouseOut() {
    keepingText([this] { Zyfo_GenericButton::onMouseOut(); });
}
void Zyfo_GenericButtonWithText::onMouseDown() {
    keepingText([this] { Zyfo_GenericButton::onMouseDown(); });
}
void Zyfo_GenericButtonWithText::onMouseUp() {
    keepingText([this] { Zyfo_GenericButton::onMouseUp(); });
}
