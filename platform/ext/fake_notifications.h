// The notifications extension of the tests: answers what it is told to, writes down every
// call in order as one text line ("name(arg,...)", extra records as JSON, a dialog's done
// as callback or null), and lets the test fire both notification events and dismiss the
// latest yes/no dialog. timeFromNow answers nowMs + seconds * 1000.
#pragma once
#include <memory>
#include <string>

#include "platform/ext/fake_calls.h"
#include "platform/ext/notifications.h"

namespace rt::ext {

class FakeNotificationsExtension : public NotificationsExtension, public FakeCalls {
public:
    bool supported = true;
    int supportQuestions = 0;
    bool registered = false;
    NetworkType network = NetworkType::WIFI;
    int64_t nowMs = 0;
    DialogDone lastDialogDone;

    // Makes a fake and installs a factory that answers it; setNotificationsExtensionFactory({})
    // restores the desktop one.
    static std::shared_ptr<FakeNotificationsExtension> install() {
        auto fake = std::make_shared<FakeNotificationsExtension>();
        setNotificationsExtensionFactory([fake] { return fake; });
        return fake;
    }

    // Fires an event as the device would; false when no handler is set.
    bool fireReceived(const std::string& title, const std::string& message, const nlohmann::json& extra) {
        return fire(onNotificationReceived, {NotificationEvent::RECEIVED, title, message, extra});
    }
    bool fireResumed(const std::string& title, const std::string& message, const nlohmann::json& extra) {
        return fire(onResumedFromNotification, {NotificationEvent::RESUMED, title, message, extra});
    }
    // Dismisses the latest yes/no dialog with label; false when it had no done.
    bool dismissDialog(const std::string& label) {
        if (!lastDialogDone) return false;
        auto done = std::move(lastDialogDone);
        lastDialogDone = nullptr;
        done(label);
        return true;
    }

    bool isSupported() override {
        ++supportQuestions;
        record("isSupported", {});
        return supported;
    }
    void vibrate(double duration) override { record("vibrate", {num(duration)}); }
    NetworkType networkType() override {
        record("networkType", {});
        return network;
    }
    void showConfirmationDialog(const std::string& title, const std::string& message,
                                const std::string& buttonLabel) override {
        record("showConfirmationDialog", {title, message, buttonLabel});
    }
    void showYesNoDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                         const std::string& noLabel, DialogDone done) override {
        record("showYesNoDialog", {title, message, yesLabel, noLabel, done ? "callback" : "null"});
        lastDialogDone = std::move(done);
    }
    void registerForNotifications() override {
        record("registerForNotifications", {});
        registered = true;
    }
    bool isRegisteredForNotifications() override {
        record("isRegisteredForNotifications", {});
        return registered;
    }
    int64_t timeFromNow(int seconds) override {
        record("timeFromNow", {std::to_string(seconds)});
        return nowMs + int64_t(seconds) * 1000;
    }
    void scheduleNotification(int id, int64_t timeMs, const std::string& title, const std::string& message,
                              const std::string& action, const nlohmann::json& extra, int last) override {
        record("scheduleNotification", {std::to_string(id), std::to_string(timeMs), title, message, action,
                                        extra.dump(), std::to_string(last)});
    }
    void scheduleRepeatingNotification(int id, int64_t timeMs, int repeat, const std::string& title,
                                       const std::string& message, const std::string& action,
                                       const nlohmann::json& extra) override {
        record("scheduleRepeatingNotification", {std::to_string(id), std::to_string(timeMs), std::to_string(repeat),
                                                 title, message, action, extra.dump()});
    }
    void cancelNotification(int id) override { record("cancelNotification", {std::to_string(id)}); }
    void cancelAllNotifications() override { record("cancelAllNotifications", {}); }

private:
    static bool fire(const EventHandler& handler, const NotificationEvent& e) {
        if (!handler) return false;
        auto keep = handler;  // a handler may replace itself
        keep(e);
        return true;
    }
};

}  // namespace rt::ext
