// The device services: local notifications, native modal dialogs, vibration and the
// network type.
//
// Callers never hold an implementation: they go through Zyfo_CoreMobile::getInstance(),
// which forwards to the implementation given to its startSession only while that
// implementation reported itself supported.
//
// A notification's extra record is a JSON object of named values; it comes back with the
// notification. A free object (options) is a std::any, empty when absent.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class ICoreMobile {
public:
    // Called for every notification event with its type (LOCAL_NOTIFICATION_RECEIVED or
    // RESUMED_FROM_LOCAL_NOTIFICATION of Zyfo_CoreMobile), title, message and extra record.
    using NotificationCallback = std::function<void(const std::string& type, const std::string& title,
                                                    const std::string& message, const nlohmann::json& extra)>;
    // Gets the label of the button that dismissed a dialog.
    using DialogCallback = std::function<void(const std::string& label)>;

    virtual ~ICoreMobile() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id,
                              NotificationCallback callback, const std::any& options) = 0;
    virtual void vibrate(double duration) = 0;
    virtual int getNetworkType() = 0;
    virtual void showModalConfirmationDialog(const std::string& title, const std::string& message,
                                             const std::string& buttonLabel) = 0;
    virtual void registerForNotifications() = 0;
    virtual bool isRegisteredForNotifications() = 0;
    virtual void scheduleLocalNotification(int id, int delaySeconds, const std::string& title,
                                           const std::string& message, const std::string& action,
                                           const nlohmann::json& extra) = 0;
    virtual void scheduleRepeatingLocalNotification(int id, int delaySeconds, int repeat, const std::string& title,
                                                    const std::string& message, const std::string& action,
                                                    const nlohmann::json& extra) = 0;
    virtual void cancelLocalNotification(int id) = 0;
    virtual void cancelAllLocalNotifications() = 0;
    virtual void showModalYesNoDialog(const std::string& title, const std::string& desc, const std::string& yesText,
                                      const std::string& noText, DialogCallback callBackFunction) = 0;
};
