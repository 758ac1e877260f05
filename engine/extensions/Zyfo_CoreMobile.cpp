/*
 * Stands between the game and the device implementation it is given: startSession settles which
 * implementation is in use, and the forwarding operations fetch it through active() and pass their
 * arguments along. The support flag goes from false to true and never back, and a null or
 * unsupported implementation cannot displace a running one, so a true flag also means that the
 * stored pointer is set. Callbacks are moved on to the implementation and not kept here. extraId
 * uses none of this state and only reads a notification record.
 */
#include "engine/extensions/Zyfo_CoreMobile.h"

#include <climits>

#include "engine/system/debug/console/Zyfo_Console.h"

Zyfo_CoreMobile::Zyfo_CoreMobile(Zyfo_SingletonToken<Zyfo_CoreMobile>) {}

Zyfo_CoreMobile* Zyfo_CoreMobile::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_CoreMobile> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_CoreMobile(Zyfo_SingletonToken<Zyfo_CoreMobile>{}));
}

std::optional<int> Zyfo_CoreMobile::extraId(const nlohmann::json& extra) {
    if (!extra.is_object()) return std::nullopt;
    auto it = extra.find("id");
    if (it == extra.end() || !it->is_number_integer()) return std::nullopt;
    // The range is tested on the unsigned value before any signed conversion. 18446744073709551615
    // read as int64_t would turn into -1 and pass the test below; here it exceeds INT_MAX and
    // gives nothing, while 2147483647 is still accepted.
    if (it->is_number_unsigned()) {
        const auto u = it->get<uint64_t>();
        if (u > uint64_t(INT_MAX)) return std::nullopt;
        return int(u);
    }
    const auto v = it->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

// The returned shared_ptr is a copy, so the implementation outlives a call during which
// startSession replaces it.
std::shared_ptr<ICoreMobile> Zyfo_CoreMobile::active() const { return _isSupported ? _coreMobile : nullptr; }

bool Zyfo_CoreMobile::isSupported() { return _isSupported; }

void Zyfo_CoreMobile::startSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id,
                                   NotificationCallback callback, const std::any& options) {
    const bool supported = impl && impl->isSupported();
    if (!supported && _isSupported) {
        // Handing calls to an implementation that was never started would lose them all.
        Zyfo_Console::getInstance()->addLog("Zyfo_CoreMobile::startSession",
                                            "the service is running; an implementation without support is refused",
                                            "Warning");
        return;
    }
    // A null or unsupported implementation gets here only while the flag is still false, so
    // active() keeps answering null after it is stored.
    _coreMobile = impl;
    if (!supported) return;
    // Set before the implementation starts, so that a call back into this manager from inside its
    // startSession is already handed on.
    _isSupported = true;
    impl->startSession(impl, id, std::move(callback), options);
}

// Every other operation is handed on unchanged.
#define ZYFO_FORWARD(call) \
    if (auto c = active()) c->call

void Zyfo_CoreMobile::vibrate(double duration) { ZYFO_FORWARD(vibrate(duration)); }

int Zyfo_CoreMobile::getNetworkType() {
    auto c = active();
    return c ? c->getNetworkType() : NETWORK_NONE;
}

void Zyfo_CoreMobile::showModalConfirmationDialog(const std::string& title, const std::string& message,
                                                  const std::string& buttonLabel) {
    ZYFO_FORWARD(showModalConfirmationDialog(title, message, buttonLabel));
}

void Zyfo_CoreMobile::registerForNotifications() { ZYFO_FORWARD(registerForNotifications()); }

bool Zyfo_CoreMobile::isRegisteredForNotifications() {
    auto c = active();
    return c && c->isRegisteredForNotifications();
}

void Zyfo_CoreMobile::scheduleLocalNotification(int id, int delaySeconds, const std::string& title,
                                                const std::string& message, const std::string& action,
                                                const nlohmann::json& extra) {
    ZYFO_FORWARD(scheduleLocalNotification(id, delaySeconds, title, message, action, extra));
}

void Zyfo_CoreMobile::scheduleRepeatingLocalNotification(int id, int delaySeconds, int repeat,
                                                         const std::string& title, const std::string& message,
                                                         const std::string& action, const nlohmann::json& extra) {
    ZYFO_FORWARD(scheduleRepeatingLocalNotification(id, delaySeconds, repeat, title, message, action, extra));
}

void Zyfo_CoreMobile::cancelLocalNotification(int id) { ZYFO_FORWARD(cancelLocalNotification(id)); }

void Zyfo_CoreMobile::cancelAllLocalNotifications() { ZYFO_FORWARD(cancelAllLocalNotifications()); }

void Zyfo_CoreMobile::showModalYesNoDialog(const std::string& title, const std::string& desc,
                                           const std::string& yesText, const std::string& noText,
                                           DialogCallback callBackFunction) {
    // The move runs only when active() gives an implementation; otherwise the callback is
    // destroyed unheard on return.
    ZYFO_FORWARD(showModalYesNoDialog(title, desc, yesText, noText, std::move(callBackFunction)));
}

#undef ZYFO_FORWARD
