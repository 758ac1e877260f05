// The game's analytics over the device's analytics extension. It turns every named
// helper into its fixed screen name or events, keeps a counter per counted event in the
// store "GoogleAnalyticsData" (through Zyfo_Ganalytics::getCountId) so that the first time
// an event is sent on a device it is sent again as a first-time event, and passes the
// generic trackers through unchanged.
//
// Only Zyfo_Ganalytics calls it. Nothing is sent or counted before startSession or after
// endSession; clearData works either way.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/extensions/IGanalytics.h"

namespace rt::ext {
class AnalyticsExtension;
}

class GoogleAnalyticsManager : public IGanalytics {
public:
    // Makes its extension.
    GoogleAnalyticsManager();

    // "00" for 0, "0" and the digit below 10, the plain decimal from 10 on ("100").
    static std::string getStringNumber(int n);

    bool sessionStarted() const { return _sessionStarted; }

    // Asks the extension, with a console line that says which.
    bool isSupported() override;
    // Creates the tracker of trackingId, then sends the session-start events and the
    // screen size of Zyfo_ScreenDevice. impl and options are not used.
    void startSession(const std::shared_ptr<IGanalytics>& impl, const std::string& trackingId,
                      const std::any& options) override;
    // The generic trackers. extra goes to the extension as JSON: a nlohmann::json, a text,
    // a number or a Boolean as itself; anything else (and nothing) as no fields.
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
    // Counts the key prefix + mode + "_" + level, then sends action with the game label,
    // byModeAction (when there is one) with the mode alone, and firstTimeAction with the
    // game label when the count is 1.
    void gameEvent(const std::string& prefix, const std::string& action, const std::optional<std::string>& byModeAction,
                   const std::string& firstTimeAction, const std::string& mode, int level);
    static std::string gameLabel(const std::string& mode, int level);

    std::shared_ptr<rt::ext::AnalyticsExtension> _extension;
    bool _sessionStarted = false;
};
