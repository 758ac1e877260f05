#include "game/core/ManagerNotifications.h"

#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"

ManagerNotifications::ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>) {
    if (Zyfo_CurrentDevice::getInstance()->currentPlatform() == Zyfo_TypePlatform::ANDROID)
        FACEBOOK_URL_LINK = FACEBOOK_URL_LINK_ANDROID;
}

ManagerNotifications* ManagerNotifications::getInstance() {
    // Built whole before it is published; lives for the run.
    static ManagerNotifications* instance = new ManagerNotifications(Zyfo_SingletonToken<ManagerNotifications>{});
    return instance;
}
