// What an object watched in the debug console offers (Zyfo_Console::addWatch).
#pragma once
#include <string>

// What a watched object offers: the text of its property of a given name. An object that
// does not implement it, or lacks the name, shows WATCH_UNKNOWN.
class IWatchable {
public:
    static inline const std::string WATCH_UNKNOWN = "undefined";
    virtual ~IWatchable() = default;
    // The property's current value as text, or WATCH_UNKNOWN.
    virtual std::string watchValue(const std::string& name) const = 0;
};
