/*
 * Keeps one replaceable factory and builds analytics extensions from it, with the desktop one as
 * fallback.
 */
#include "platform/ext/analytics.h"

#include "platform/ext/desktop_analytics.h"
#include "platform/ext/null_analytics.h"

namespace rt::ext {

namespace {
std::function<std::shared_ptr<AnalyticsExtension>()>& factory() {
    // Created on first use, so it does not depend on the order in which source files initialise
    // their statics.
    static std::function<std::shared_ptr<AnalyticsExtension>()> f;
    return f;
}
}  // namespace

std::shared_ptr<AnalyticsExtension> makeAnalyticsExtension() {
    if (!factory()) return std::make_shared<DesktopAnalyticsExtension>();
    auto made = factory()();
    if (!made) return std::make_shared<NullAnalyticsExtension>();
    return made;
}

void setAnalyticsExtensionFactory(std::function<std::shared_ptr<AnalyticsExtension>()> f) { factory() = std::move(f); }

}  // namespace rt::ext
