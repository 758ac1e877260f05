/*
 * Decides which notifications extension the game runs on. The setter and the maker share one
 * replaceable factory; while none is installed the desktop extension is built, and a later install
 * doesn't touch extensions already handed out.
 */
#include "platform/ext/notifications.h"

#include "platform/ext/desktop_notifications.h"
#include "platform/ext/null_notifications.h"

namespace rt::ext {

namespace {
std::function<std::shared_ptr<NotificationsExtension>()>& factory() {
    static std::function<std::shared_ptr<NotificationsExtension>()> f;
    return f;
}
}  // namespace

std::shared_ptr<NotificationsExtension> makeNotificationsExtension() {
    if (!factory()) return DesktopNotificationsExtension::create();
    auto made = factory()();
    if (!made) return std::make_shared<NullNotificationsExtension>();
    return made;
}

void setNotificationsExtensionFactory(std::function<std::shared_ptr<NotificationsExtension>()> f) {
    factory() = std::move(f);
}

}  // namespace rt::ext
