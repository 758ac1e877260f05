// Events and the event dispatcher of the runtime.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace rt {

class EventDispatcher;

class Event {
public:
    enum Phase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

    // Types of the runtime's own events.
    static constexpr const char* ENTER_FRAME = "enterFrame";  // broadcast to every listener
    static constexpr const char* ACTIVATE = "activate";        // broadcast
    static constexpr const char* DEACTIVATE = "deactivate";    // broadcast
    static constexpr const char* ADDED = "added";              // bubbles
    static constexpr const char* REMOVED = "removed";          // bubbles
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* OPEN = "open";
    static constexpr const char* UNLOAD = "unload";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    Phase eventPhase() const { return phase_; }
    // Raw, non-owning: valid during the dispatch.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isPropagationStopped() const { return stopped_; }
    bool isImmediatePropagationStopped() const { return stoppedImmediate_; }

    // Dispatch bookkeeping, written by the dispatcher.
    void setPhase(Phase p) { phase_ = p; }
    void setTarget(EventDispatcher* t) { target_ = t; }
    void setCurrentTarget(EventDispatcher* t) { currentTarget_ = t; }
    void resetPropagation() { stopped_ = stoppedImmediate_ = false; }

private:
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    Phase phase_ = NONE;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* MOUSE_OVER = "mouseOver";  // bubbles
    static constexpr const char* MOUSE_OUT = "mouseOut";    // bubbles
    static constexpr const char* ROLL_OVER = "rollOver";    // does not bubble
    static constexpr const char* ROLL_OUT = "rollOut";      // does not bubble

    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}

    double stageX;
    double stageY;
    double localX = 0;  // in currentTarget's space, refreshed per listener object
    double localY = 0;
    int delta = 0;      // wheel steps, positive away from the user
    bool buttonDown = false;
    bool ctrlKey = false, shiftKey = false, altKey = false;
    EventDispatcher* relatedObject = nullptr;  // over/out: the object left or entered
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0)
        : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}

    uint32_t keyCode;   // the runtime's numeric key codes (see platform/keys.h)
    uint32_t charCode;  // Unicode code point of the character, 0 when none
    bool ctrlKey = false, shiftKey = false, altKey = false;
};

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    explicit FocusEvent(std::string type) : Event(std::move(type), true) {}
    EventDispatcher* relatedObject = nullptr;
};

class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* LINK = "link";
    // Cancelable: preventing the default of TEXT_INPUT keeps the text out of the field.
    TextEvent(std::string type, std::string text) : Event(std::move(type), true, true), text(std::move(text)) {}
    std::string text;
};

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

class ErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    ErrorEvent(std::string type, std::string text, int errorID = 0)
        : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}
    std::string text;
    int errorID;
};

class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    ProgressEvent(std::string type, double loaded, double total)
        : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
    double bytesLoaded;
    double bytesTotal;
};

class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";
    HTTPStatusEvent(std::string type, int status) : Event(std::move(type)), status(status) {}
    int status;
};

using Listener = std::function<void(Event&)>;
// Identity of a listener: usually the owner's address. One key may hold one listener
// per (type, phase); adding again with the same key is ignored.
using ListenerKey = const void*;

class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    void addEventListener(const std::string& type, ListenerKey key, Listener fn, bool useCapture = false);
    void removeEventListener(const std::string& type, ListenerKey key, bool useCapture = false);
    // Removes every listener of key, of every type.
    void removeListenersOf(ListenerKey key);
    bool hasEventListener(const std::string& type) const;
    bool hasListener(const std::string& type, ListenerKey key, bool useCapture = false) const;

    // Dispatches e to this object's listeners (display objects override this with the
    // capture/target/bubble flow). Answers false when the default was prevented.
    virtual bool dispatchEvent(Event& e);

    // Calls this object's own listeners for e's type in the given phase, in the order
    // they were added, from a snapshot. Exceptions that escape a listener are caught and
    // written to the debug output. Used by the display list's propagation.
    void invokeListeners(Event& e, bool capturePhase);

    // Broadcast events (ENTER_FRAME, ACTIVATE, DEACTIVATE) reach every dispatcher that
    // listens for them, on the display list or not.
    static void broadcast(const std::string& type);
    // Every dispatcher living now stops hearing broadcasts (until it adds a broadcast
    // listener again). Tests call it between cases, so that what an earlier case left
    // alive no longer runs each frame.
    static void stopBroadcastsForTests();

private:
    struct Entry {
        std::string type;
        ListenerKey key;
        bool capture;
        std::shared_ptr<Listener> fn;  // shared with the snapshots of running dispatches
    };
    void updateBroadcastRegistration();
    std::vector<Entry> listeners_;
    uint64_t broadcastId_ = 0;  // key in the broadcast registry; 0 when not registered
};

}  // namespace rt
