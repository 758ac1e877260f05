// One parsed frame-label command.
#pragma once
#include <string>

class Zyfo_SmartLabelStruct {
public:
    // The block id as an integer (0 when it is not a number).
    int id() const { return _id; }
    void setId(int v) { _id = v; }
    // The command with its underscore, as "loopIn_"; "" for no command.
    const std::string& command() const { return _command; }
    void setCommand(std::string v) { _command = std::move(v); }
    int parameter() const { return _parameter; }
    void setParameter(int v) { _parameter = v; }
    // The label that closes this one.
    const std::string& end() const { return _end; }
    void setEnd(std::string v) { _end = std::move(v); }
    // The label's name without its parameter.
    const std::string& start() const { return _start; }
    void setStart(std::string v) { _start = std::move(v); }

private:
    int _id = 0;
    std::string _command;
    int _parameter = 0;
    std::string _end;
    std::string _start;
};
