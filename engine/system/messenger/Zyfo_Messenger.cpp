/*
 * Maps key names to registers and forwards subscriptions and messages to them. A key must be
 * registered before it can be used: suscribe, unsuscribe and sendMessage on an unknown key log an
 * error and do nothing else. Registers are held by shared_ptr so that a delivery can outlast the
 * removal of its key. Sending is synchronous, so the callbacks have run by the time sendMessage
 * returns.
 */
#include "engine/system/messenger/Zyfo_Messenger.h"

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

namespace {
Zyfo_SingletonSlot<Zyfo_Messenger> s_slot;

void log(const std::string& origin, const std::string& message, const char* type) {
    Zyfo_Console::getInstance()->addLog(origin, message, type);
}
}  // namespace

Zyfo_Messenger::Zyfo_Messenger(Zyfo_SingletonToken<Zyfo_Messenger>) {}

Zyfo_Messenger* Zyfo_Messenger::getInstance() {
    if (auto* instance = s_slot.get()) return instance;
    // Built whole before it is published.
    auto* bus = new Zyfo_Messenger(Zyfo_SingletonToken<Zyfo_Messenger>{});
    // Has to come before the subscription, since suscribe refuses a key that is not registered.
    bus->registerKey(HELP_MESSAGE, true);
    bus->suscribe(HELP_MESSAGE,
                  zyfoCallback([bus](const std::any&) { bus->listCommands(); }, "Zyfo_Messenger::listCommands"));
    return s_slot.publish(bus);
}

bool Zyfo_Messenger::registerKey(const std::string& key, bool useInConsole) {
    // A second registration keeps the existing register with its callbacks and its console flag;
    // the new flag is ignored.
    if (_messages.count(key)) {
        log("Zyfo_Messenger::registerKey", "Key " + key + " is already registered", Zyfo_ConsoleMessageTypes::WARNING);
        return false;
    }
    _messages[key] = std::make_shared<Zyfo_KeyRegister>(useInConsole);
    return true;
}

bool Zyfo_Messenger::unRegisterKey(const std::string& key) {
    // erase returns the number of entries removed, 0 or 1. The key's callbacks go with its entry,
    // so registering the name again starts with an empty list.
    if (!_messages.erase(key)) {
        log("Zyfo_Messenger::unRegisterKey", "Key " + key + " is not registered", Zyfo_ConsoleMessageTypes::WARNING);
        return false;
    }
    return true;
}

void Zyfo_Messenger::suscribe(const std::string& key, const Zyfo_MessageCallbackPtr& callback) {
    // Null is stopped here because the register stores whatever it is given and dereferences it on
    // delivery.
    if (!callback) {
        log("Zyfo_Messenger::suscribe", "callback is null", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    auto it = _messages.find(key);
    if (it == _messages.end()) {
        log("Zyfo_Messenger::suscribe", "the key doesn't exists:" + key, Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    it->second->add(callback);
}

void Zyfo_Messenger::unsuscribe(const std::string& key, const Zyfo_MessageCallbackPtr& callback) {
    auto it = _messages.find(key);
    if (it == _messages.end()) {
        log("Zyfo_Messenger::unsuscribe", "Key " + key + " is not registered", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // A null callback is passed on; the register logs it as "null" and removes nothing.
    it->second->remove(callback);
}

void Zyfo_Messenger::sendMessage(const std::string& key, const std::any& message) {
    auto it = _messages.find(key);
    if (it == _messages.end()) {
        log("Zyfo_Messenger::sendMessage", "The key is not registered", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // The register stays alive through the delivery even if a callback unregisters its key.
    auto reg = it->second;
    reg->sendMessage(message);
}

void Zyfo_Messenger::listCommands() {
    // The map is ordered by key, so the commands are logged in string order, whatever the order of
    // registration. Keys registered with a false flag are left out.
    for (const auto& [key, reg] : _messages) {
        if (reg->useInConsole()) log("Zyfo_Messenger::Command", key, Zyfo_ConsoleMessageTypes::LOG);
    }
}
