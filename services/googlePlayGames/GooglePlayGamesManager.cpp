/*
 * Passes score, achievement and view requests to the games extension and turns its answers into
 * analytics events and console lines. startSession makes the extension and attaches the handlers;
 * login then asks for a sign-in, and _isLogin rises only when onSignedIn arrives. Until both have
 * happened, ready() holds the requests back. Failures reported by the extension and keys without a
 * service id meet in onGamesError, while a failed sign-in goes to onSignedError.
 */
#include "services/googlePlayGames/GooglePlayGamesManager.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/extensions/Zyfo_GameCenter.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "services/googlePlayGames/GooglePlayGamesView.h"

namespace {

// A reference bound to a static object is set up without running code, so ORIGIN does not depend
// on the order in which strings are constructed.
const std::string& ORIGIN = GooglePlayGamesManager::ANALYTICS_ID;

void track(const std::string& action, const IGanalytics::OptText& label = std::nullopt) {
    Zyfo_Ganalytics::getInstance()->trackEvent(GooglePlayGamesManager::ANALYTICS_ID, action, label);
}

void log(const std::string& message) { Zyfo_Console::getInstance()->addLog(ORIGIN, message, "Log"); }

// The stream's default of six digits would write 1234567 as 1.23457e+06. With 15 digits it stays
// whole, and 100.0 still prints as "100".
std::string numberText(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

std::string keyOf(const std::string& serviceId) { return Zyfo_GameCenter::getInstance()->getKeyFromDictionary(serviceId); }

}  // namespace

const std::shared_ptr<rt::ext::GamesExtension>& GooglePlayGamesManager::extension() {
    // Only a non-null result counts as made, so after a failed attempt the next call tries again.
    if (!_extension) {
        // The desktop's views are drawn by the game.
        rt::ext::setGamesViewPresenter(GooglePlayGamesView::present);
        // The presenter is registered before the extension is made, so it is in place when the
        // first view is asked for.
        _extension = rt::ext::makeGamesExtension();
    }
    return _extension;
}

bool GooglePlayGamesManager::isSupported() {
    const auto& ext = extension();
    // A missing extension counts as not supported. Asking may create the extension, but it
    // attaches no handlers; that is left to startSession.
    const bool supported = ext && ext->isSupported();
    track(supported ? "support" : "not support");
    Zyfo_Console::getInstance()->addLog(supported ? "GameCenter support" : "GameCenter not support", "", "Log");
    return supported;
}

void GooglePlayGamesManager::startSession(const std::shared_ptr<IGameCenter>&, const std::string&, const std::any&) {
    // Without an extension the session stays closed, and ready() keeps turning requests away.
    // attachHandlers dereferences _extension, so this test has to come first.
    if (!extension()) return;
    attachHandlers();
    _sessionStarted = true;
}

void GooglePlayGamesManager::attachHandlers() {
    // The manager owns the extension and the extension holds these handlers, so a strong pointer
    // would form a cycle that is never freed. The manager must itself be held by a shared_ptr,
    // otherwise weak is empty and every handler does nothing.
    std::weak_ptr<GooglePlayGamesManager> weak = weak_from_this();
    // Each handler reaches the manager only while it lives.
    auto to = [weak](auto method) {
        // The generic arguments let one wrapper serve handlers of different shapes, such as
        // onSignedIn with none and onAchievementIncremented with an id and steps. The locked
        // pointer keeps the manager alive until the method returns.
        return [weak, method](auto&&... args) {
            if (auto self = weak.lock()) ((*self).*method)(std::forward<decltype(args)>(args)...);
        };
    };
    auto error = [weak](const rt::ext::GamesFailure& failure) {
        if (auto self = weak.lock()) self->onGamesError(failure.type, failure.reason);
    };
    auto& e = *_extension;
    e.onSignedIn = to(&GooglePlayGamesManager::onSignedIn);
    e.onSignedOut = to(&GooglePlayGamesManager::onSignedOut);
    // A failed sign-in skips onGamesError, because the login callback has to be told; the
    // failure's type and reason are not passed on.
    e.onSignInFailed = [weak](const rt::ext::GamesFailure&) {
        if (auto self = weak.lock()) self->onSignedError();
    };
    e.onScoreSubmitted = to(&GooglePlayGamesManager::onScoreSubmitted);
    e.onAchievementUnlocked = to(&GooglePlayGamesManager::onAchievementUnlocked);
    e.onAchievementIncremented = to(&GooglePlayGamesManager::onAchievementIncremented);
    e.onAchievementRevealed = to(&GooglePlayGamesManager::onAchievementRevaled);
    e.onAchievementsViewDismissed = to(&GooglePlayGamesManager::onViewDismissed);
    e.onLeaderboardViewDismissed = to(&GooglePlayGamesManager::onViewDismissed);
    e.onAchievementsLoaded = to(&GooglePlayGamesManager::onAchievementsLoaded);
    e.onLeaderboardsLoaded = to(&GooglePlayGamesManager::onLeaderboardsLoaded);
    e.onScoresLoaded = to(&GooglePlayGamesManager::onScoresLoaded);
    e.onScoreFailed = error;
    e.onUnlockFailed = error;
    e.onIncrementFailed = error;
    e.onRevealFailed = error;
    e.onAchievementsLoadFailed = error;
    e.onLeaderboardsLoadFailed = error;
    e.onScoresLoadFailed = error;
}

// request becomes the type of the error: key "classic" without an id, asked for by
// reportScoreForCategory, is reported as: submitScore: no service id for the key "classic".
// Callers must stop on an empty result.
std::string GooglePlayGamesManager::mapped(const std::string& key, const std::string& request) {
    std::string id = Zyfo_GameCenter::getInstance()->getValueFromDictionary(key);
    if (id.empty()) onGamesError(request, "no service id for the key \"" + key + "\"");
    return id;
}

// --- requests ---

void GooglePlayGamesManager::showLeaderboardForCategory(const std::string& category) {
    // The key table is read directly here, not through mapped, because an empty id is a valid
    // request for this view.
    if (!ready()) return;
    track("show Leaderboard:" + category);
    log("show Leaderboard:" + category);
    // "" asks for the view of every leaderboard.
    _extension->showLeaderboard(Zyfo_GameCenter::getInstance()->getValueFromDictionary(category));
}

void GooglePlayGamesManager::showAchievements() {
    if (!ready()) return;
    track("show Achievements");
    log("show Achievements");
    _extension->showAchievements();
}

void GooglePlayGamesManager::reportScoreForCategory(int score, const std::string& category, ScoreCallback) {
    if (!ready()) return;
    track("Save Score", category);
    log("Save Score");
    // The attempt is tracked before the key is looked up, so a key without an id leaves both "Save
    // Score" and "Data Error" in the reports.
    const std::string id = mapped(category, "submitScore");
    if (!id.empty()) _extension->submitScore(id, score);
}

void GooglePlayGamesManager::reportAchievement(const std::string& id, double percent) {
    if (!ready()) return;
    track("Save Achievement", id);
    log("Save Achievement:" + id + "," + numberText(percent));
    // Only exactly 100 unlocks; 99.5 is sent as an increment. The choice is made before the lookup
    // so that an error names the request that was meant.
    const bool unlock = percent == 100;
    const std::string serviceId = mapped(id, unlock ? "unlockAchievement" : "incrementAchievement");
    if (serviceId.empty()) return;
    if (unlock)
        _extension->unlockAchievement(serviceId);
    else
        _extension->incrementAchievement(serviceId, percent);
}

void GooglePlayGamesManager::revealAchievement(const std::string& id) {
    if (!ready()) return;
    track("Reveal Achievement", id);
    const std::string serviceId = mapped(id, "revealAchievement");
    if (!serviceId.empty()) _extension->revealAchievement(serviceId);
}

// Does not ask ready(), since signing in is what makes it true. The answer comes through the
// handlers, so startSession must have run for the callback to be called.
void GooglePlayGamesManager::login(LoginCallback callback) {
    _callBackFunctionLogin = std::move(callback);
    if (_extension) _extension->signIn();
}

// _isLogin is left alone here; requests still pass ready() until onSignedOut arrives.
void GooglePlayGamesManager::logout() {
    if (_extension) _extension->signOut();
}

// --- events ---

void GooglePlayGamesManager::onSignedIn() {
    // Set before the callback runs, so a callback that reports a score at once already passes
    // ready().
    _isLogin = true;
    track("signed In");
    log("signed In");
    // The callback stays held for later sign-ins; a copy, since it may replace itself.
    if (auto callback = _callBackFunctionLogin) callback(Zyfo_GameCenter::LOGIN_SUCCESS);
}

void GooglePlayGamesManager::onSignedOut() {
    _isLogin = false;
    track("signed Out");
    log("signed Out");
}

void GooglePlayGamesManager::onSignedError() {
    track("signed Error");
    log("signed Error");
    // Copied as in onSignedIn, since the callback may call resetCallbackLogin or login while it
    // runs.
    if (auto callback = _callBackFunctionLogin) callback(Zyfo_GameCenter::LOGIN_ERROR);
}

void GooglePlayGamesManager::onGamesError(const std::string& type, const std::string& reason) {
    track("Data Error", type + ": " + reason);
    log("Data Error:" + type + ": " + reason);
}

void GooglePlayGamesManager::onViewDismissed() {
    // The payload is an empty nlohmann::json object inside std::any, so a listener must cast to
    // that type to read it.
    Zyfo_Messenger::getInstance()->sendMessage("activate", std::any(nlohmann::json::object()));
    track("onViewClosed");
    log("onViewClosed");
}

void GooglePlayGamesManager::onAchievementUnlocked(const std::string& id) {
    const std::string key = keyOf(id);
    track("Achievement Report success", key);
    log("Achievement Report success," + key);
}

void GooglePlayGamesManager::onAchievementRevaled(const std::string& id) {
    const std::string key = keyOf(id);
    track("Achievement Revaled success", key);
    log("Achievement Revaled success," + key);
}

void GooglePlayGamesManager::onAchievementIncremented(const std::string& id, double steps) {
    const std::string key = keyOf(id);
    // The steps appear only in the analytics label: 25.0 gives "incremented by 25 steps!". The
    // console line carries the key alone.
    track("Achievement Incremented success", "Achievement '" + key + "' incremented by " + numberText(steps) + " steps!");
    log("Achievement Incremented success," + key);
}

void GooglePlayGamesManager::onScoreSubmitted(const std::string& id) {
    const std::string key = keyOf(id);
    track("Score Saved success", key);
    log("Score Saved success:" + key);
}

// This and the two handlers below only report that loading ended; no loaded data is read or kept.
void GooglePlayGamesManager::onAchievementsLoaded() {
    track("onAchievementsLoaded");
    log("onAchievementsLoaded");
}

void GooglePlayGamesManager::onLeaderboardsLoaded() {
    track("onLeaderboardsLoaded");
    log("onLeaderboardsLoaded");
}

void GooglePlayGamesManager::onScoresLoaded() {
    track("onScoresLoaded");
    log("onScoresLoaded");
}
