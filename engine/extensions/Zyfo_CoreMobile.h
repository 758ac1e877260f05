// The run's device-services manager. startSession keeps the implementation and asks it
// once whether it is supported; only then is the manager supported (for the rest of the
// run) and every call is handed on to the implementation with the same arguments. Before
// that, or when the implementation is null or unsupported, queries answer NETWORK_NONE or
// false, every other call does nothing and no callback is ever called.
//
// Once supported, a later startSession replaces the implementation only with one that
// answers supported (and so is started); any other is refused with a Warning and the
// running implementation is kept.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/ICoreMobile.h"

class Zyfo_CoreMobile : public ICoreMobile {
public:
    static constexpr int NETWORK_NONE = 0;
    static constexpr int NETWORK_WIFI = 1;
    static constexpr int NETWORK_MOBILE = 2;
    static inline const std::string LOCAL_NOTIFICATION_RECEIVED = "LOCAL_NOTIFICATION_RECEIVED";
    static inline const std::string RESUMED_FROM_LOCAL_NOTIFICATION = "RESUMED_FROM_LOCAL_NOTIFICATION";

    explicit Zyfo_CoreMobile(Zyfo_SingletonToken<Zyfo_CoreMobile>);

    // The one manager of the run, built on the first call.
    static Zyfo_CoreMobile* getInstance();

    // The field id of a notification's extra record when it is there and a whole number;
    // nothing for a record that is missing or not a record, a missing id or one of another
    // kind (a text "100" is not the id 100).
    static std::optional<int> extraId(const nlohmann::json& extra);

    bool isSupported() override;
    void startSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id, NotificationCallback callback,
                      const std::any& options) override;
    void vibrate(double duration) override;
    int getNetworkType() override;
    void showModalConfirmationDialog(const std::string& title, const std::string& message,
                                     const std::string& buttonLabel) override;
    void registerForNotifications() override;
    bool isRegisteredForNotifications() override;
    void scheduleLocalNotification(int id, int delaySeconds, const std::string& title, const std::string& message,
                                   const std::string& action, const nlohmann::json& extra) override;
    void scheduleRepeatingLocalNotification(int id, int delaySeconds, int repeat, const std::string& title,
                                            const std::string& message, const std::string& action,
                                            const nlohmann::json& extra) override;
    void cancelLocalNotification(int id) override;
    void cancelAllLocalNotifications() override;
    void showModalYesNoDialog(const std::string& title, const std::string& desc, const std::string& yesText,
                              const std::string& noText, DialogCallback callBackFunction) override;

private:
    // The implementation when calls may go to it, else null. Callers keep the answer for
    // the length of their call.
    std::shared_ptr<ICoreMobile> active() const;

    std::shared_ptr<ICoreMobile> _coreMobile;
    bool _isSupported = false;
};
