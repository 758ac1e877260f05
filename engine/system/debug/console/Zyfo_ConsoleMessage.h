// One logged message: immutable once made.
#pragma once
#include <cstdint>
#include <string>

class Zyfo_ConsoleMessage {
public:
    Zyfo_ConsoleMessage(std::string origin, std::string message, std::string typeMessage, int32_t msgCount)
        : _typeMessage(std::move(typeMessage)), _message(std::move(message)), _origin(std::move(origin)),
          _msgCount(msgCount) {}

    int32_t msgCount() const { return _msgCount; }
    const std::string& origin() const { return _origin; }
    const std::string& message() const { return _message; }
    const std::string& typeMessage() const { return _typeMessage; }

private:
    std::string _typeMessage;
    std::string _message;
    std::string _origin;
    int32_t _msgCount;
};
