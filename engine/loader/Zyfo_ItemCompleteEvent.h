// The asset loader's announcement of one finished load (COMPLETE or ERROR), of type
// Zyfo_Loader::ITEM_COMPLETE.
#pragma once
#include <string>

#include "platform/events.h"

class Zyfo_ItemCompleteEvent : public rt::Event {
public:
    Zyfo_ItemCompleteEvent(std::string type, int id, int status, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable), _id(id), _status(status) {}

    int id() const { return _id; }
    int status() const { return _status; }

private:
    int _id;
    int _status;
};
