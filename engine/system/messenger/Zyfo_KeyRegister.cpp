/*
 * Keeps the callbacks of one key and runs them in order for each message. sendMessage first passes
 * the value through zyfoIsNoMessage, so that all the forms of "nothing" reach callbacks as one
 * empty std::any. A callback that fails is logged and the rest still run, so the sender does not
 * learn of the failure.
 */
#include "engine/system/messenger/Zyfo_KeyRegister.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"

namespace {
template <class T>
bool isZero(const std::any& m) {
    // std::any matches exact types only, so the type is checked first; any_cast to a different
    // type would throw.
    return m.type() == typeid(T) && std::any_cast<T>(m) == T(0);
}
}  // namespace

bool zyfoIsNoMessage(const std::any& m) {
    if (!m.has_value()) return true;
    const auto& t = m.type();
    if (t == typeid(std::nullptr_t)) return true;
    if (t == typeid(bool)) return !std::any_cast<bool>(m);
    if (t == typeid(double)) {
        const double v = std::any_cast<double>(m);
        // Negative zero also equals 0. NaN equals nothing, itself included, and needs its own
        // test.
        return v == 0 || std::isnan(v);
    }
    if (t == typeid(float)) {
        const float v = std::any_cast<float>(m);
        return v == 0 || std::isnan(v);
    }
    if (t == typeid(std::string)) return std::any_cast<const std::string&>(m).empty();
    // A string literal put in a std::any is stored as const char*. A plain char* is another type
    // and counts as a message, even when null.
    if (t == typeid(const char*)) {
        const char* s = std::any_cast<const char*>(m);
        return !s || !*s;
    }
    // A type not named in this function answers false here and so counts as a real message.
    return isZero<int>(m) || isZero<unsigned>(m) || isZero<long>(m) || isZero<unsigned long>(m) ||
           isZero<long long>(m) || isZero<unsigned long long>(m) || isZero<short>(m) || isZero<unsigned short>(m) ||
           isZero<char>(m) || isZero<signed char>(m) || isZero<unsigned char>(m);
}

// Neither null nor duplicates are checked. sendMessage dereferences each entry, so the caller must
// keep null out, as Zyfo_Messenger::suscribe does.
void Zyfo_KeyRegister::add(const Zyfo_MessageCallbackPtr& callback) { _callbacks.push_back(callback); }

void Zyfo_KeyRegister::remove(const Zyfo_MessageCallbackPtr& callback) {
    auto it = callback ? std::find(_callbacks.begin(), _callbacks.end(), callback) : _callbacks.end();
    if (it == _callbacks.end()) {
        Zyfo_Console::getInstance()->addLog("Zyfo_KeyRegister::remove",
                                            "Function " + (callback ? callback->text() : std::string("null")) +
                                                " is not registered in the key",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _callbacks.erase(it);
}

void Zyfo_KeyRegister::sendMessage(const std::any& message) {
    static const std::any none;
    const std::any& argument = zyfoIsNoMessage(message) ? none : message;
    // A copy: a callback may subscribe or unsubscribe while the message travels; the
    // callbacks listed when the delivery starts are the ones reached.
    const auto pass = _callbacks;
    for (const auto& callback : pass) {
        bool failed = !callback->fn;
        if (!failed) {
            try {
                callback->fn(argument);
            } catch (...) {
                // Catches everything, so one throwing callback cannot keep the message from those
                // after it.
                failed = true;
            }
        }
        if (failed) {
            Zyfo_Console::getInstance()->addLog("Zyfo_KeyRegister::sendMessage",
                                                "Can't send message to function " + callback->text(),
                                                Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        }
    }
}
