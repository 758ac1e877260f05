// Test helper: the debug-output lines and the console messages logged while it lives.
#pragma once
#include <string>
#include <vector>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/runtime.h"

struct LogCapture {
    std::vector<std::string> lines;
    size_t firstMessage = 0;  // messages before the capture started
    int firstNumber = 0;

    LogCapture() {
        Zyfo_Console::getInstance();
        rt::setTraceSink([this](const std::string& line) { lines.push_back(line); });
        const auto* list = Zyfo_Console::messages();
        firstMessage = list ? list->size() : 0;
    }
    ~LogCapture() { rt::setTraceSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The console messages logged since the capture started, as "origin;message;type".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        const auto* list = Zyfo_Console::messages();
        if (!list) return out;
        for (size_t i = firstMessage; i < list->size(); ++i) {
            const auto& m = (*list)[i];
            out.push_back(m.origin() + ";" + m.message() + ";" + m.typeMessage());
        }
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& m : messages())
            if (m == line) return true;
        return false;
    }
};
