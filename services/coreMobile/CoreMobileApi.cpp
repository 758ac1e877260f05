/*
 * Passes the game's device requests to the notifications extension and brings notification events
 * back. Requests go out through the extension pointer, and scheduling first brings the delay into
 * range. Events come back through the relay that registerForNotifications attaches, then
 * onNotification, then the callback held by startSession. Start the session before registering:
 * registering does not make the extension, and an event that finds no callback is dropped.
 */
#include "services/coreMobile/CoreMobileApi.h"

#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "platform/ext/notifications.h"

namespace {

void log(const std::string& origin, const std::string& message, const std::string& type = "Log") {
    Zyfo_Console::getInstance()->addLog(origin, message, type);
}

// NONE leaves the switch and shares the last return with any value outside the enumerators. There
// is no default case, so a compiler that checks switches can point out a new enumerator left
// unhandled.
int networkCode(rt::ext::NetworkType type) {
    switch (type) {
        case rt::ext::NetworkType::WIFI: return Zyfo_CoreMobile::NETWORK_WIFI;
        case rt::ext::NetworkType::MOBILE: return Zyfo_CoreMobile::NETWORK_MOBILE;
        case rt::ext::NetworkType::NONE: break;
    }
    return Zyfo_CoreMobile::NETWORK_NONE;
}

}  // namespace

CoreMobileApi::CoreMobileApi() = default;

// Makes the extension on the first call and returns the same one afterwards. Only isSupported and
// startSession come through here; the other methods test _extension themselves, so they never
// create it as a side effect.
rt::ext::NotificationsExtension& CoreMobileApi::extension() {
    if (!_extension) _extension = rt::ext::makeNotificationsExtension();
    return *_extension;
}

void CoreMobileApi::track(const std::string& action, const std::optional<std::string>& label) {
    Zyfo_Ganalytics::getInstance()->trackEvent(ANALYTICS_ID, action, label);
}

// With the maximum of 315360000, a delay of -5 becomes 0 and 400000000 becomes 315360000, each
// with a Warning. A delay of 0 or of exactly the maximum passes unchanged and logs nothing.
int CoreMobileApi::clampDelay(int delaySeconds, const std::string& origin) {
    const int clamped = delaySeconds < 0 ? 0 : delaySeconds > MAX_DELAY_SECONDS ? MAX_DELAY_SECONDS : delaySeconds;
    if (clamped != delaySeconds)
        log(origin, "delay " + std::to_string(delaySeconds) + " s taken as " + std::to_string(clamped) + " s",
            "Warning");
    return clamped;
}

// The answer is not kept: each call asks the extension again and adds another analytics event and
// console line.
bool CoreMobileApi::isSupported() {
    const bool supported = extension().isSupported();
    track(supported ? "support" : "not support");
    log(supported ? "CoreMobile Support" : "CoreMobile Not Support", "");
    return supported;
}

void CoreMobileApi::startSession(const std::shared_ptr<ICoreMobile>&, const std::string&,
                                 NotificationCallback callback, const std::any&) {
    // Called only for its effect of making the extension, which opens the other operations. A
    // later session keeps the extension and replaces the callback.
    extension();
    _callbackFunction = std::move(callback);
}

void CoreMobileApi::vibrate(double duration) {
    if (!_extension) return;
    _extension->vibrate(duration);
    track("vibrate");
    log("CoreMobile", "vibrate");
}

int CoreMobileApi::getNetworkType() {
    // NETWORK_NONE therefore means either no connection or that the extension has not been made
    // yet.
    return _extension ? networkCode(_extension->networkType()) : Zyfo_CoreMobile::NETWORK_NONE;
}

void CoreMobileApi::showModalConfirmationDialog(const std::string& title, const std::string& message,
                                                const std::string& buttonLabel) {
    if (!_extension) return;
    _extension->showConfirmationDialog(title, message, buttonLabel);
    track("showModalConfirmationDialog");
    log("CoreMobile", "showModalConfirmationDialog");
}

void CoreMobileApi::registerForNotifications() {
    if (!_extension) return;
    _extension->registerForNotifications();
    // The extension stores the relay and this object holds the extension, so a strong pointer
    // would keep both alive for good. weak_from_this is empty when no shared_ptr owns the object,
    // and the relay would then drop every event.
    std::weak_ptr<CoreMobileApi> weak = weak_from_this();
    auto relay = [weak](const rt::ext::NotificationEvent& e) {
        if (auto self = weak.lock()) self->onNotification(e);
    };
    // One handler per event: attaching again replaces it.
    _extension->onNotificationReceived = relay;
    _extension->onResumedFromNotification = relay;
    track("registerForNotifications");
    log("CoreMobile", "registerForNotifications");
}

bool CoreMobileApi::isRegisteredForNotifications() { return _extension && _extension->isRegisteredForNotifications(); }

// The id is the one cancelLocalNotification takes to withdraw the notification later.
void CoreMobileApi::scheduleLocalNotification(int id, int delaySeconds, const std::string& title,
                                              const std::string& message, const std::string& action,
                                              const nlohmann::json& extra) {
    if (!_extension) return;
    const std::string origin = "CoreMobile:scheduleLocalNotification";
    // Clamped before timeFromNow, so a negative delay is scheduled for now and not for a time
    // already past.
    const int delay = clampDelay(delaySeconds, origin);
    track("scheduleLocalNotification", std::to_string(id));
    log(origin, "id:" + std::to_string(id) + " title:" + title);
    _extension->scheduleNotification(id, _extension->timeFromNow(delay), title, message, action, extra, 0);
}

void CoreMobileApi::scheduleRepeatingLocalNotification(int id, int delaySeconds, int repeat, const std::string& title,
                                                       const std::string& message, const std::string& action,
                                                       const nlohmann::json& extra) {
    if (!_extension) return;
    const std::string origin = "CoreMobile:scheduleRepeatingLocalNotification";
    // Tested before the clamp and the tracking, so a call with repeat 0 leaves no delay warning
    // and no analytics event. A positive repeat is handed on unchanged.
    if (repeat <= 0) {
        log(origin, "id:" + std::to_string(id) + " repeat " + std::to_string(repeat) + " is not a repeat; refused",
            "Warning");
        return;
    }
    const int delay = clampDelay(delaySeconds, origin);
    track("scheduleRepeatingLocalNotification", std::to_string(id));
    log(origin, "id:" + std::to_string(id) + " title:" + title);
    _extension->scheduleRepeatingNotification(id, _extension->timeFromNow(delay), repeat, title, message, action,
                                              extra);
}

// Cancelling is neither tracked nor logged, unlike scheduling.
void CoreMobileApi::cancelLocalNotification(int id) {
    if (_extension) _extension->cancelNotification(id);
}

void CoreMobileApi::cancelAllLocalNotifications() {
    if (_extension) _extension->cancelAllNotifications();
}

// Without an extension no dialog appears and callBackFunction is not called, so a caller must not
// wait for an answer.
void CoreMobileApi::showModalYesNoDialog(const std::string& title, const std::string& desc,
                                         const std::string& yesText, const std::string& noText,
                                         DialogCallback callBackFunction) {
    if (_extension) _extension->showYesNoDialog(title, desc, yesText, noText, std::move(callBackFunction));
}

// Both notification events end here. An event without a session callback is neither tracked nor
// kept for a later session.
void CoreMobileApi::onNotification(const rt::ext::NotificationEvent& event) {
    if (!_callbackFunction) return;
    // The type becomes part of the action, and title and message are joined as the label: "Hi" and
    // "there" give "Hi there".
    track("onNotification:" + event.type, event.title + " " + event.message);
    // The extra data is written on one line. The replace handler puts a replacement character
    // where the text is not valid UTF-8; the default handler would throw, and the callback below
    // would not be reached.
    log("CoreMobile", "type:" + event.type + "message:" + event.message + "extra:" +
                          event.extra.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    auto callback = _callbackFunction;  // the callback may start a new session
    callback(event.type, event.title, event.message, event.extra);
}
