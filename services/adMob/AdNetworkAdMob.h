// The AdMob network of the rotation: drives the platform's AdMob extension. id1 is the
// banner ad unit, id2 the interstitial ad unit; params are not used.
//
// The extension's failure event does not say which interstitial request failed, so the
// adapter keeps which one is under way and the ad manager's request serial: a failed
// preload only ends the preload, a failed show runs the manager's fallback only while its
// request is still current, and a hide turns a show that is still loading back into a
// preload (it no longer shows itself when it arrives), as does the end of its request.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_AbstractAdNetwork.h"
#include "platform/ext/admob.h"

class AdNetworkAdMob : public Zyfo_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "AdMob";

    // What the interstitial side is doing.
    enum class Request { NONE, PRELOAD, SHOW, SHOWING };

    AdNetworkAdMob(int idNetwork, std::string id1, std::string id2, std::vector<std::any> params);
    ~AdNetworkAdMob() override;

    void init() override;
    void refreshAd() override;
    bool isInterstitialReady() override;
    void showInterstitialAd(InterstitialCallback callback) override;
    void preloadInterstitialAd() override;
    void hideInterstitialAd() override;
    void showAd() override;
    void hideAd() override;
    void removeAd() override;
    // Each logic step: a show still loading for a request that has ended stops showing
    // itself.
    void update() override;

    Request interstitialRequest() const { return _request; }

private:
    void attachEvents();
    void stopAutoShow();
    void onFailedReceiveAd(bool interstitial);
    void onReceiveAd();
    void onScreenPresented();
    void onScreenDismissed();
    void onLeaveApplication();
    void report(const std::string& code);
    static void log(const std::string& line);

    std::shared_ptr<rt::ext::AdMobExtension> _extension;
    Request _request = Request::NONE;
    int _showSerial = -1;
    bool _onScreen = false;
};
