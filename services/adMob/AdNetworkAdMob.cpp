/*
 * Connects the ad manager's calls to the AdMob extension and feeds the extension's events back to
 * the manager, the analytics and the console. init makes the extension and attaches the handlers;
 * until it has found support, the ad operations do not reach AdMob. Banner calls pass almost
 * straight through. Interstitials are followed by _request, _showSerial and _onScreen, which the
 * calls set and the event handlers read to decide whether an event still matters to anyone.
 */
#include "services/adMob/AdNetworkAdMob.h"

#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/debug/console/Zyfo_Console.h"

namespace {
Zyfo_AdNetworksManager* manager() { return Zyfo_AdNetworksManager::getInstance(); }
Zyfo_Ganalytics* analytics() { return Zyfo_Ganalytics::getInstance(); }
}  // namespace

AdNetworkAdMob::AdNetworkAdMob(int idNetwork, std::string id1, std::string id2, std::vector<std::any> params)
    : Zyfo_AbstractAdNetwork(idNetwork, std::move(id1), std::move(id2), std::move(params)) {}

// The extension is shared and may outlive this object, so its handlers are emptied here. The
// pointer is null when init never ran.
AdNetworkAdMob::~AdNetworkAdMob() {
    if (!_extension) return;
    _extension->onFailedReceiveAd = nullptr;
    _extension->onReceiveAd = nullptr;
    _extension->onScreenPresented = nullptr;
    _extension->onScreenDismissed = nullptr;
    _extension->onLeaveApplication = nullptr;
}

void AdNetworkAdMob::log(const std::string& line) { Zyfo_Console::getInstance()->addLog(line, "", "Log"); }

void AdNetworkAdMob::init() {
    _extension = rt::ext::makeAdMobExtension();
    if (_extension && _extension->isSupported()) {
        // The other methods test _isSupported before they touch _extension, so it is set only when
        // the extension exists and reports support.
        _isSupported = true;
        _extension->init(_id1);
        attachEvents();
        analytics()->adNetworkSupport(AD_NETWORK_ID);
        log("AdMob support");
    } else {
        analytics()->adNetworkNotSupport(AD_NETWORK_ID);
        log("AdMob Not support");
    }
}

void AdNetworkAdMob::attachEvents() {
    // The handlers are stored in the extension, which this object holds. A strong pointer in them
    // would close a cycle and neither would be freed. An event that comes after the adapter is
    // gone fails the lock and does nothing.
    std::weak_ptr<AdNetworkAdMob> weak = sharedAs<AdNetworkAdMob>();
    _extension->onFailedReceiveAd = [weak](bool interstitial) {
        if (auto self = weak.lock()) self->onFailedReceiveAd(interstitial);
    };
    _extension->onReceiveAd = [weak] {
        if (auto self = weak.lock()) self->onReceiveAd();
    };
    _extension->onScreenPresented = [weak] {
        if (auto self = weak.lock()) self->onScreenPresented();
    };
    _extension->onScreenDismissed = [weak] {
        if (auto self = weak.lock()) self->onScreenDismissed();
    };
    _extension->onLeaveApplication = [weak] {
        if (auto self = weak.lock()) self->onLeaveApplication();
    };
}

void AdNetworkAdMob::refreshAd() {
    if (_isSupported) _extension->refreshBanner();
}

bool AdNetworkAdMob::isInterstitialReady() { return _isSupported && _extension->isInterstitialReady(); }

void AdNetworkAdMob::showInterstitialAd(InterstitialCallback callback) {
    Zyfo_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    if (!_isSupported) return;
    _typeAdRequest = TYPE_AD_INTERSTITIAL;
    // Later events are checked against this serial. If 7 is stored and request 7 is no longer
    // current when the load fails, the failure does not start the fallback.
    _showSerial = manager()->interstitialRequestSerial();
    if (_extension->isInterstitialReady()) {
        log("AdMob Interstitial Preload");
        analytics()->successInterstitialPreload(AD_NETWORK_ID);
        // Set before the call, so that a presentation reported from inside it already counts as
        // asked for.
        _request = Request::SHOWING;
        _extension->showInterstitial();
        return;
    }
    log("AdMob Interstitial Direct");
    analytics()->loadInterstitial(AD_NETWORK_ID);
    _request = Request::SHOW;
    // True asks the extension to show the ad by itself once it is loaded. A false return means the
    // load did not start, so the manager moves on at once.
    if (!_extension->loadInterstitial(_id2, true)) {
        log("AdMob Interstitial Fail Catch");
        // Cleared before the manager is called, because it may start a new request here whose
        // state must not be overwritten.
        _request = Request::NONE;
        manager()->showNextInterstitialOnFail();
    }
}

// Loads without showing. No event reports a loaded interstitial here, so PRELOAD stands for both
// loading and loaded; showInterstitialAd asks the extension which it is.
void AdNetworkAdMob::preloadInterstitialAd() {
    if (!_isSupported) return;
    analytics()->preloadInterstitial(AD_NETWORK_ID);
    log("AdMob Preload...");
    // The load replaces one under way, a show's included: that show no longer comes.
    _request = _extension->loadInterstitial(_id2, false) ? Request::PRELOAD : Request::NONE;
}

void AdNetworkAdMob::hideInterstitialAd() {
    Zyfo_AbstractAdNetwork::hideInterstitialAd();
    stopAutoShow();
}

// Only a SHOW is turned back; an ad already in SHOWING stays up. The load itself goes on, and as a
// PRELOAD its failure no longer runs the fallback.
void AdNetworkAdMob::stopAutoShow() {
    if (_isSupported && _request == Request::SHOW) {
        _extension->cancelAutoShow();
        _request = Request::PRELOAD;
    }
}

void AdNetworkAdMob::update() {
    // A show still loading whose request has ended (a new request, or the screen that
    // asked is gone) must not come up over whatever is current when it arrives.
    if (_request == Request::SHOW && !manager()->isInterstitialRequestCurrent(_showSerial)) stopAutoShow();
}

void AdNetworkAdMob::showAd() {
    Zyfo_AbstractAdNetwork::showAd();
    if (!_isSupported) return;
    // Undoes an earlier hideAd, which leaves the banner in place but invisible.
    _extension->setBannerVisible(true);
    analytics()->loadBanner(AD_NETWORK_ID);
    _typeAdRequest = TYPE_AD_BANNER;
    _extension->showBanner(rt::ext::AdMobExtension::BannerSize::SMART_BANNER, rt::ext::AdMobExtension::HAlign::CENTER,
                           rt::ext::AdMobExtension::VAlign::BOTTOM);
}

void AdNetworkAdMob::hideAd() {
    Zyfo_AbstractAdNetwork::hideAd();
    if (_isSupported) _extension->setBannerVisible(false);
}

void AdNetworkAdMob::removeAd() {
    if (_isSupported) _extension->destroyBanner();
}

void AdNetworkAdMob::report(const std::string& code) {
    if (!_callbackInterstitial) return;
    // Called through a copy, since the callback may ask for another interstitial and replace the
    // member while it runs. The member is not cleared: the same callback gets the success and
    // later the close.
    auto callback = _callbackInterstitial;
    callback(code);
}

void AdNetworkAdMob::onFailedReceiveAd(bool interstitial) {
    log("AdNetworkAdMob::onFailedReceiveAd");
    if (!interstitial) {
        analytics()->errorBanner(AD_NETWORK_ID);
        // Only the banner of the current turn hands over; a late failure of an earlier
        // turn would put a second banner up.
        if (manager()->actualBannerAdNetwork().get() == this) manager()->showNextBannerOnBannerFail();
        return;
    }
    analytics()->errorInterstitial(AD_NETWORK_ID);
    // Kept aside because _request is reset before the manager runs, which may start a new request
    // on this network.
    const Request failed = _request;
    if (failed != Request::PRELOAD && failed != Request::SHOW) return;
    _request = Request::NONE;
    if (failed == Request::SHOW && manager()->isInterstitialRequestCurrent(_showSerial))
        manager()->showNextInterstitialOnFail();
}

void AdNetworkAdMob::onReceiveAd() {
    log("AdNetworkAdMob::onReceiveAd");
    analytics()->successBanner(AD_NETWORK_ID);
    // A banner can arrive after the manager has stopped allowing banners; it is then hidden at
    // once.
    if (!manager()->canShowBanner()) hideAd();
}

void AdNetworkAdMob::onScreenPresented() {
    log("AdNetworkAdMob::onScreenPresented");
    analytics()->successInterstitial(AD_NETWORK_ID);
    _onScreen = true;
    // Must be read before _request becomes SHOWING, or every presentation would count as asked
    // for. One that arrives in PRELOAD or NONE reports no success.
    const bool asked = _request == Request::SHOW || _request == Request::SHOWING;
    _request = Request::SHOWING;
    if (asked && manager()->isInterstitialRequestCurrent(_showSerial))
        report(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
}

void AdNetworkAdMob::onScreenDismissed() {
    log("AdNetworkAdMob::onScreenDismissed");
    // A preload started while the ad was up has already moved _request to PRELOAD, and that must
    // survive the close. This is why _onScreen is kept apart from _request.
    if (_request == Request::SHOWING) _request = Request::NONE;
    if (!_onScreen) return;
    // Cleared before the report, so a second dismissal without a new presentation reports nothing.
    _onScreen = false;
    report(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_CLOSED);
}

void AdNetworkAdMob::onLeaveApplication() { log("AdNetworkAdMob::onLeaveApplication"); }
