// The desktop's notifications and dialogs.
//
// - The schedule lives in the local store "CoreMobileNotifications" (one record per id),
//   so it survives a restart. A notification that falls due while the game runs is taken
//   out of the schedule (a repeating one moves on to its next time) and only then
//   delivered as LOCAL_NOTIFICATION_RECEIVED with its extra record, with a debug line;
//   nothing pops up. So a handler that schedules again keeps what it scheduled. One found
//   overdue when the extension is made is dropped without delivery (a repeating one moves
//   on to its next time in the future). Due times are checked once per frame.
// - The repeat of a repeating notification is its period in seconds; 0 or less is refused.
// - Dialogs are the platform's message boxes. A yes/no box closed without a button
//   answers the no label, as Escape does.
// - Vibration writes a debug line and does nothing else.
// - The network type is WIFI while any interface other than loopback is up, else NONE.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ext/notifications.h"
#include "platform/object.h"

namespace rt {
class EventDispatcher;
class SharedObject;
}  // namespace rt

namespace rt::ext {

class DesktopNotificationsExtension : public NotificationsExtension, public Object {
public:
    static constexpr const char* STORE_NAME = "CoreMobileNotifications";
    // The wall clock, in ms since the epoch; tests give their own.
    using Clock = std::function<int64_t()>;

    // Reads the schedule, drops what is overdue and starts watching the frames. clock
    // empty is the system clock.
    static std::shared_ptr<DesktopNotificationsExtension> create(Clock clock = {});
    explicit DesktopNotificationsExtension(Clock clock);
    ~DesktopNotificationsExtension() override;
    void construct() override;

    // The ids scheduled now, in increasing order, and the due time of one (-1 when absent).
    std::vector<int> scheduledIds() const;
    int64_t dueTime(int id) const;

    struct Interface {
        bool up;
        bool loopback;
    };
    static NetworkType networkTypeOf(const std::vector<Interface>& interfaces);

    bool isSupported() override { return true; }
    void vibrate(double duration) override;
    NetworkType networkType() override;
    void showConfirmationDialog(const std::string& title, const std::string& message,
                                const std::string& buttonLabel) override;
    void showYesNoDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                         const std::string& noLabel, DialogDone done) override;
    void registerForNotifications() override { registered_ = true; }
    bool isRegisteredForNotifications() override { return registered_; }
    int64_t timeFromNow(int seconds) override;
    void scheduleNotification(int id, int64_t timeMs, const std::string& title, const std::string& message,
                              const std::string& action, const nlohmann::json& extra, int last) override;
    void scheduleRepeatingNotification(int id, int64_t timeMs, int repeat, const std::string& title,
                                       const std::string& message, const std::string& action,
                                       const nlohmann::json& extra) override;
    void cancelNotification(int id) override;
    void cancelAllNotifications() override;

private:
    // Delivers what is due at now; run once per frame.
    void deliverDue();
    // Takes due entries out of the schedule (or moves repeating ones on); answers them.
    std::vector<NotificationEvent> takeDue(int64_t now, bool deliver, bool& changed);
    void save();
    void refreshNextDue();

    Clock clock_;
    std::shared_ptr<SharedObject> store_;
    std::shared_ptr<EventDispatcher> frameHook_;
    int64_t nextDue_ = INT64_MAX;
    bool registered_ = false;
};

}  // namespace rt::ext
