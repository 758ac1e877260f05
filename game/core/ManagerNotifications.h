// Holder of the reminder notification, the level packs and the share links.
//
// The reminder: at every start of the game, and again at every notification event, the
// pending one is cancelled and a new one is scheduled 119 hours ahead, so it reaches the
// player only after that long without a start. Its texts are read from the text table
// when it is scheduled.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Zyfo_Singleton.h"

class ICoreMobile;

class ManagerNotifications {
public:
    // The levels of each mode's pack, by mode number; finishing the last earns the
    // mode's achievement.
    static inline const std::vector<int> LEVELS_PER_PACK = {40, 30, 40, 40, 40};

    // The picture and the store pages a share posts.
    static inline const std::string FACEBOOK_URL_IMAGE = "https://www.telvarigames.com/mobile/facebook/glimmoraII.jpg";
    static inline const std::string FACEBOOK_URL_LINK_ANDROID =
        "https://play.google.com/store/apps/details?id=com.telvari.glimmoraII";
    static inline const std::string FACEBOOK_URL_LINK_IOS = "https://itunes.apple.com/app/glimmora-ii/id0000000000";
    // The link a share posts: the App Store page, until the first construction finds the
    // device record on Android.
    static inline std::string FACEBOOK_URL_LINK = FACEBOOK_URL_LINK_IOS;

    // The reminder's notification id, and how far ahead it is scheduled.
    static constexpr int ID_5_DAYS_NOTIFICATIONS = 100;
    static constexpr int REMINDER_DELAY_SECONDS = 60 * 60 * 119;

    explicit ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>);

    static ManagerNotifications* getInstance();

    // Starts the device services with impl, registers for notifications and arms the
    // reminder. Without notification support nothing is scheduled and no event comes.
    void startLocalNotificationSession(const std::shared_ptr<ICoreMobile>& impl, const std::string& id,
                                       const std::any& options);
    // Cancels the reminder (and every other notification of the game) and schedules it
    // again from now.
    void createNotifications();
    // Every notification event: the reminder is armed again first; a start from the
    // reminder is logged and reported to analytics.
    void callbackLocalNotificationFunction(const std::string& type, const std::string& title,
                                           const std::string& message, const nlohmann::json& extra);
};
