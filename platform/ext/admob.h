// The AdMob extension: banner and interstitial ads of the phone's ad service.
//
// One interface, three implementations: DesktopAdMobExtension (this edition has no ad
// service: unsupported, does nothing), FakeAdMobExtension (scriptable, for tests) and
// NullAdMobExtension (unsupported, does nothing). The game makes its extension with
// makeAdMobExtension(), which answers the installed factory's product; tests install a
// fake or null factory first.
//
// Events are set by the user of the extension and arrive on the main thread, between
// frames, never inside the call that asked for them.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt::ext {

class AdMobExtension {
public:
    enum class BannerSize { BANNER, SMART_BANNER };  // SMART_BANNER spans the screen width
    enum class HAlign { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, CENTER, BOTTOM };

    virtual ~AdMobExtension() = default;

    virtual bool isSupported() = 0;
    virtual void init(const std::string& bannerUnitId) = 0;

    // An ad failed to arrive; true for an interstitial, false for a banner.
    std::function<void(bool interstitial)> onFailedReceiveAd;
    // A banner arrived.
    std::function<void()> onReceiveAd;
    // An ad screen (an interstitial) was presented, or dismissed by the player.
    std::function<void()> onScreenPresented;
    std::function<void()> onScreenDismissed;
    // The player left the application through an ad.
    std::function<void()> onLeaveApplication;

    // Each operation answers false when the extension raised an error.
    virtual bool showBanner(BannerSize size, HAlign horizontal, VAlign vertical) = 0;
    virtual bool setBannerVisible(bool visible) = 0;
    virtual bool destroyBanner() = 0;
    virtual bool refreshBanner() = 0;
    // There is one interstitial at a time: a load replaces one still under way, whose
    // events never come, and a waiting interstitial. With showWhenLoaded the interstitial
    // shows itself as soon as it has arrived; otherwise it waits to be shown.
    virtual bool loadInterstitial(const std::string& unitId, bool showWhenLoaded) = 0;
    // A loaded interstitial is waiting.
    virtual bool isInterstitialReady() = 0;
    // Shows the waiting interstitial; it is presented on a later frame.
    virtual bool showInterstitial() = 0;
    // The load under way no longer shows itself: when it arrives it waits to be shown.
    virtual void cancelAutoShow() = 0;
};

// Unsupported; every operation does nothing and answers false.
class NullAdMobExtension : public AdMobExtension {
public:
    bool isSupported() override { return false; }
    void init(const std::string&) override {}
    bool showBanner(BannerSize, HAlign, VAlign) override { return false; }
    bool setBannerVisible(bool) override { return false; }
    bool destroyBanner() override { return false; }
    bool refreshBanner() override { return false; }
    bool loadInterstitial(const std::string&, bool) override { return false; }
    bool isInterstitialReady() override { return false; }
    bool showInterstitial() override { return false; }
    void cancelAutoShow() override {}
};

// The desktop edition has no ad service: AdMob is unsupported, so the rotation skips it.
class DesktopAdMobExtension : public NullAdMobExtension {};

// A scriptable extension for tests. Every call is written to calls() as one line
// ("init(unit)", "showBanner(SMART_BANNER,CENTER,BOTTOM)", "loadInterstitial(unit,true)",
// ...). It models the ad service's state (one interstitial loading, waiting or on
// screen; the banner) and lets the test play the service's side: arrivals, failures,
// dismissals. An operation named in raising answers false (the extension's error) and
// changes nothing.
class FakeAdMobExtension : public AdMobExtension {
public:
    explicit FakeAdMobExtension(bool supported = true) : supported(supported) {}

    bool supported;
    std::set<std::string> raising;

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

    bool isSupported() override;
    void init(const std::string& bannerUnitId) override;
    bool showBanner(BannerSize size, HAlign horizontal, VAlign vertical) override;
    bool setBannerVisible(bool visible) override;
    bool destroyBanner() override;
    bool refreshBanner() override;
    bool loadInterstitial(const std::string& unitId, bool showWhenLoaded) override;
    bool isInterstitialReady() override;
    bool showInterstitial() override;
    void cancelAutoShow() override;

    // The service's side. Each answers false and fires nothing when there is nothing in
    // that state (no load under way, nothing on screen, no banner).
    // The interstitial under way arrives: shown at once (presented) or waiting.
    bool interstitialArrives();
    bool interstitialFails();
    bool dismiss();
    bool bannerArrives();
    bool bannerFails();
    void leaveApplication();

    bool interstitialLoading() const { return _loading; }
    bool autoShowPending() const { return _loading && _autoShow; }
    bool interstitialOnScreen() const { return _onScreen; }
    // Interstitials presented so far.
    int presentedCount() const { return _presented; }
    bool bannerShown() const { return _bannerShown; }
    bool bannerVisible() const { return _bannerVisible; }

private:
    bool call(const std::string& name, const std::string& args = "");
    void present();
    std::vector<std::string> _calls;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _loading = false;
    bool _autoShow = false;
    bool _ready = false;
    bool _onScreen = false;
    int _presented = 0;
    bool _bannerShown = false;
    bool _bannerVisible = false;
};

// The installed factory's product (by default a DesktopAdMobExtension).
std::shared_ptr<AdMobExtension> makeAdMobExtension();
// Installs a factory; an empty function restores the desktop default.
void setAdMobExtensionFactory(std::function<std::shared_ptr<AdMobExtension>()> factory);

}  // namespace rt::ext
