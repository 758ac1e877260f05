// The local-notification and native-dialog extension: what the game's device services
// need of the device. One-time and repeating local notifications with an extra record
// that comes back on delivery, their cancellation, one-button and yes/no modal dialogs,
// vibration and the network type.
//
// Events reach the handlers that the game sets, on the main thread and never inside the
// call that caused them. The game gets its extension from makeNotificationsExtension()
// and never knows which one it has: the desktop one, the fake of the tests or the null one
// (unsupported).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rt::ext {

enum class NetworkType { NONE = 0, WIFI = 1, MOBILE = 2 };

// A notification event: its type (one of the two below), the notification's texts and
// the extra record it was scheduled with.
struct NotificationEvent {
    static constexpr const char* RECEIVED = "LOCAL_NOTIFICATION_RECEIVED";
    static constexpr const char* RESUMED = "RESUMED_FROM_LOCAL_NOTIFICATION";
    std::string type;
    std::string title;
    std::string message;
    nlohmann::json extra;
};

class NotificationsExtension {
public:
    using EventHandler = std::function<void(const NotificationEvent&)>;
    // Gets the label of the button that dismissed a dialog.
    using DialogDone = std::function<void(const std::string& label)>;

    virtual ~NotificationsExtension() = default;

    // A notification arrived while the application runs; the application was opened or
    // resumed from a notification. Set by the game; empty handlers drop the event.
    EventHandler onNotificationReceived;
    EventHandler onResumedFromNotification;

    virtual bool isSupported() = 0;

    virtual void vibrate(double duration) = 0;
    virtual NetworkType networkType() = 0;

    virtual void showConfirmationDialog(const std::string& title, const std::string& message,
                                        const std::string& buttonLabel) = 0;
    // done (may be empty) gets the label of the button that dismissed the dialog.
    virtual void showYesNoDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                                 const std::string& noLabel, DialogDone done) = 0;

    virtual void registerForNotifications() = 0;
    virtual bool isRegisteredForNotifications() = 0;

    // The time seconds from now, in ms since the epoch: what the schedule calls take.
    virtual int64_t timeFromNow(int seconds) = 0;
    // Schedules notification id at timeMs, replacing one of the same id. last is the
    // one-time request's last integer, 0.
    virtual void scheduleNotification(int id, int64_t timeMs, const std::string& title, const std::string& message,
                                      const std::string& action, const nlohmann::json& extra, int last) = 0;
    // The same for a notification that fires again every repeat seconds after timeMs.
    virtual void scheduleRepeatingNotification(int id, int64_t timeMs, int repeat, const std::string& title,
                                               const std::string& message, const std::string& action,
                                               const nlohmann::json& extra) = 0;
    virtual void cancelNotification(int id) = 0;
    virtual void cancelAllNotifications() = 0;
};

// A new extension from the installed factory; the desktop one unless a test installed
// another. Never null: a factory that answers null gives the null extension.
std::shared_ptr<NotificationsExtension> makeNotificationsExtension();
// Installs the factory that makeNotificationsExtension() uses; an empty function restores
// the desktop default.
void setNotificationsExtensionFactory(std::function<std::shared_ptr<NotificationsExtension>()> factory);

}  // namespace rt::ext
