/*
 * Turns a clip into a button: pointer events on the clip choose its frame through virtual hooks
 * and are then passed to one callback. construct() sets up the clip, listens to it and subscribes
 * to stage-wide mouse input, which returns the clip to its resting frame when a release happens
 * elsewhere. destroy() undoes the listening and subscription and lets go of the clip, after which
 * most methods find no _source and do nothing.
 */
#include "engine/display/ui/Zyfo_GenericButton.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/input/Zyfo_InputMouse.h"

namespace {
// addListeners and removeListeners both walk this list, so what is added is also removed.
const char* const kPointerEvents[] = {rt::MouseEvent::MOUSE_OVER, rt::MouseEvent::MOUSE_OUT,
                                      rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP,
                                      rt::MouseEvent::MOUSE_MOVE};
}  // namespace

Zyfo_GenericButton::Zyfo_GenericButton(std::string id, std::shared_ptr<rt::MovieClip> source, Callback callback)
    : _source(std::move(source)), _id(std::move(id)), _eventCallback(std::move(callback)) {}

Zyfo_GenericButton::~Zyfo_GenericButton() {
    // The clip can outlive the button, so listeners keyed by this must go if destroy() was not
    // called. After destroy() the weak pointer is empty and nothing is left to do.
    if (auto clip = _listenedClip.lock()) clip->removeListenersOf(this);
}

void Zyfo_GenericButton::construct() {
    rt::Object::construct();
    prepareButton();
}

void Zyfo_GenericButton::prepareButton() {
    if (!_source) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericButton::prepareButton", "The source is null",
                                            "Framework Error");
        return;
    }
    _source->buttonMode = true;
    _tabEnabled = false;
    setEnabled(true);
    onMouseOut();
    addListeners();
    noteArrival();  // a control made over a clip already shown comes onto the screen now
    _subscribed = Zyfo_InputMouse::getInstance()->suscribeStage(sharedAs<IMouseStage>());
    // Must follow setEnabled(true), which switches the clip's children back on for the pointer.
    deactivateChildrens(*_source);
}

void Zyfo_GenericButton::setY(int v) {
    _y = v;
    if (_source) _source->setY(v);
}

void Zyfo_GenericButton::setX(int v) {
    _x = v;
    if (_source) _source->setX(v);
}

void Zyfo_GenericButton::mouseDownStage(rt::Point) {}

void Zyfo_GenericButton::mouseUpStage(rt::Point) {
    if (!_source) return;
    std::string label = _source->currentLabel();
    // Only the over and pressed frames are put back to normal; a clip standing on another label is
    // left alone.
    if (label == FRAME_MOUSE_OVER || label == FRAME_MOUSE_DOWN) showFrame(FRAME_MOUSE_NORMAL);
}

// The clip's own pointer flag is the state; the button keeps no second copy that could differ.
bool Zyfo_GenericButton::enabled() const { return _source && _source->mouseEnabled(); }

void Zyfo_GenericButton::setEnabled(bool value) {
    if (!_source) return;
    _source->setMouseEnabled(value);
    _source->setMouseChildren(value);
    _source->setAlpha(value ? 1.0 : _disabledAlpha);
    // A press begun before disabling is forgotten.
    if (!value) _isInMouseDown = false;
}

void Zyfo_GenericButton::destroy() {
    removeListeners();
    if (_subscribed) {
        // Cleared before unsubscribing, so a repeated destroy() does not unsubscribe twice.
        _subscribed = false;
        Zyfo_InputMouse::getInstance()->unsuscribeStage(sharedAs<IMouseStage>());
    }
    _eventCallback = nullptr;
    _source.reset();
}

void Zyfo_GenericButton::show() {
    if (_source) _source->setVisible(true);
}

void Zyfo_GenericButton::hide() {
    if (_source) _source->setVisible(false);
}

void Zyfo_GenericButton::addListeners() {
    if (!_source) return;
    // The clip holds these listeners, so they refer to the button weakly. While an event is
    // handled, the locked pointer keeps the button alive even if its callback drops the last other
    // reference.
    std::weak_ptr<Zyfo_GenericButton> weak = sharedAs<Zyfo_GenericButton>();
    for (const char* type : kPointerEvents) {
        _source->addEventListener(type, this, [weak](rt::Event& e) {
            if (auto self = weak.lock()) self->mouseEvents(e);
        });
    }
    _source->addEventListener(rt::Event::ADDED_TO_STAGE, this, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->noteArrival();
    });
    _listenedClip = _source;
}

void Zyfo_GenericButton::removeListeners() {
    if (auto clip = _listenedClip.lock()) {
        for (const char* type : kPointerEvents) clip->removeEventListener(type, this);
        clip->removeEventListener(rt::Event::ADDED_TO_STAGE, this);
    }
    _listenedClip.reset();
}

void Zyfo_GenericButton::noteArrival() {
    const rt::Stage* stage = _source ? _source->stage() : nullptr;
    // Remembers the press during which the clip came onto the stage, with 0 for none. If it
    // arrives while press 7 is held, the release of press 7 is ignored; once the count is 8,
    // releases count again.
    _arrivalPress = stage && stage->buttonDown() ? stage->pressCount() : 0;
}

bool Zyfo_GenericButton::arrivedDuringThisPress() const {
    const rt::Stage* stage = _source ? _source->stage() : nullptr;
    return stage && _arrivalPress != 0 && _arrivalPress == stage->pressCount();
}

bool Zyfo_GenericButton::existFrameLabel(const std::string& label) {
    if (!_source) {
        Zyfo_Console::getInstance()->addLog("Zyfo_GenericButton::existFrameLabel", "The source button is null",
                                            "Framework Error");
        return false;
    }
    for (const auto& l : _source->currentLabels()) {
        if (l.name == label) return true;
    }
    return false;
}

void Zyfo_GenericButton::showFrame(const std::string& label) {
    // A clip may lack some labels; a missing one leaves the current frame showing.
    if (_source && existFrameLabel(label)) _source->gotoAndStop(label);
}

void Zyfo_GenericButton::mouseEvents(rt::Event& event) {
    // Events that still arrive at a disabled button change no frame and reach no callback.
    if (!_source || !_source->mouseEnabled()) return;
    const std::string& type = event.type();
    if (type == rt::MouseEvent::MOUSE_OVER) {
        onMouseOver();
        // _source is tested again because the hook may have destroyed the button. This comes
        // before the callback since it enables the clip itself: a callback that disables the
        // button then has the last word.
        if (_source) deactivateChildrens(*_source);
        callCallback(MOUSE_OVER);
    } else if (type == rt::MouseEvent::MOUSE_OUT) {
        onMouseOut();
        if (_source) deactivateChildrens(*_source);
        callCallback(MOUSE_OUT);
    } else if (type == rt::MouseEvent::MOUSE_DOWN) {
        _isInMouseDown = true;
        onMouseDown();
        if (_source) deactivateChildrens(*_source);
        callCallback(MOUSE_DOWN);
    } else if (type == rt::MouseEvent::MOUSE_UP) {
        // Not this control's release: the press belonged to what was on the screen
        // before. The stage hears it, so the clip shows its resting frame again.
        if (arrivedDuringThisPress()) return;
        _isInMouseDown = false;
        onMouseUp();
        if (_source) deactivateChildrens(*_source);
        callCallback(MOUSE_UP);
    } else if (type == rt::MouseEvent::MOUSE_MOVE) {
        onMouseMove();
        callCallback(MOUSE_MOVE);
    } else {
        return;
    }
    // Reached for handled events only; an ignored release returned earlier and travels on to the
    // stage.
    if (_stopPropagation) event.stopPropagation();
}

void Zyfo_GenericButton::callCallback(const std::string& type) {
    if (!_eventCallback) return;
    // destroy() clears _eventCallback, so running the member directly could destroy the function
    // while it executes; the copy lives until the call returns.
    Callback cb = _eventCallback;  // the callback may destroy this control
    cb(type, sharedAs<Zyfo_GenericButton>());
}

void Zyfo_GenericButton::onMouseOver() { showFrame(FRAME_MOUSE_OVER); }
void Zyfo_GenericButton::onMouseOut() { showFrame(FRAME_MOUSE_NORMAL); }
void Zyfo_GenericButton::onMouseDown() { showFrame(FRAME_MOUSE_DOWN); }
void Zyfo_GenericButton::onMouseUp() { showFrame(FRAME_MOUSE_NORMAL); }

// Makes the clip the sole target of pointer events within it. Repeated after each hook that may
// change the frame, because another frame can hold other children.
void Zyfo_GenericButton::deactivateChildrens(rt::DisplayObjectContainer& obj) {
    deactivateChildrensRecursive(obj);
    obj.setMouseEnabled(true);
    obj.setMouseChildren(false);
}

// Goes through all levels below obj but does not touch obj itself, which the caller sets
// afterwards. Children that take no pointer input, such as plain shapes, are passed over.
void Zyfo_GenericButton::deactivateChildrensRecursive(rt::DisplayObjectContainer& obj) {
    for (const auto& child : obj.children()) {
        if (auto* io = dynamic_cast<rt::InteractiveObject*>(child.get())) io->setMouseEnabled(false);
        if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) {
            c->setMouseChildren(false);
            deactivateChildrensRecursive(*c);
        }
    }
}
