// One key of the message bus: its console flag and its callbacks.
//
// A callback is a shared Zyfo_MessageCallback, compared by identity: the same pointer
// given to suscribe twice is called twice. A message is any value held in std::any; an
// empty one, nullptr, false, a zero or NaN number, and an empty text count as no message,
// and the callback then gets an empty std::any. A callback that needs its message
// any_casts it; the failure of that cast (or any exception) is logged and skipped.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Zyfo_MessageCallback {
    std::function<void(const std::any&)> fn;
    std::string name;  // its text form in log lines; "[function]" when empty

    std::string text() const { return name.empty() ? "[function]" : name; }
};
using Zyfo_MessageCallbackPtr = std::shared_ptr<Zyfo_MessageCallback>;

// A callback for the bus.
inline Zyfo_MessageCallbackPtr zyfoCallback(std::function<void(const std::any&)> fn, std::string name = "") {
    return std::make_shared<Zyfo_MessageCallback>(Zyfo_MessageCallback{std::move(fn), std::move(name)});
}

// Whether a message counts as no message.
bool zyfoIsNoMessage(const std::any& message);

class Zyfo_KeyRegister {
public:
    explicit Zyfo_KeyRegister(bool useInConsole) : _console(useInConsole) {}

    bool useInConsole() const { return _console; }
    void add(const Zyfo_MessageCallbackPtr& callback);
    // Removes the first occurrence; a Framework Error when it is not there.
    void remove(const Zyfo_MessageCallbackPtr& callback);
    void sendMessage(const std::any& message);
    int callbackCount() const { return static_cast<int>(_callbacks.size()); }

private:
    bool _console;
    std::vector<Zyfo_MessageCallbackPtr> _callbacks;
};
