// The notifications extension of a device without local notifications: unsupported, does
// nothing, answers no network and not registered.
#pragma once
#include "platform/ext/notifications.h"

namespace rt::ext {

// makeNotificationsExtension() falls back on this when an installed factory answers null. The
// event handlers inherited from the base can be set, but no method here calls them.
class NullNotificationsExtension : public NotificationsExtension {
public:
    bool isSupported() override { return false; }
    void vibrate(double) override {}
    NetworkType networkType() override { return NetworkType::NONE; }
    void showConfirmationDialog(const std::string&, const std::string&, const std::string&) override {}
    // The callback is dropped unanswered, so code that continues only in done doesn't continue
    // here.
    void showYesNoDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                         DialogDone) override {}
    void registerForNotifications() override {}
    bool isRegisteredForNotifications() override { return false; }
    // The answer is 0 for each delay, so timeFromNow(60) is the epoch and not a minute from now;
    // the schedule methods below ignore the time they get.
    int64_t timeFromNow(int) override { return 0; }
    void scheduleNotification(int, int64_t, const std::string&, const std::string&, const std::string&,
                              const nlohmann::json&, int) override {}
    void scheduleRepeatingNotification(int, int64_t, int, const std::string&, const std::string&, const std::string&,
                                       const nlohmann::json&) override {}
    void cancelNotification(int) override {}
    void cancelAllNotifications() override {}
};

}  // namespace rt::ext
