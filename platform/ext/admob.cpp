/*
 * Implements the scriptable ad extension and the factory behind makeAdMobExtension(). Each
 * interface operation first goes through call(), which logs it and tells whether it may proceed;
 * only then do the flags for the banner and the single interstitial change. An interstitial goes
 * from loading to waiting or straight to the screen, and dismiss() ends it. The test drives
 * arrivals and failures, which update the flags before firing an event, so handlers see the new
 * state.
 */
#include "platform/ext/admob.h"

#include "platform/runtime.h"

namespace rt::ext {

namespace {
const char* sizeName(AdMobExtension::BannerSize s) {
    return s == AdMobExtension::BannerSize::SMART_BANNER ? "SMART_BANNER" : "BANNER";
}
const char* hName(AdMobExtension::HAlign a) {
    switch (a) {
        case AdMobExtension::HAlign::LEFT: return "LEFT";
        case AdMobExtension::HAlign::CENTER: return "CENTER";
        default: return "RIGHT";
    }
}
const char* vName(AdMobExtension::VAlign a) {
    switch (a) {
        case AdMobExtension::VAlign::TOP: return "TOP";
        case AdMobExtension::VAlign::CENTER: return "CENTER";
        default: return "BOTTOM";
    }
}
// An event nobody has set is skipped.
void fire(const std::function<void()>& event) {
    if (event) {
        auto copy = event;  // the handler may replace the events
        copy();
    }
}

// The function object is allocated once and not deleted, so it stays usable while other static
// objects are being destroyed at exit.
std::function<std::shared_ptr<AdMobExtension>()>& factory() {
    static auto* f = new std::function<std::shared_ptr<AdMobExtension>()>();
    return *f;
}
}  // namespace

// The line is logged before raising is consulted, so an operation made to fail still appears in
// calls().
bool FakeAdMobExtension::call(const std::string& name, const std::string& args) {
    _calls.push_back(name + "(" + args + ")");
    return raising.count(name) == 0;
}

bool FakeAdMobExtension::isSupported() {
    call("isSupported");
    return supported;
}

void FakeAdMobExtension::init(const std::string& bannerUnitId) { call("init", bannerUnitId); }

bool FakeAdMobExtension::showBanner(BannerSize size, HAlign horizontal, VAlign vertical) {
    if (!call("showBanner", std::string(sizeName(size)) + "," + hName(horizontal) + "," + vName(vertical)))
        return false;
    _bannerShown = true;
    _bannerVisible = true;
    return true;
}

bool FakeAdMobExtension::setBannerVisible(bool visible) {
    if (!call("setBannerVisible", visible ? "true" : "false")) return false;
    // Without a banner this still answers true, but the banner stays invisible.
    _bannerVisible = visible && _bannerShown;
    return true;
}

bool FakeAdMobExtension::destroyBanner() {
    if (!call("destroyBanner")) return false;
    _bannerShown = _bannerVisible = false;
    return true;
}

bool FakeAdMobExtension::refreshBanner() { return call("refreshBanner"); }

bool FakeAdMobExtension::loadInterstitial(const std::string& unitId, bool showWhenLoaded) {
    if (!call("loadInterstitial", unitId + "," + (showWhenLoaded ? "true" : "false"))) return false;
    _loading = true;
    _autoShow = showWhenLoaded;
    // A new load discards the interstitial that was waiting.
    _ready = false;
    return true;
}

bool FakeAdMobExtension::isInterstitialReady() {
    call("isInterstitialReady");
    return _ready;
}

bool FakeAdMobExtension::showInterstitial() {
    if (!call("showInterstitial") || !_ready) return false;
    // Cleared now rather than on presentation, so a second show before the posted job runs answers
    // false.
    _ready = false;
    // The posted job may outlive this object. Only the object owns the token, so a failed lock()
    // means that the captured this must not be used.
    std::weak_ptr<bool> alive = _alive;
    rt::Runtime::instance().post([this, alive] {
        if (alive.lock()) present();
    });
    return true;
}

void FakeAdMobExtension::cancelAutoShow() {
    call("cancelAutoShow");
    _autoShow = false;
}

void FakeAdMobExtension::present() {
    _onScreen = true;
    ++_presented;
    fire(onScreenPresented);
}

bool FakeAdMobExtension::interstitialArrives() {
    if (!_loading) return false;
    _loading = false;
    // The flag is read on arrival, so a cancelAutoShow() made during the load still takes effect.
    if (_autoShow) {
        present();
    } else {
        _ready = true;
    }
    return true;
}

bool FakeAdMobExtension::interstitialFails() {
    if (!_loading) return false;
    // Cleared before the event, so that a handler may start a new load at once without it being
    // undone here.
    _loading = false;
    if (auto event = onFailedReceiveAd) event(true);
    return true;
}

bool FakeAdMobExtension::dismiss() {
    if (!_onScreen) return false;
    _onScreen = false;
    fire(onScreenDismissed);
    return true;
}

bool FakeAdMobExtension::bannerArrives() {
    if (!_bannerShown) return false;
    fire(onReceiveAd);
    return true;
}

bool FakeAdMobExtension::bannerFails() {
    if (!_bannerShown) return false;
    // A failed banner is gone: bannerArrives() answers false until showBanner() succeeds again.
    _bannerShown = _bannerVisible = false;
    if (auto event = onFailedReceiveAd) event(false);
    return true;
}

void FakeAdMobExtension::leaveApplication() { fire(onLeaveApplication); }

std::shared_ptr<AdMobExtension> makeAdMobExtension() {
    if (factory()) return factory()();
    return std::make_shared<DesktopAdMobExtension>();
}

void setAdMobExtensionFactory(std::function<std::shared_ptr<AdMobExtension>()> f) { factory() = std::move(f); }

}  // namespace rt::ext
