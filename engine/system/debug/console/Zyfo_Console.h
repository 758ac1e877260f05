// The engine's single log and the owner of the debug console window.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IWindow.h"
#include "engine/core/Zyfo_Singleton.h"
#include "platform/object.h"

class Zyfo_ConsoleMessage;
class Zyfo_ConsoleType;

class Zyfo_Console : public rt::Object, public ICommonBehaviour, public IWindow {
public:
    explicit Zyfo_Console(Zyfo_SingletonToken<Zyfo_Console>);
    ~Zyfo_Console() override;

    // The single console, built on the first call.
    static Zyfo_Console* getInstance();

    // The log call. Never fails.
    void addLog(const std::string& origin, const std::string& message, const std::string& type = "Log");

    // The rest of the console's operations are declared by its own implementation.
};
