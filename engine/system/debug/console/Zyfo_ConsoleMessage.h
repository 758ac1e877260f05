// One logged message: immutable once made. Copies share the one record, so the log view
// can keep its own list of hundreds of messages cheaply.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Zyfo_ConsoleMessage {
public:
    Zyfo_ConsoleMessage(std::string origin, std::string message, std::string typeMessage, int32_t msgCount)
        : _data(std::make_shared<const Data>(Data{std::move(typeMessage), std::move(message), std::move(origin), msgCount})) {}

    int32_t msgCount() const { return _data->msgCount; }
    const std::string& origin() const { return _data->origin; }
    const std::string& message() const { return _data->message; }
    const std::string& typeMessage() const { return _data->typeMessage; }

private:
    struct Data {
        std::string typeMessage;
        std::string message;
        std::string origin;
        int32_t msgCount;
    };
    std::shared_ptr<const Data> _data;
};
