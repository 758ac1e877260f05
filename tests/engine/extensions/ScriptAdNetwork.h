// An ad network for tests: its support can be switched, every request is written to a
// shared log ("show:<id>", "preload:<id>", "banner:<id>", "hideBanner:<id>", ...), and
// a scripted number of the next requests fail at once through the manager's fallbacks.
// A show that does not fail reports INTERSTITIAL_SUCCESS inside the call.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_AbstractAdNetwork.h"
#include "engine/extensions/Zyfo_AdNetworksManager.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"

class ScriptAdNetwork : public Zyfo_AbstractAdNetwork {
public:
    ScriptAdNetwork(int id, bool supported, std::shared_ptr<std::vector<std::string>> log)
        : Zyfo_AbstractAdNetwork(id, "", "", {}), _supportedAtInit(supported), _log(std::move(log)) {}

    void init() override { _isSupported = _supportedAtInit; }
    void setSupported(bool v) { _isSupported = v; }

    int failInterstitials = 0;  // the next n shows fail
    int failBanners = 0;
    bool answerShows = true;    // a show that does not fail reports success at once

    void showInterstitialAd(InterstitialCallback callback) override {
        Zyfo_AbstractAdNetwork::showInterstitialAd(std::move(callback));
        write("show");
        if (failInterstitials > 0) {
            --failInterstitials;
            Zyfo_AdNetworksManager::getInstance()->showNextInterstitialOnFail();
        } else if (answerShows && _callbackInterstitial) {
            auto cb = _callbackInterstitial;
            cb(Zyfo_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
        }
    }
    void preloadInterstitialAd() override { write("preload"); }
    void hideInterstitialAd() override {
        Zyfo_AbstractAdNetwork::hideInterstitialAd();
        write("hideInterstitial");
    }
    void showAd() override {
        Zyfo_AbstractAdNetwork::showAd();
        write("banner");
        if (failBanners > 0) {
            --failBanners;
            Zyfo_AdNetworksManager::getInstance()->showNextBannerOnBannerFail();
        }
    }
    void hideAd() override {
        Zyfo_AbstractAdNetwork::hideAd();
        write("hideBanner");
    }
    void removeAd() override { write("removeBanner"); }
    // Reports a code through the callback of the last show.
    void report(const std::string& code) {
        if (auto cb = _callbackInterstitial) cb(code);
    }

private:
    void write(const std::string& what) { _log->push_back(what + ":" + std::to_string(_idNetwork)); }
    bool _supportedAtInit;
    std::shared_ptr<std::vector<std::string>> _log;
};
