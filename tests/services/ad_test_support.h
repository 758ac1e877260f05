// Shared by the ad tests: an analytics implementation that writes down the ad events as
// "category,action,label" lines, started on the analytics manager.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "tests/engine/extensions/StubAnalytics.h"

// Turns analytics calls into flat text lines, in the order they come, so that a test can look for
// one by its exact wording. General events arrive through trackEvent and the ad calls through a
// shared helper, both ending in the same list. A test calls start first, which hands the recorder
// to the analytics manager and keeps a shared pointer for the checks.
class AdEventRecorder : public StubAnalytics {
public:
    std::vector<std::string> events;

    // Starts the run's analytics on a new recorder and answers it.
    static std::shared_ptr<AdEventRecorder> start() {
        auto recorder = std::make_shared<AdEventRecorder>();
        Zyfo_Ganalytics::getInstance()->startSession(recorder, "UA-00000000-00", {});
        return recorder;
    }
    // Compares whole lines, so "success banner" does not match "success banner:RemoteBanner".
    bool has(const std::string& line) const {
        for (const auto& e : events)
            if (e == line) return true;
        return false;
    }

    // A missing label leaves an empty last part, as in "category,action,"; the number and the
    // extra data are not recorded.
    void trackEvent(const std::string& c, const std::string& a, const OptText& l, double, const std::any&) override {
        events.push_back(c + "," + a + "," + l.value_or(""));
    }
    void adNetworkSupport(const std::string& n) override { ad(n, "support"); }
    void adNetworkNotSupport(const std::string& n) override { ad(n, "not support"); }
    void loadInterstitial(const std::string& n) override { ad(n, "load interstitial"); }
    void preloadInterstitial(const std::string& n) override { ad(n, "preload interstitial"); }
    void successInterstitial(const std::string& n) override { ad(n, "success interstitial"); }
    void successInterstitialPreload(const std::string& n) override { ad(n, "success interstitial preload"); }
    void clickInterstitial(const std::string& n) override { ad(n, "click interstitial"); }
    void errorInterstitial(const std::string& n) override { ad(n, "error interstitial"); }
    void loadBanner(const std::string& n) override { ad(n, "load banner"); }
    void errorBanner(const std::string& n) override { ad(n, "error banner"); }
    void successBanner(const std::string& n) override { ad(n, "success banner"); }
    void clickBanner(const std::string& n) override { ad(n, "click banner"); }

private:
    // Puts the network in the action's place, so these lines have the same three parts as those
    // from trackEvent.
    void ad(const std::string& network, const std::string& label) {
        events.push_back("AdNetwork," + network + "," + label);
    }
};
