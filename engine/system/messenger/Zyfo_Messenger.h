// The engine's message bus: named keys, each with an ordered list of callbacks that a
// message sent on the key reaches at once, in order of subscription.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/system/messenger/Zyfo_KeyRegister.h"

class Zyfo_Messenger {
public:
    static constexpr const char* HELP_MESSAGE = "help";

    explicit Zyfo_Messenger(Zyfo_SingletonToken<Zyfo_Messenger>);

    // The one bus; built on the first call with "help" registered (a console command)
    // and its key listing subscribed.
    static Zyfo_Messenger* getInstance();

    bool registerKey(const std::string& key, bool useInConsole);
    bool unRegisterKey(const std::string& key);
    void suscribe(const std::string& key, const Zyfo_MessageCallbackPtr& callback);
    void unsuscribe(const std::string& key, const Zyfo_MessageCallbackPtr& callback);
    // Calls every callback of key, in order; a failing callback is logged and skipped.
    void sendMessage(const std::string& key, const std::any& message = {});
    // How many callbacks the key has; 0 for a key never registered.
    int callbackCount(const std::string& key) const {
        auto it = _messages.find(key);
        return it == _messages.end() || !it->second ? 0 : it->second->callbackCount();
    }

private:
    void listCommands();

    std::map<std::string, std::shared_ptr<Zyfo_KeyRegister>> _messages;
};
