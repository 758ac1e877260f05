/*
 * Forwards the Enter key and focus changes of a text field to one callback. The constructor keeps
 * its arguments only when both field and callback are given; otherwise it logs, and the wrapper
 * stays empty with setters that do nothing. construct() attaches the listeners through create(),
 * and destroy() takes them off and drops both field and callback.
 */
#include "engine/display/ui/Zyfo_GenericInputTextField.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/Zyfo_KeyCodes.h"

namespace {
const char* const kOrigin = "Zyfo_GenericInputTextField::Zyfo_GenericInputTextField";
const char* const kFieldEvents[] = {rt::KeyboardEvent::KEY_DOWN, rt::FocusEvent::FOCUS_IN,
                                    rt::FocusEvent::FOCUS_OUT};
}  // namespace

Zyfo_GenericInputTextField::Zyfo_GenericInputTextField(std::string id, std::shared_ptr<rt::TextField> field,
                                                       Callback callback) {
    if (!field) {
        Zyfo_Console::getInstance()->addLog(kOrigin, "TextField is null", "Framework Error");
        return;
    }
    if (!callback) {
        Zyfo_Console::getInstance()->addLog(kOrigin, "Callback is null", "Framework Error");
        return;
    }
    _id = std::move(id);
    _tf = std::move(field);
    _callback = std::move(callback);
}

// Covers a wrapper released without destroy(). _listened is weak, so a field that is already gone
// is skipped.
Zyfo_GenericInputTextField::~Zyfo_GenericInputTextField() {
    if (auto tf = _listened.lock()) tf->removeListenersOf(this);
}

void Zyfo_GenericInputTextField::construct() {
    rt::Object::construct();
    if (_tf) create();
}

void Zyfo_GenericInputTextField::create() {
    if (!_tf) return;
    // The wrapper holds the field, and the field holds its listeners. A strong pointer captured
    // there would close a cycle and keep both alive.
    std::weak_ptr<Zyfo_GenericInputTextField> weak = sharedAs<Zyfo_GenericInputTextField>();
    for (const char* type : kFieldEvents) {
        // This also finds the wrapper's own listeners, so calling create() again adds no second
        // set.
        if (_tf->hasEventListener(type)) continue;
        _tf->addEventListener(type, this, [weak](rt::Event& e) {
            if (auto self = weak.lock()) self->inputTextFieldEvents(e);
        });
    }
    _listened = _tf;
}

void Zyfo_GenericInputTextField::destroy() {
    if (auto tf = _listened.lock()) {
        for (const char* type : kFieldEvents) tf->removeEventListener(type, this);
    }
    // _listened is cleared as well, which leaves the destructor nothing to remove.
    _listened.reset();
    _tf.reset();
    _callback = nullptr;
}

void Zyfo_GenericInputTextField::setMaxChars(int n) {
    if (_tf) _tf->maxChars = n;
}

void Zyfo_GenericInputTextField::setFocus() {
    if (!_tf) return;
    if (rt::Stage* stage = _tf->stage()) stage->setFocus(_tf.get());
}

void Zyfo_GenericInputTextField::setText(const std::string& value) {
    if (_tf) _tf->setText(value);
}

void Zyfo_GenericInputTextField::inputTextFieldEvents(rt::Event& event) {
    if (!_callback) return;
    const std::string& type = event.type();
    // destroy() empties _callback, which would otherwise delete the function object while it is
    // still running.
    Callback cb = _callback;  // the callback may destroy this wrapper
    auto self = sharedAs<Zyfo_GenericInputTextField>();
    if (type == rt::KeyboardEvent::KEY_DOWN) {
        auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
        // Other keys are dropped without a report.
        if (key && key->keyCode == Zyfo_KeyCodes::KEY_ENTER) cb(EVENT_ENTER_KEY, self);
    } else if (type == rt::FocusEvent::FOCUS_IN) {
        cb(EVENT_FOCUS_IN, self);
    } else if (type == rt::FocusEvent::FOCUS_OUT) {
        cb(EVENT_FOCUS_OUT, self);
    }
}
