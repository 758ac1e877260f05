/*
 * Turns the stage's key events into a sorted list of held codes that can be polled, and passes
 * each event on to subscribers. init hooks two listeners on the stage; they lead to onKeyDown and
 * onKeyUp, which run deliver first and edit _keys afterwards. A subscriber can therefore still
 * read the state from before the event. _keys stays ascending and free of duplicates, which the
 * early exit in isKeyDown depends on.
 */
#include "engine/system/input/Zyfo_InputKeyboard.h"

#include <algorithm>

Zyfo_InputKeyboard::Zyfo_InputKeyboard(Zyfo_SingletonToken<Zyfo_InputKeyboard>) {}

Zyfo_InputKeyboard::~Zyfo_InputKeyboard() {
    if (auto s = _stage.lock()) s->removeListenersOf(this);
}

Zyfo_InputKeyboard* Zyfo_InputKeyboard::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_InputKeyboard> slot;
    if (auto* instance = slot.get()) return instance;
    auto* holder = new std::shared_ptr<Zyfo_InputKeyboard>(
        std::make_shared<Zyfo_InputKeyboard>(Zyfo_SingletonToken<Zyfo_InputKeyboard>()));
    return slot.publish(holder->get(), holder);
}

void Zyfo_InputKeyboard::init(const std::shared_ptr<rt::Stage>& stage) {
    // A null stage returns before the flag is set, so a later call with a real stage can still
    // succeed.
    if (_initialised || !stage) return;
    _initialised = true;
    _stage = stage;
    // The listeners hold a weak pointer, so the stage does not keep the tracker alive.
    std::weak_ptr<Zyfo_InputKeyboard> self = sharedAs<Zyfo_InputKeyboard>();
    stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, [self](rt::Event& e) {
        auto me = self.lock();
        auto* ke = dynamic_cast<rt::KeyboardEvent*>(&e);
        if (me && ke) me->onKeyDown(ke->keyCode);
    });
    stage->addEventListener(rt::KeyboardEvent::KEY_UP, this, [self](rt::Event& e) {
        auto me = self.lock();
        auto* ke = dynamic_cast<rt::KeyboardEvent*>(&e);
        if (me && ke) me->onKeyUp(ke->keyCode);
    });
}

void Zyfo_InputKeyboard::init(rt::Stage* stage) {
    init(stage ? stage->sharedAs<rt::Stage>() : std::shared_ptr<rt::Stage>());
}

void Zyfo_InputKeyboard::suscribe(const std::shared_ptr<IKeyPressed>& subscriber) {
    if (!subscriber || std::find(_suscribers.begin(), _suscribers.end(), subscriber) != _suscribers.end()) return;
    _suscribers.push_back(subscriber);
}

void Zyfo_InputKeyboard::unsuscribe(const std::shared_ptr<IKeyPressed>& subscriber) {
    auto it = std::find(_suscribers.begin(), _suscribers.end(), subscriber);
    if (subscriber && it != _suscribers.end()) _suscribers.erase(it);
}

void Zyfo_InputKeyboard::deliver(bool down, uint32_t keyCode) {
    // Over a snapshot: a handler may subscribe or unsubscribe; one removed meanwhile is
    // skipped, one added meanwhile first hears the next event.
    const std::vector<std::shared_ptr<IKeyPressed>> snapshot = _suscribers;
    for (const auto& s : snapshot) {
        if (std::find(_suscribers.begin(), _suscribers.end(), s) == _suscribers.end()) continue;
        if (down)
            s->onKeyDown(static_cast<int>(keyCode));
        else
            s->onKeyUp(static_cast<int>(keyCode));
    }
}

void Zyfo_InputKeyboard::onKeyDown(uint32_t keyCode) {
    // Delivered before the insert: inside a handler isKeyDown(keyCode) is false on the first press
    // and true on a repeat.
    deliver(true, keyCode);
    // The insertion point keeps the order: with 17 and 65 held, 32 goes between them, and a second
    // 32 is not inserted.
    auto it = std::lower_bound(_keys.begin(), _keys.end(), keyCode);
    if (it == _keys.end() || *it != keyCode) _keys.insert(it, keyCode);
}

void Zyfo_InputKeyboard::onKeyUp(uint32_t keyCode) {
    deliver(false, keyCode);
    auto it = std::lower_bound(_keys.begin(), _keys.end(), keyCode);
    if (it != _keys.end() && *it == keyCode) _keys.erase(it);
}

bool Zyfo_InputKeyboard::isKeyDown(uint32_t keyCode) const {
    for (uint32_t k : _keys) {
        if (k == keyCode) return true;
        // The list is ascending, so a larger code proves the wanted one is absent: looking for 40
        // in 17, 65 stops at 65.
        if (k > keyCode) return false;
    }
    return false;
}

bool Zyfo_InputKeyboard::isComboDown(const std::vector<uint32_t>& keyCodes) const {
    for (uint32_t k : keyCodes)
        if (!isKeyDown(k)) return false;
    return true;
}

// Subscribers get no onKeyUp for the keys dropped here.
void Zyfo_InputKeyboard::clearKeys() { _keys.clear(); }

std::vector<uint32_t> Zyfo_InputKeyboard::getPressedKeys() const { return _keys; }
