#include "platform/events.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/runtime.h"

namespace rt {

namespace {

bool isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

// Dispatchers listening for a broadcast type, by registration number (so in the order
// they started listening). A dispatcher leaves the registry in its destructor, so a
// broadcast never reaches a destroyed one.
struct BroadcastRegistry {
    uint64_t nextId = 1;
    std::map<uint64_t, EventDispatcher*> members;
};

BroadcastRegistry& registry() {
    static BroadcastRegistry* r = new BroadcastRegistry();  // outlives every dispatcher
    return *r;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    if (broadcastId_ != 0) registry().members.erase(broadcastId_);
}

void EventDispatcher::stopBroadcastsForTests() {
    auto& reg = registry();
    for (auto& [id, member] : reg.members) member->broadcastId_ = 0;
    reg.members.clear();
}

void EventDispatcher::updateBroadcastRegistration() {
    bool wants = std::any_of(listeners_.begin(), listeners_.end(),
                             [](const Entry& e) { return isBroadcastType(e.type); });
    auto& reg = registry();
    if (wants && broadcastId_ == 0) {
        broadcastId_ = reg.nextId++;
        reg.members.emplace(broadcastId_, this);
    } else if (!wants && broadcastId_ != 0) {
        reg.members.erase(broadcastId_);
        broadcastId_ = 0;
    }
}

void EventDispatcher::addEventListener(const std::string& type, ListenerKey key, Listener fn, bool useCapture) {
    if (!fn) return;
    for (const auto& e : listeners_)
        if (e.type == type && e.key == key && e.capture == useCapture) return;
    listeners_.push_back({type, key, useCapture, std::make_shared<Listener>(std::move(fn))});
    if (isBroadcastType(type)) updateBroadcastRegistration();
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerKey key, bool useCapture) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) {
        return e.type == type && e.key == key && e.capture == useCapture;
    });
    if (it == listeners_.end()) return;
    // Running dispatches keep their own reference to the function; they see it is gone
    // because it is no longer in the list.
    listeners_.erase(it);
    if (isBroadcastType(type)) updateBroadcastRegistration();
}

void EventDispatcher::removeListenersOf(ListenerKey key) {
    auto before = listeners_.size();
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.key == key; }),
                     listeners_.end());
    if (listeners_.size() != before) updateBroadcastRegistration();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasListener(const std::string& type, ListenerKey key, bool useCapture) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) {
        return e.type == type && e.key == key && e.capture == useCapture;
    });
}

bool EventDispatcher::dispatchEvent(Event& e) {
    auto keepAlive = weak_from_this().lock();
    e.resetPropagation();
    e.setTarget(this);
    e.setCurrentTarget(this);
    e.setPhase(Event::AT_TARGET);
    invokeListeners(e, false);
    e.setPhase(Event::NONE);
    e.setCurrentTarget(nullptr);
    return !e.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& e, bool capturePhase) {
    // Snapshot: listeners added during the dispatch wait for the next one.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (const auto& l : listeners_)
        if (l.capture == capturePhase && l.type == e.type()) snapshot.push_back(l.fn);
    if (snapshot.empty()) return;
    auto keepAlive = weak_from_this().lock();  // a listener may drop the last owner
    for (const auto& fn : snapshot) {
        if (e.isImmediatePropagationStopped()) break;
        // A listener removed by an earlier one in this dispatch is not called.
        bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const Entry& l) { return l.fn == fn; });
        if (!present) continue;
        try {
            (*fn)(e);
        } catch (const std::exception& ex) {
            trace("Error: uncaught exception in a listener of \"" + e.type() + "\": " + ex.what());
        } catch (...) {
            trace("Error: uncaught exception in a listener of \"" + e.type() + "\"");
        }
    }
}

void EventDispatcher::broadcast(const std::string& type) {
    auto& reg = registry();
    std::vector<std::pair<uint64_t, std::weak_ptr<Object>>> members;
    members.reserve(reg.members.size());
    for (auto& [id, d] : reg.members) members.emplace_back(id, d->weak_from_this());
    for (auto& [id, weak] : members) {
        auto it = reg.members.find(id);
        if (it == reg.members.end()) continue;  // destroyed or stopped listening meanwhile
        EventDispatcher* d = it->second;
        auto keepAlive = weak.lock();
        Event e(type);
        e.setTarget(d);
        e.setCurrentTarget(d);
        e.setPhase(Event::AT_TARGET);
        d->invokeListeners(e, false);
    }
}

}  // namespace rt
