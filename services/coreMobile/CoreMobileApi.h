// The game's device services over the notifications extension. It reports its support
// and its requests to analytics under the category "CoreMobile" and to the console, and
// relays both notification events to the session callback.
//
// Only Zyfo_CoreMobile calls it. It is held in a std::shared_ptr (its event handlers hold
// it weakly). The extension is made by the first support query or startSession; before
// that the other operations do nothing and the queries answer NETWORK_NONE and false.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/extensions/ICoreMobile.h"

namespace rt::ext {
class NotificationsExtension;
struct NotificationEvent;
}  // namespace rt::ext

class CoreMobileApi : public ICoreMobile, public std::enable_shared_from_this<CoreMobileApi> {
public:
    static inline const std::string ANALYTICS_ID = "CoreMobile";
    // Delays are clamped to 0 .. MAX_DELAY_SECONDS (ten years).
    static constexpr int MAX_DELAY_SECONDS = 10 * 365 * 24 * 60 * 60;

    CoreMobileApi();

    // Asks the extension, then tracks and logs the answer.
    bool isSupported() override;
    // Holds callback for the run; id and options are not used. Does not register.
    void startSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id, NotificationCallback callback,
                      const std::any& options) override;
    void vibrate(double duration) override;
    int getNetworkType() override;
    void showModalConfirmationDialog(const std::string& title, const std::string& message,
                                     const std::string& buttonLabel) override;
    // Registers and attaches the relay to both notification events; again, it still
    // relays each event once.
    void registerForNotifications() override;
    bool isRegisteredForNotifications() override;
    void scheduleLocalNotification(int id, int delaySeconds, const std::string& title, const std::string& message,
                                   const std::string& action, const nlohmann::json& extra) override;
    // A repeat of 0 or less is refused with a Warning and nothing else.
    void scheduleRepeatingLocalNotification(int id, int delaySeconds, int repeat, const std::string& title,
                                            const std::string& message, const std::string& action,
                                            const nlohmann::json& extra) override;
    void cancelLocalNotification(int id) override;
    void cancelAllLocalNotifications() override;
    // callBackFunction (may be empty) gets the label of the button that dismissed it.
    void showModalYesNoDialog(const std::string& title, const std::string& desc, const std::string& yesText,
                              const std::string& noText, DialogCallback callBackFunction) override;

private:
    rt::ext::NotificationsExtension& extension();
    // delaySeconds within 0 .. MAX_DELAY_SECONDS, with a Warning from origin when it was not.
    static int clampDelay(int delaySeconds, const std::string& origin);
    void track(const std::string& action, const std::optional<std::string>& label = std::nullopt);
    void onNotification(const rt::ext::NotificationEvent& event);

    std::shared_ptr<rt::ext::NotificationsExtension> _extension;
    NotificationCallback _callbackFunction;
};
