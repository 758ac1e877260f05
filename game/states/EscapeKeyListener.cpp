/*
 * Subscribes a listener to the engine's keyboard and runs its action on each release of Esc until
 * it is stopped.
 */
#include "game/states/EscapeKeyListener.h"

#include <cstdint>

#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "platform/keys.h"

std::shared_ptr<EscapeKeyListener> EscapeKeyListener::listen(std::function<void()> action) {
    auto listener = std::make_shared<EscapeKeyListener>(std::move(action));
    listener->_on = true;
    Zyfo_InputKeyboard::getInstance()->suscribe(listener);
    return listener;
}

void EscapeKeyListener::stop() {
    // Only the first stop of a running listener unsubscribes; a repeated call, or one before
    // listen, changes nothing.
    if (!_on) return;
    _on = false;
    _action = nullptr;
    Zyfo_InputKeyboard::getInstance()->unsuscribe(sharedAs<IKeyPressed>());
}

void EscapeKeyListener::onKeyUp(int keyCode) {
    if (!_on || static_cast<uint32_t>(keyCode) != rt::key::ESCAPE) return;
    // The action may end this screen and stop the listener: keep it for the call.
    auto action = _action;
    if (action) action();
}
