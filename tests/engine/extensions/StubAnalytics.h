// An analytics implementation that answers supported and does nothing; tests override
// the operations they watch.
#pragma once
#include "engine/extensions/IGanalytics.h"

// Keeps no state and records nothing, so a test derives from it and writes down the calls it cares
// about in its own overrides. A pure virtual operation added to IGanalytics needs an empty body
// here too, or the classes derived from this one stay abstract. The override marks turn a changed
// signature into a compile error instead of a silently separate method.
class StubAnalytics : public IGanalytics {
public:
    // Support is what decides whether a session counts as one that forwards calls, so answering
    // true lets them through. A test of a refused implementation overrides this one.
    bool isSupported() override { return true; }
    // The parameters are left unnamed because they are ignored; an override has to name the ones
    // it wants to examine.
    void startSession(const std::shared_ptr<IGanalytics>&, const std::string&, const std::any&) override {}
    void trackEvent(const std::string&, const std::string&, const OptText&, double, const std::any&) override {}
    void trackScreenView(const std::string&) override {}
    void trackSocial(const std::string&, const std::string&, const OptText&, const std::any&) override {}
    void trackTransaction(const std::string&, const std::string&, double, double, double, const OptText&,
                          const std::any&) override {}
    void trackItem(const std::string&, const std::string&, const std::string&, double, const OptText&, double,
                   const OptText&, const std::any&) override {}
    void trackException(const std::string&, bool, const std::any&) override {}
    void trackTiming(const std::string&, double, const OptText&, const OptText&, const std::any&) override {}
    void logStartSession() override {}
    void logScreenResolution(int, int) override {}
    void logScreenAbout() override {}
    void logScreenPlaying() override {}
    void logScreenShowInterstitial() override {}
    void logScreenSettings() override {}
    void logScreenEnterScore() override {}
    void logScreenChooseMode() override {}
    void logScreenChooseLevel() override {}
    void logScreenPrincipalMenu() override {}
    void logScreenLocalization() override {}
    void logStartGame(const std::string&, int) override {}
    void logStartLevel(const std::string&, int) override {}
    void logEndLevel(const std::string&, int) override {}
    void logLeaveLevel(const std::string&, int) override {}
    void logGameOver(const std::string&, int) override {}
    void adNetworkSupport(const std::string&) override {}
    void adNetworkNotSupport(const std::string&) override {}
    void loadInterstitial(const std::string&) override {}
    void preloadInterstitial(const std::string&) override {}
    void successInterstitial(const std::string&) override {}
    void successInterstitialPreload(const std::string&) override {}
    void clickInterstitial(const std::string&) override {}
    void finishInterstitial(const std::string&) override {}
    void errorInterstitial(const std::string&) override {}
    void loadBanner(const std::string&) override {}
    void errorBanner(const std::string&) override {}
    void successBanner(const std::string&) override {}
    void clickBanner(const std::string&) override {}
    // There is nothing to close or clear, so these two may be called in any order and repeatedly.
    void endSession() override {}
    void clearData() override {}
    void logScreenHighScores() override {}
    void logScreenInstructions() override {}
    void logEnterScore(const std::string&, int) override {}
};
