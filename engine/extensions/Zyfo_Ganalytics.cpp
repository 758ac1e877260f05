/*
 * Puts one manager between the game and an analytics implementation, so callers need not test
 * whether analytics is there. startSession decides which implementation is held; afterwards each
 * operation asks active() for it and either passes the call through or drops it.
 * logScreenShowInterstitial is the one operation that adds work of its own: it raises a run count
 * in memory and a lasting total through getCountId, and sends both as events. Calls made before a
 * supported startSession are dropped, not queued for later.
 */
#include "engine/extensions/Zyfo_Ganalytics.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/utils/Zyfo_NumberTools.h"

Zyfo_Ganalytics::Zyfo_Ganalytics(Zyfo_SingletonToken<Zyfo_Ganalytics>) {}

// The slot is a function-local static, so it is set up when the first call gets here. Callers
// receive what publish answers, not the new pointer directly.
Zyfo_Ganalytics* Zyfo_Ganalytics::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_Ganalytics> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_Ganalytics(Zyfo_SingletonToken<Zyfo_Ganalytics>{}));
}

// Reads the list, raises its first element and writes the whole list back, so any later elements
// survive: [4, 7] becomes [5, 7] and the answer is 5, while an empty list becomes [1] and the
// answer is 1.
int Zyfo_Ganalytics::getCountId(const std::string& key) {
    nlohmann::json stored = Zyfo_SharedData::readKeyData(SHARED_DATA_NAME, key);
    // A value of another type is replaced outright by [1]; nothing of it is kept.
    if (!stored.is_array()) {
        Zyfo_SharedData::saveData(SHARED_DATA_NAME, key, nlohmann::json::array({1}));
        return 1;
    }
    int count = 0;
    if (!stored.empty() && stored[0].is_number_integer()) {
        count = stored[0].get<int>();
    } else if (!stored.empty() && stored[0].is_number()) {
        // A count held in floating form, such as 4.0, is still accepted and brought to int before
        // it is raised.
        count = Zyfo_NumberTools::toInt(stored[0].get<double>());
    }
    // At INT_MAX the count stays where it is, because adding one would overflow a signed int,
    // which is undefined behaviour.
    if (count < INT_MAX) ++count;
    if (stored.empty())
        stored.push_back(count);
    else
        stored[0] = count;
    Zyfo_SharedData::saveData(SHARED_DATA_NAME, key, stored);
    return count;
}

// The flag alone is enough to test: once it is set, startSession lets only a supported, non-null
// implementation into _analytics. Before that, _analytics may hold an unsupported one, which the
// flag keeps out of reach.
std::shared_ptr<IGanalytics> Zyfo_Ganalytics::active() const {
    return _isSupported ? _analytics : nullptr;
}

// Answers the flag kept by startSession and does not ask the implementation again, so the answer
// cannot go back to false during the run.
bool Zyfo_Ganalytics::isSupported() { return _isSupported; }

void Zyfo_Ganalytics::startSession(const std::shared_ptr<IGanalytics>& impl, const std::string& trackingId,
                                   const std::any& options) {
    // The null test comes first, so a null implementation counts as unsupported. The answer is
    // taken once and used for both decisions below.
    const bool supported = impl && impl->isSupported();
    if (!supported && _isSupported) {
        // Handing calls to an implementation that was never started would lose them all.
        Zyfo_Console::getInstance()->addLog("Zyfo_Ganalytics::startSession",
                                            "the service is running; an implementation without support is refused",
                                            "Warning");
        return;
    }
    // Reached in two cases: nothing is supported yet, or impl is supported and replaces the
    // current one.
    _analytics = impl;
    if (!supported) return;
    // Set before the implementation starts, so a call that comes back into the manager during its
    // startSession is already handed on.
    _isSupported = true;
    impl->startSession(impl, trackingId, options);
}

// The counts move only when an implementation is active, so screens shown without analytics are
// missing from both. For the third screen of a run with a stored total of 41, the events carry the
// labels "3" and "42".
void Zyfo_Ganalytics::logScreenShowInterstitial() {
    // One pointer is held for all the calls below, so they reach the same implementation even if
    // the manager's is replaced meanwhile.
    auto a = active();
    if (!a) return;
    a->logScreenShowInterstitial();
    ++_numberIntertitialShow;
    // The arguments left out take the defaults declared in IGanalytics, not those of this class,
    // because the call goes through a pointer of that type.
    a->trackEvent("AdNetwork", "show interstitial number", std::to_string(_numberIntertitialShow));
    const int total = getCountId(KEY_INTERSTITIAL_TOTAL);
    a->trackEvent("AdNetwork", "show interstitial total", std::to_string(total));
}

// Every other operation is handed on unchanged.
#define ZYFO_FORWARD(call) \
    if (auto a = active()) a->call

void Zyfo_Ganalytics::trackEvent(const std::string& category, const std::string& action, const OptText& label,
                                 double value, const std::any& extra) {
    // The pointer made by the macro lives until the end of the statement and keeps the
    // implementation alive during the call. It is named a, so an argument of that name would mean
    // the pointer instead. Without an active implementation the arguments are not evaluated.
    ZYFO_FORWARD(trackEvent(category, action, label, value, extra));
}
void Zyfo_Ganalytics::trackScreenView(const std::string& name) { ZYFO_FORWARD(trackScreenView(name)); }
void Zyfo_Ganalytics::trackSocial(const std::string& network, const std::string& action, const OptText& target,
                                  const std::any& extra) {
    ZYFO_FORWARD(trackSocial(network, action, target, extra));
}
void Zyfo_Ganalytics::trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                       double tax, double shipping, const OptText& currencyCode,
                                       const std::any& extra) {
    ZYFO_FORWARD(trackTransaction(id, affiliation, revenue, tax, shipping, currencyCode, extra));
}
void Zyfo_Ganalytics::trackItem(const std::string& transactionId, const std::string& name, const std::string& sku,
                                double price, const OptText& category, double quantity, const OptText& currencyCode,
                                const std::any& extra) {
    ZYFO_FORWARD(trackItem(transactionId, name, sku, price, category, quantity, currencyCode, extra));
}
void Zyfo_Ganalytics::trackException(const std::string& description, bool fatal, const std::any& extra) {
    ZYFO_FORWARD(trackException(description, fatal, extra));
}
void Zyfo_Ganalytics::trackTiming(const std::string& category, double interval, const OptText& name,
                                  const OptText& label, const std::any& extra) {
    ZYFO_FORWARD(trackTiming(category, interval, name, label, extra));
}
void Zyfo_Ganalytics::logStartSession() { ZYFO_FORWARD(logStartSession()); }
void Zyfo_Ganalytics::logScreenResolution(int width, int height) { ZYFO_FORWARD(logScreenResolution(width, height)); }
void Zyfo_Ganalytics::logScreenAbout() { ZYFO_FORWARD(logScreenAbout()); }
void Zyfo_Ganalytics::logScreenPlaying() { ZYFO_FORWARD(logScreenPlaying()); }
void Zyfo_Ganalytics::logScreenSettings() { ZYFO_FORWARD(logScreenSettings()); }
void Zyfo_Ganalytics::logScreenEnterScore() { ZYFO_FORWARD(logScreenEnterScore()); }
void Zyfo_Ganalytics::logScreenChooseMode() { ZYFO_FORWARD(logScreenChooseMode()); }
void Zyfo_Ganalytics::logScreenChooseLevel() { ZYFO_FORWARD(logScreenChooseLevel()); }
void Zyfo_Ganalytics::logScreenPrincipalMenu() { ZYFO_FORWARD(logScreenPrincipalMenu()); }
void Zyfo_Ganalytics::logScreenLocalization() { ZYFO_FORWARD(logScreenLocalization()); }
void Zyfo_Ganalytics::logStartGame(const std::string& mode, int level) { ZYFO_FORWARD(logStartGame(mode, level)); }
void Zyfo_Ganalytics::logStartLevel(const std::string& mode, int level) { ZYFO_FORWARD(logStartLevel(mode, level)); }
void Zyfo_Ganalytics::logEndLevel(const std::string& mode, int level) { ZYFO_FORWARD(logEndLevel(mode, level)); }
void Zyfo_Ganalytics::logLeaveLevel(const std::string& mode, int level) { ZYFO_FORWARD(logLeaveLevel(mode, level)); }
void Zyfo_Ganalytics::logGameOver(const std::string& mode, int level) { ZYFO_FORWARD(logGameOver(mode, level)); }
void Zyfo_Ganalytics::adNetworkSupport(const std::string& network) { ZYFO_FORWARD(adNetworkSupport(network)); }
void Zyfo_Ganalytics::adNetworkNotSupport(const std::string& network) { ZYFO_FORWARD(adNetworkNotSupport(network)); }
void Zyfo_Ganalytics::loadInterstitial(const std::string& network) { ZYFO_FORWARD(loadInterstitial(network)); }
void Zyfo_Ganalytics::preloadInterstitial(const std::string& network) { ZYFO_FORWARD(preloadInterstitial(network)); }
// Leaves both interstitial counts alone; within this class only logScreenShowInterstitial raises
// them.
void Zyfo_Ganalytics::successInterstitial(const std::string& network) { ZYFO_FORWARD(successInterstitial(network)); }
void Zyfo_Ganalytics::successInterstitialPreload(const std::string& network) {
    ZYFO_FORWARD(successInterstitialPreload(network));
}
void Zyfo_Ganalytics::clickInterstitial(const std::string& network) { ZYFO_FORWARD(clickInterstitial(network)); }
void Zyfo_Ganalytics::finishInterstitial(const std::string& network) { ZYFO_FORWARD(finishInterstitial(network)); }
void Zyfo_Ganalytics::errorInterstitial(const std::string& network) { ZYFO_FORWARD(errorInterstitial(network)); }
void Zyfo_Ganalytics::loadBanner(const std::string& network) { ZYFO_FORWARD(loadBanner(network)); }
void Zyfo_Ganalytics::errorBanner(const std::string& network) { ZYFO_FORWARD(errorBanner(network)); }
void Zyfo_Ganalytics::successBanner(const std::string& network) { ZYFO_FORWARD(successBanner(network)); }
void Zyfo_Ganalytics::clickBanner(const std::string& network) { ZYFO_FORWARD(clickBanner(network)); }
// The manager's own state does not change: it stays supported, and later calls still go to the
// same implementation.
void Zyfo_Ganalytics::endSession() { ZYFO_FORWARD(endSession()); }
// Only the implementation is told. The run count and the stored interstitial total keep their
// values.
void Zyfo_Ganalytics::clearData() { ZYFO_FORWARD(clearData()); }
void Zyfo_Ganalytics::logScreenHighScores() { ZYFO_FORWARD(logScreenHighScores()); }
void Zyfo_Ganalytics::logScreenInstructions() { ZYFO_FORWARD(logScreenInstructions()); }
void Zyfo_Ganalytics::logEnterScore(const std::string& mode, int level) { ZYFO_FORWARD(logEnterScore(mode, level)); }

#undef ZYFO_FORWARD
