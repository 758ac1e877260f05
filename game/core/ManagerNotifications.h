// Holder of the reminder notification, the level packs and the share links.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"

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

    explicit ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>);

    static ManagerNotifications* getInstance();
};
