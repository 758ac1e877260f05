/*
 * Sets up one row of the watch list and turns a press on either of its buttons into one call of
 * the list's handler. The label is written once, in construct; after that the row only reports
 * presses, with the position text it was given when made.
 */
#include "engine/system/debug/console/Zyfo_WatchObject.h"

#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_ConsoleGenericConstants.h"

Zyfo_WatchObject::Zyfo_WatchObject(std::shared_ptr<rt::MovieClip> source, std::shared_ptr<Zyfo_WatchObjectStruct> watch,
                                   std::string position, Handler handler)
    : _source(std::move(source)), _id(std::move(position)), _callBack(std::move(handler)), _obj(std::move(watch)) {}

void Zyfo_WatchObject::construct() {
    rt::Object::construct();
    if (!_source || !_obj) return;
    if (auto tf = std::dynamic_pointer_cast<rt::TextField>(_source->getChildByName(Zyfo_ConsoleGenericConstants::MSG_TEXT)))
        tf->setText(_obj->id());
    // The row owns its buttons, so their handler refers back to it weakly and does nothing once
    // the row is gone.
    std::weak_ptr<Zyfo_WatchObject> weak = sharedAs<Zyfo_WatchObject>();
    auto handler = [weak](const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
        if (auto self = weak.lock()) self->onButton(type, button);
    };
    auto clipOf = [this](const std::string& name) {
        return std::dynamic_pointer_cast<rt::MovieClip>(_source->getChildByName(name));
    };
    // The same constant serves as button id and as visible text, and onButton passes the id on as
    // the action. Changing the constant therefore changes both.
    _showButton = zyfo::make<Zyfo_GenericButtonWithText>(Zyfo_ConsoleGenericConstants::SHOW, clipOf(WATCH_VAR_SHOW),
                                                         Zyfo_ConsoleGenericConstants::SHOW, handler);
    _hideButton = zyfo::make<Zyfo_GenericButtonWithText>(Zyfo_ConsoleGenericConstants::HIDE, clipOf(WATCH_VAR_HIDE),
                                                         Zyfo_ConsoleGenericConstants::HIDE, handler);
}

void Zyfo_WatchObject::onButton(const std::string& type, const std::shared_ptr<Zyfo_GenericButton>& button) {
    if (type != Zyfo_GenericButton::MOUSE_DOWN || !_callBack) return;
    Handler callback = _callBack;  // the handler may rebuild the rows and destroy this one
    callback(button->id(), _id);
}

void Zyfo_WatchObject::destroy() {
    if (_showButton) _showButton->destroy();
    if (_hideButton) _hideButton->destroy();
    // With the handler cleared, a late press stops at the test in onButton.
    _callBack = nullptr;
}
