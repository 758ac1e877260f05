/*
 * Fills a window's title and labels and makes its buttons from the named children of its clip, and
 * passes hiding and dragging on to the record's callbacks. create() runs the whole build after the
 * base's, text buttons before plain ones, so _buttons holds them in that order. Both button steps
 * are virtual, which lets a subclass change the kind of button made. The window keeps the buttons
 * and destroys them after its base.
 */
#include "engine/display/ui/Zyfo_GenericWindow.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "engine/utils/Zyfo_FontTools.h"
#include "engine/utils/Zyfo_StringTools.h"

Zyfo_GenericWindow::Zyfo_GenericWindow(const Zyfo_GenericWindowParams& params)
    : Zyfo_AbstractWindow(params.id(), params.source()), _params(params) {}

// For example, "btn" with index 3 gives "btn03", and with index 12 gives "btn12".
std::string Zyfo_GenericWindow::getElementName(const std::string& prefix, int index) const {
    return prefix + Zyfo_StringTools::getNumberBaseCero(index);
}

void Zyfo_GenericWindow::create() {
    Zyfo_AbstractWindow::create();
    _buttons.clear();
    fillTitle();
    fillLabels();
    createButtonsWithText();
    createButtons();
}

void Zyfo_GenericWindow::fillTitle() {
    _tfTitle = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(TF_TITLE));
    // A title that validateString turns down leaves the field as drawn, with its selection and
    // mouse settings untouched.
    if (!_tfTitle || !Zyfo_StringTools::validateString(_params.title())) return;
    _tfTitle->selectable = false;
    _tfTitle->setMouseEnabled(false);
    Zyfo_FontTools::setTextInTextField(_tfTitle, _params.title());
}

void Zyfo_GenericWindow::fillLabels() {
    const auto& texts = _params.texts();
    for (int i = 0;; ++i) {
        auto child = _source->getChildByName(getElementName(TF_NAME, i));
        if (!child) break;
        // The clip's children set the length of the walk, not the list. With "tf00" to "tf04" and
        // three texts, "tf03" and "tf04" keep their drawn text.
        if (texts && i < static_cast<int>(texts->size())) {
            Zyfo_FontTools::setTextInTextField(std::dynamic_pointer_cast<rt::TextField>(child), (*texts)[i]);
        }
    }
}

// The factory picks the button class, so a subclass can replace that alone and keep the walk, the
// ids and the pairing with texts.
void Zyfo_GenericWindow::scanButtonsWithText(const TextButtonFactory& make) {
    const auto& texts = _params.buttonTexts();
    for (int i = 0;; ++i) {
        std::string name = getElementName(BTN_TEXT_NAME, i);
        auto child = _source->getChildByName(name);
        if (!child) break;
        // A child without a text gets no button: "btnText00" to "btnText02" with two texts make
        // two buttons, and with no list none.
        if (texts && i < static_cast<int>(texts->size())) {
            _buttons.push_back(make(name, std::dynamic_pointer_cast<rt::MovieClip>(child), (*texts)[i]));
        }
    }
}

void Zyfo_GenericWindow::createButtonsWithText() {
    scanButtonsWithText([this](const std::string& id, const std::shared_ptr<rt::MovieClip>& clip,
                               const std::string& text) -> std::shared_ptr<Zyfo_GenericButton> {
        return zyfo::make<Zyfo_GenericButtonWithText>(id, clip, text, _params.buttonsCallback());
    });
}

void Zyfo_GenericWindow::createButtons() {
    for (int i = 0;; ++i) {
        std::string name = getElementName(BTN_NAME, i);
        // Names are matched whole, so "btnText00" is not taken for a "btn" child.
        auto child = _source->getChildByName(name);
        if (!child) break;
        _buttons.push_back(zyfo::make<Zyfo_GenericButton>(name, std::dynamic_pointer_cast<rt::MovieClip>(child),
                                                          _params.buttonsCallback()));
    }
}

void Zyfo_GenericWindow::hide() {
    Zyfo_AbstractWindow::hide();
    if (const auto& cb = _params.closeCallback()) {
        // The callback runs from a copy and receives a shared pointer, so both it and the window
        // last until it returns, even if it lets go of the window.
        auto callback = cb;
        callback(sharedAs<Zyfo_GenericWindow>());
    }
}

void Zyfo_GenericWindow::destroy() {
    Zyfo_AbstractWindow::destroy();
    for (const auto& button : _buttons) button->destroy();
}

void Zyfo_GenericWindow::dragWindow() {
    Zyfo_AbstractWindow::dragWindow();
    if (const auto& cb = _params.dragCallback()) cb(true);
}

void Zyfo_GenericWindow::releaseWindow() {
    Zyfo_AbstractWindow::releaseWindow();
    if (const auto& cb = _params.dragCallback()) cb(false);
}

void Zyfo_GenericWindow::buttonsCallback(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (const auto& cb = _params.buttonsCallback()) cb(type, button);
}
