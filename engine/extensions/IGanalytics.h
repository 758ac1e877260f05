// The analytics service: generic trackers (events, screen views, social, transaction,
// item, exception and timing hits) and one named helper for every screen view, game event
// and ad event that the game records.
//
// Callers never hold an implementation: they go through Zyfo_Ganalytics::getInstance(),
// which forwards to the implementation given to its startSession only while that
// implementation reported itself supported.
//
// Texts that may be absent are std::optional; a value that may be absent is NaN; a free
// object (options, extra data) is a std::any, empty when absent.
#pragma once
#include <any>
#include <limits>
#include <memory>
#include <optional>
#include <string>

class IGanalytics {
public:
    using OptText = std::optional<std::string>;
    static constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();

    virtual ~IGanalytics() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(const std::shared_ptr<IGanalytics>& impl, const std::string& trackingId,
                              const std::any& options) = 0;
    virtual void trackEvent(const std::string& category, const std::string& action, const OptText& label = std::nullopt,
                            double value = NO_VALUE, const std::any& extra = {}) = 0;
    virtual void trackScreenView(const std::string& name) = 0;
    virtual void trackSocial(const std::string& network, const std::string& action, const OptText& target = std::nullopt,
                             const std::any& extra = {}) = 0;
    virtual void trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                  double tax = NO_VALUE, double shipping = NO_VALUE,
                                  const OptText& currencyCode = std::nullopt, const std::any& extra = {}) = 0;
    virtual void trackItem(const std::string& transactionId, const std::string& name, const std::string& sku,
                           double price, const OptText& category = std::nullopt, double quantity = 1,
                           const OptText& currencyCode = std::nullopt, const std::any& extra = {}) = 0;
    virtual void trackException(const std::string& description, bool fatal, const std::any& extra = {}) = 0;
    virtual void trackTiming(const std::string& category, double interval, const OptText& name = std::nullopt,
                             const OptText& label = std::nullopt, const std::any& extra = {}) = 0;
    virtual void logStartSession() = 0;
    virtual void logScreenResolution(int width, int height) = 0;
    virtual void logScreenAbout() = 0;
    virtual void logScreenPlaying() = 0;
    virtual void logScreenShowInterstitial() = 0;
    virtual void logScreenSettings() = 0;
    virtual void logScreenEnterScore() = 0;
    virtual void logScreenChooseMode() = 0;
    virtual void logScreenChooseLevel() = 0;
    virtual void logScreenPrincipalMenu() = 0;
    virtual void logScreenLocalization() = 0;
    // mode: the mode number as text ("0" to "4"); level: the 0-based level index.
    virtual void logStartGame(const std::string& mode, int level) = 0;
    virtual void logStartLevel(const std::string& mode, int level) = 0;
    virtual void logEndLevel(const std::string& mode, int level) = 0;
    virtual void logLeaveLevel(const std::string& mode, int level) = 0;
    virtual void logGameOver(const std::string& mode, int level) = 0;
    virtual void adNetworkSupport(const std::string& network) = 0;
    virtual void adNetworkNotSupport(const std::string& network) = 0;
    virtual void loadInterstitial(const std::string& network) = 0;
    virtual void preloadInterstitial(const std::string& network) = 0;
    virtual void successInterstitial(const std::string& network) = 0;
    virtual void successInterstitialPreload(const std::string& network) = 0;
    virtual void clickInterstitial(const std::string& network) = 0;
    virtual void finishInterstitial(const std::string& network) = 0;
    virtual void errorInterstitial(const std::string& network) = 0;
    virtual void loadBanner(const std::string& network) = 0;
    virtual void errorBanner(const std::string& network) = 0;
    virtual void successBanner(const std::string& network) = 0;
    virtual void clickBanner(const std::string& network) = 0;
    virtual void endSession() = 0;
    virtual void clearData() = 0;
    virtual void logScreenHighScores() = 0;
    virtual void logScreenInstructions() = 0;
    virtual void logEnterScore(const std::string& mode, int level) = 0;
};
