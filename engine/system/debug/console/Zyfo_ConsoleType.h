// One message type of the console: its name, its colour in the log view and its filter
// switch (on when made).
#pragma once
#include <cstdint>
#include <string>

class Zyfo_ConsoleType {
public:
    Zyfo_ConsoleType(std::string id, uint32_t color) : _id(std::move(id)), _color(color) {}

    uint32_t color() const { return _color; }
    const std::string& id() const { return _id; }
    bool value() const { return _value; }
    void setValue(bool v) { _value = v; }

private:
    std::string _id;
    uint32_t _color;
    bool _value = true;
};
