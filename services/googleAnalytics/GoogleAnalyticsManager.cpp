/*
 * Turns game milestones, screen names and ad network outcomes into calls on the analytics
 * extension. The named helpers end in trackScreenView or trackEvent, which drop their input while
 * _sessionStarted is false. The helpers that keep a count test the flag themselves first, because
 * the count lives in a store and would be used up even though the event is dropped. startSession
 * raises the flag and sends the first events; endSession lowers it again.
 */
#include "services/googleAnalytics/GoogleAnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/utils/Zyfo_StringTools.h"
#include "platform/ext/analytics.h"

namespace {

// The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches the
// exact stored type only. A float or a long therefore reaches the last line and becomes null,
// although an int or a double is kept.
nlohmann::json extraFields(const std::any& extra) {
    if (auto* j = std::any_cast<nlohmann::json>(&extra)) return *j;
    // The text becomes a JSON string value; it is not parsed, so a text that holds JSON stays one
    // string.
    if (auto* s = std::any_cast<std::string>(&extra)) return *s;
    // A literal put into std::any is stored as const char*, not std::string, so it needs its own
    // branch. The null test matters because a string must not be built from a null pointer.
    if (auto* c = std::any_cast<const char*>(&extra)) return *c ? nlohmann::json(*c) : nlohmann::json();
    if (auto* i = std::any_cast<int>(&extra)) return *i;
    if (auto* d = std::any_cast<double>(&extra)) return *d;
    if (auto* b = std::any_cast<bool>(&extra)) return *b;
    return nullptr;
}

}  // namespace

// The extension exists from construction on, so isSupported can be asked before any session. The
// methods use _extension without a null check and depend on it being set here.
GoogleAnalyticsManager::GoogleAnalyticsManager() : _extension(rt::ext::makeAnalyticsExtension()) {}

std::string GoogleAnalyticsManager::getStringNumber(int n) { return Zyfo_StringTools::getNumberBaseCero(n); }

// The padded level keeps labels in numeric order when sorted as text: "Classic" with level 3 gives
// "Classic:03", which comes before "Classic:12".
std::string GoogleAnalyticsManager::gameLabel(const std::string& mode, int level) {
    return mode + ":" + getStringNumber(level);
}

bool GoogleAnalyticsManager::isSupported() {
    const bool supported = _extension->isSupported();
    Zyfo_Console::getInstance()->addLog("GoogleAnalyticsManager::isSupported",
                                        supported ? "Google Analytics is supported" : "Google Analytics is not supported",
                                        "Log");
    return supported;
}

void GoogleAnalyticsManager::startSession(const std::shared_ptr<IGanalytics>&, const std::string& trackingId,
                                          const std::any&) {
    // The flag goes up first, because logStartSession and logScreenResolution return at once while
    // it is false. The tracker is created before either of them sends anything.
    _sessionStarted = true;
    _extension->createTracker(trackingId);
    logStartSession();
    // The size is read once per session start; a later change is reported only if
    // logScreenResolution is called again.
    auto* screen = Zyfo_ScreenDevice::getInstance();
    logScreenResolution(screen->width(), screen->height());
}

void GoogleAnalyticsManager::trackEvent(const std::string& category, const std::string& action, const OptText& label,
                                        double value, const std::any& extra) {
    // label and value go on as received, so a call without a value hands NO_VALUE to the
    // extension. extra is converted only when the event is really sent.
    if (_sessionStarted) _extension->event(category, action, label, value, extraFields(extra));
}

void GoogleAnalyticsManager::trackScreenView(const std::string& name) {
    if (_sessionStarted) _extension->screenView(name);
}

void GoogleAnalyticsManager::trackSocial(const std::string& network, const std::string& action, const OptText& target,
                                         const std::any& extra) {
    if (_sessionStarted) _extension->social(network, action, target, extraFields(extra));
}

void GoogleAnalyticsManager::trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                              double tax, double shipping, const OptText& currencyCode,
                                              const std::any& extra) {
    if (_sessionStarted)
        _extension->transaction(id, affiliation, revenue, tax, shipping, currencyCode, extraFields(extra));
}

void GoogleAnalyticsManager::trackItem(const std::string& transactionId, const std::string& name,
                                       const std::string& sku, double price, const OptText& category,
                                       double quantity, const OptText& currencyCode, const std::any& extra) {
    // transactionId is passed on without a check that trackTransaction was called with the same
    // id.
    if (_sessionStarted)
        _extension->item(transactionId, name, sku, price, category, quantity, currencyCode, extraFields(extra));
}

void GoogleAnalyticsManager::trackException(const std::string& description, bool fatal, const std::any& extra) {
    if (_sessionStarted) _extension->exception(description, fatal, extraFields(extra));
}

void GoogleAnalyticsManager::trackTiming(const std::string& category, double interval, const OptText& name,
                                         const OptText& label, const std::any& extra) {
    if (_sessionStarted) _extension->timing(category, interval, name, label, extraFields(extra));
}

void GoogleAnalyticsManager::logStartSession() {
    // Leaving before getCountId keeps a call outside a session from using up the count of 1 that
    // triggers the first-time event.
    if (!_sessionStarted) return;
    const int n = Zyfo_Ganalytics::getCountId("Start_Session_Count");
    trackScreenView("Start Session");
    // The label is the running number of the session on this device: the fifth start sends "05"
    // and no first-time event.
    trackEvent("Session", "start session", getStringNumber(n));
    if (n == 1) trackEvent("Session", "start session first time");
}

void GoogleAnalyticsManager::logScreenResolution(int width, int height) {
    if (!_sessionStarted) return;
    // Each size has its own counter, so 1920 by 1080 and 1080 by 1920 both get a first-time event.
    // The first counts under "Screen_Resolution_1920_1080" and is labelled "1920x1080".
    const int n =
        Zyfo_Ganalytics::getCountId("Screen_Resolution_" + std::to_string(width) + "_" + std::to_string(height));
    const std::string label = std::to_string(width) + "x" + std::to_string(height);
    trackEvent("Session", "screen resolution", label);
    if (n == 1) trackEvent("Session", "screen resolution first time", label);
}

// For logStartLevel("Classic", 3) the counter is "Start_Level_Classic_3". It sends "start level"
// with "Classic:03", then "start level by mode" with "Classic", and on the first count also "start
// level first time" with "Classic:03".
void GoogleAnalyticsManager::gameEvent(const std::string& prefix, const std::string& action,
                                       const std::optional<std::string>& byModeAction,
                                       const std::string& firstTimeAction, const std::string& mode, int level) {
    if (!_sessionStarted) return;
    // The key uses the plain level, not the padded one of the label. Changing a prefix or this
    // format starts new counters, so devices that already sent a first-time event would send it
    // again. Two events must not share a prefix, or they would share a count.
    const int n = Zyfo_Ganalytics::getCountId(prefix + mode + "_" + std::to_string(level));
    const std::string label = gameLabel(mode, level);
    trackEvent("Game", action, label);
    if (byModeAction) trackEvent("Game", *byModeAction, mode);
    if (n == 1) trackEvent("Game", firstTimeAction, label);
}

// Screen views are not counted, so a screen opened again is simply sent again, with no first-time
// variant.
void GoogleAnalyticsManager::logScreenAbout() { trackScreenView("Screen About"); }
void GoogleAnalyticsManager::logScreenPlaying() { trackScreenView("Screen Playing"); }
void GoogleAnalyticsManager::logScreenShowInterstitial() { trackScreenView("Screen Show Interstitial"); }
void GoogleAnalyticsManager::logScreenSettings() { trackScreenView("Screen Settings"); }
void GoogleAnalyticsManager::logScreenEnterScore() { trackScreenView("Screen Enter Score"); }
void GoogleAnalyticsManager::logScreenChooseMode() { trackScreenView("Screen Choose Mode"); }
void GoogleAnalyticsManager::logScreenChooseLevel() { trackScreenView("Screen Choose Level"); }
void GoogleAnalyticsManager::logScreenPrincipalMenu() { trackScreenView("Screen Menu Principal"); }
void GoogleAnalyticsManager::logScreenLocalization() { trackScreenView("Screen Localization"); }
void GoogleAnalyticsManager::logScreenHighScores() { trackScreenView("Screen HighScores"); }
void GoogleAnalyticsManager::logScreenInstructions() { trackScreenView("Screen Instructions"); }

void GoogleAnalyticsManager::logStartGame(const std::string& mode, int level) {
    gameEvent("Start_Game_", "start game", "start game by mode", "start game first time", mode, level);
}
void GoogleAnalyticsManager::logStartLevel(const std::string& mode, int level) {
    gameEvent("Start_Level_", "start level", "start level by mode", "start level first time", mode, level);
}
void GoogleAnalyticsManager::logEndLevel(const std::string& mode, int level) {
    gameEvent("End_Level_", "end level", "end level by mode", "end level fisrt time", mode, level);
}
void GoogleAnalyticsManager::logLeaveLevel(const std::string& mode, int level) {
    // nullopt leaves out the by-mode event; the counter and the first-time event work as for the
    // other level events.
    gameEvent("Leave_Level_", "leave level", std::nullopt, "leave level first time", mode, level);
}
void GoogleAnalyticsManager::logGameOver(const std::string& mode, int level) {
    gameEvent("GameOver_", "game over", "game over by mode", "game over first time", mode, level);
}
// Goes straight to trackEvent, so entering a score has no counter, no by-mode event and no
// first-time event.
void GoogleAnalyticsManager::logEnterScore(const std::string& mode, int level) {
    trackEvent("Game", "enter score", gameLabel(mode, level));
}

// In the ad helpers the network name is the action and the outcome is the label, so the outcomes
// of one network gather under one action. A new outcome should keep that order.
void GoogleAnalyticsManager::adNetworkSupport(const std::string& n) { trackEvent("AdNetwork", n, "support"); }
void GoogleAnalyticsManager::adNetworkNotSupport(const std::string& n) { trackEvent("AdNetwork", n, "not support"); }
void GoogleAnalyticsManager::loadInterstitial(const std::string& n) { trackEvent("AdNetwork", n, "load interstitial"); }
void GoogleAnalyticsManager::preloadInterstitial(const std::string& n) {
    trackEvent("AdNetwork", n, "preload interstitial");
}
void GoogleAnalyticsManager::successInterstitial(const std::string& n) {
    trackEvent("AdNetwork", n, "success interstitial");
}
void GoogleAnalyticsManager::successInterstitialPreload(const std::string& n) {
    trackEvent("AdNetwork", n, "success interstitial preload");
}
void GoogleAnalyticsManager::clickInterstitial(const std::string& n) {
    trackEvent("AdNetwork", n, "click interstitial");
}
void GoogleAnalyticsManager::finishInterstitial(const std::string& n) {
    trackEvent("AdNetwork", n, "finish interstitial");
}
void GoogleAnalyticsManager::errorInterstitial(const std::string& n) {
    trackEvent("AdNetwork", n, "error interstitial");
}
void GoogleAnalyticsManager::loadBanner(const std::string& n) { trackEvent("AdNetwork", n, "load banner"); }
void GoogleAnalyticsManager::errorBanner(const std::string& n) { trackEvent("AdNetwork", n, "error banner"); }
void GoogleAnalyticsManager::successBanner(const std::string& n) { trackEvent("AdNetwork", n, "success banner"); }
void GoogleAnalyticsManager::clickBanner(const std::string& n) { trackEvent("AdNetwork", n, "click banner"); }

// The extension and the stored counters are kept, so a later startSession continues the session
// numbers.
void GoogleAnalyticsManager::endSession() { _sessionStarted = false; }

// With the counters gone, the next counted events start at 1 and are sent as first-time events
// again. An open session stays open.
void GoogleAnalyticsManager::clearData() { Zyfo_SharedData::clearData(Zyfo_Ganalytics::SHARED_DATA_NAME); }
