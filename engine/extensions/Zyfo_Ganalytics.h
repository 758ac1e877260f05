// The run's analytics manager. startSession keeps the implementation and asks it once
// whether it is supported; only then is the manager supported (for the rest of the run)
// and every call is handed on to the implementation with the same arguments. Before
// that, or when the implementation is null or unsupported, every call does nothing and
// isSupported answers false. Once supported, a later startSession replaces the
// implementation only with one that answers supported (and so is started); any other is
// refused with a Warning and the running implementation is kept.
//
// The manager itself counts the interstitial screens: per run in memory, and in total in
// the store "GoogleAnalyticsData" under "number_interstitial_total".
#pragma once
#include <memory>
#include <string>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/IGanalytics.h"

class Zyfo_Ganalytics : public IGanalytics {
public:
    static inline const std::string SHARED_DATA_NAME = "GoogleAnalyticsData";
    static inline const std::string KEY_INTERSTITIAL_TOTAL = "number_interstitial_total";

    explicit Zyfo_Ganalytics(Zyfo_SingletonToken<Zyfo_Ganalytics>);

    // The one manager of the run, built on the first call.
    static Zyfo_Ganalytics* getInstance();

    // Counts key in the store "GoogleAnalyticsData": its value is a list whose first
    // element is the count. Answers the new count (1 for a key never counted) and writes
    // it to disk at once. A stored value that is not a list, or whose first element is
    // not a number, counts from 0 again.
    static int getCountId(const std::string& key);

    // Interstitial screens counted in this run.
    int numberIntertitialShow() const { return _numberIntertitialShow; }

    bool isSupported() override;
    void startSession(const std::shared_ptr<IGanalytics>& impl, const std::string& trackingId,
                      const std::any& options) override;
    void trackEvent(const std::string& category, const std::string& action, const OptText& label = std::nullopt,
                    double value = NO_VALUE, const std::any& extra = {}) override;
    void trackScreenView(const std::string& name) override;
    void trackSocial(const std::string& network, const std::string& action, const OptText& target = std::nullopt,
                     const std::any& extra = {}) override;
    void trackTransaction(const std::string& id, const std::string& affiliation, double revenue, double tax = NO_VALUE,
                          double shipping = NO_VALUE, const OptText& currencyCode = std::nullopt,
                          const std::any& extra = {}) override;
    void trackItem(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
                   const OptText& category = std::nullopt, double quantity = 1,
                   const OptText& currencyCode = std::nullopt, const std::any& extra = {}) override;
    void trackException(const std::string& description, bool fatal, const std::any& extra = {}) override;
    void trackTiming(const std::string& category, double interval, const OptText& name = std::nullopt,
                     const OptText& label = std::nullopt, const std::any& extra = {}) override;
    void logStartSession() override;
    void logScreenResolution(int width, int height) override;
    void logScreenAbout() override;
    void logScreenPlaying() override;
    // The screen view, then the events "show interstitial number" and "show interstitial
    // total" (category "AdNetwork") with the new run count and total as labels.
    void logScreenShowInterstitial() override;
    void logScreenSettings() override;
    void logScreenEnterScore() override;
    void logScreenChooseMode() override;
    void logScreenChooseLevel() override;
    void logScreenPrincipalMenu() override;
    void logScreenLocalization() override;
    void logStartGame(const std::string& mode, int level) override;
    void logStartLevel(const std::string& mode, int level) override;
    void logEndLevel(const std::string& mode, int level) override;
    void logLeaveLevel(const std::string& mode, int level) override;
    void logGameOver(const std::string& mode, int level) override;
    void adNetworkSupport(const std::string& network) override;
    void adNetworkNotSupport(const std::string& network) override;
    void loadInterstitial(const std::string& network) override;
    void preloadInterstitial(const std::string& network) override;
    void successInterstitial(const std::string& network) override;
    void successInterstitialPreload(const std::string& network) override;
    void clickInterstitial(const std::string& network) override;
    void finishInterstitial(const std::string& network) override;
    void errorInterstitial(const std::string& network) override;
    void loadBanner(const std::string& network) override;
    void errorBanner(const std::string& network) override;
    void successBanner(const std::string& network) override;
    void clickBanner(const std::string& network) override;
    void endSession() override;
    void clearData() override;
    void logScreenHighScores() override;
    void logScreenInstructions() override;
    void logEnterScore(const std::string& mode, int level) override;

private:
    // The implementation when calls may go to it, else null. Callers keep the answer for
    // the length of their call.
    std::shared_ptr<IGanalytics> active() const;

    std::shared_ptr<IGanalytics> _analytics;
    bool _isSupported = false;
    int _numberIntertitialShow = 0;
};
