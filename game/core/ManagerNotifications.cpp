/*
 * Keeps one reminder notification scheduled and picks the link a share posts. Starting a session
 * hands the device service a callback, registers for notifications and arms the reminder; events
 * then come back through that callback to the shared instance, which arms the reminder again
 * before it looks at the event type. The share link is a class-wide string that the constructor
 * may overwrite, so its value depends on whether the instance has been built yet.
 */
#include "game/core/ManagerNotifications.h"

#include "engine/extensions/Zyfo_CoreMobile.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/media/Zyfo_Language.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "game/lang/LangKeys.h"
#include "platform/test_reset.h"

namespace {
// Class-wide values that tests put back between cases.
[[maybe_unused]] const bool keptForTests = (rt::keepForTests(ManagerNotifications::FACEBOOK_URL_LINK), true);
}  // namespace


ManagerNotifications::ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>) {
    if (Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::ANDROID)
        FACEBOOK_URL_LINK = FACEBOOK_URL_LINK_ANDROID;
}

ManagerNotifications* ManagerNotifications::getInstance() {
    static Zyfo_SingletonSlot<ManagerNotifications> slot;
    if (auto* instance = slot.get()) return instance;
    // Reached only while the slot holds no instance, so the constructor's platform check runs here
    // and not on later calls.
    return slot.publish(new ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>{}));
}

void ManagerNotifications::startLocalNotificationSession(const std::shared_ptr<ICoreMobile>& impl,
                                                         const std::string& id, const std::any& options) {
    auto* core = Zyfo_CoreMobile::getInstance();
    // The holder lives for the run, so the callback may reach it at any time.
    core->startSession(
        impl, id,
        [](const std::string& type, const std::string& title, const std::string& message, const nlohmann::json& extra) {
            ManagerNotifications::getInstance()->callbackLocalNotificationFunction(type, title, message, extra);
        },
        options);
    core->registerForNotifications();
    createNotifications();
}

void ManagerNotifications::createNotifications() {
    auto* core = Zyfo_CoreMobile::getInstance();
    auto* language = Zyfo_Language::getInstance();
    const std::string title = language->getTextByKey(LangKeys::GENERIC_LABEL_NOTIFICATIONS_TITLE);
    const std::string desc = language->getTextByKey(LangKeys::GENERIC_LABEL_NOTIFICATIONS_DESC);
    // Both cancels must come before the schedule call; after it they would remove the reminder
    // just set.
    core->cancelLocalNotification(ID_5_DAYS_NOTIFICATIONS);
    core->cancelAllLocalNotifications();
    // 60 * 60 * 119 is 428400 seconds, 4 days and 23 hours. The id also travels in the extra data,
    // where the callback looks for it.
    core->scheduleLocalNotification(ID_5_DAYS_NOTIFICATIONS, REMINDER_DELAY_SECONDS, title, desc, desc,
                                    nlohmann::json{{"id", ID_5_DAYS_NOTIFICATIONS}});
}

void ManagerNotifications::callbackLocalNotificationFunction(const std::string& type, const std::string&,
                                                             const std::string&, const nlohmann::json& extra) {
    // Runs before the type is checked, so an event that matches neither branch below still moves
    // the reminder forward.
    createNotifications();
    auto* console = Zyfo_Console::getInstance();
    if (type == Zyfo_CoreMobile::LOCAL_NOTIFICATION_RECEIVED) {
        console->addLog("CoreMobile", Zyfo_CoreMobile::LOCAL_NOTIFICATION_RECEIVED, Zyfo_ConsoleMessageTypes::LOG);
    } else if (type == Zyfo_CoreMobile::RESUMED_FROM_LOCAL_NOTIFICATION) {
        console->addLog("CoreMobile", Zyfo_CoreMobile::RESUMED_FROM_LOCAL_NOTIFICATION, Zyfo_ConsoleMessageTypes::LOG);
        // Other notifications can resume the game too, so only a matching id counts as a success
        // of the reminder.
        if (Zyfo_CoreMobile::extraId(extra) == ID_5_DAYS_NOTIFICATIONS)
            Zyfo_Ganalytics::getInstance()->trackEvent("CoreMobile", "5 Day Notification Succeed");
    }
}
