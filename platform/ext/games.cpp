/*
 * Keeps a local player's sign-in, scores and achievement progress in a shared object and reports
 * outcomes through the callbacks of the extension. A request checks its preconditions at once,
 * edits the JSON record in the store, flushes it, and then posts the success or failure event to
 * the runtime, so callbacks run after the request has returned. Views are snapshots read from the
 * same store and handed to the installed presenter. The factory and the presenter are
 * process-wide, while the signed-in flag belongs to each extension object. The fake at the end
 * only writes its requests down.
 */
#include "platform/ext/games.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime.h"
#include "platform/store.h"

namespace rt::ext {

namespace {

using nlohmann::json;

// These names are the layout of the saved data, so renaming one loses what players have stored.
// Leaderboards map an id to an array of integers, achievements map an id to a record of progress,
// unlocked and revealed.
const char* const KEY_SIGNED_IN = "signedIn";
const char* const KEY_LEADERBOARDS = "leaderboards";
const char* const KEY_ACHIEVEMENTS = "achievements";

// A static inside the function is built on first use, so the setter also works during the start-up
// of other static objects.
GamesViewPresenter& presenter() {
    static GamesViewPresenter p;
    return p;
}

std::function<std::shared_ptr<GamesExtension>()>& factory() {
    static std::function<std::shared_ptr<GamesExtension>()> f;
    return f;
}

// The result can be null, so callers test it before use.
std::shared_ptr<SharedObject> store() { return SharedObject::getLocal(DesktopGamesExtension::STORE_NAME); }

// The record under key, made an empty record when it is anything else (a store written
// by hand or by an older build).
json& record(SharedObject& s, const char* key) {
    // The answer refers into the store's own data: writing through it changes the store, and
    // save() then flushes it.
    json& data = s.data();
    if (!data.contains(key) || !data[key].is_object()) data[key] = json::object();
    return data[key];
}

// Reads a progress value defensively: a missing, non-numeric or non-finite one counts as 0, and
// the rest is held to 0 to 100, so a stored 250 reads as 100.
double number(const json& value, const char* key) {
    if (!value.is_object() || !value.contains(key) || !value[key].is_number()) return 0;
    const double v = value[key].get<double>();
    return std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : 0;
}

// Only a JSON true counts; a stored 1 or "true" reads as false.
bool flag(const json& value, const char* key) {
    return value.is_object() && value.contains(key) && value[key].is_boolean() && value[key].get<bool>();
}

// Default stream format, six significant digits: 99.5 gives "99.5" and 5.0 gives "5".
std::string text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void setGamesViewPresenter(GamesViewPresenter p) { presenter() = std::move(p); }

std::shared_ptr<GamesExtension> makeGamesExtension() {
    if (factory()) return factory()();
    return DesktopGamesExtension::make();
}

void setGamesExtensionFactory(std::function<std::shared_ptr<GamesExtension>()> f) { factory() = std::move(f); }

// --- desktop ---

std::shared_ptr<DesktopGamesExtension> DesktopGamesExtension::make() {
    // The shared_ptr must own the object before later() is called, because later() relies on
    // weak_from_this(). The constructor is private, which rules out make_shared.
    std::shared_ptr<DesktopGamesExtension> ext(new DesktopGamesExtension());
    auto s = store();
    if (s && flag(s->data(), KEY_SIGNED_IN)) {
        // Until this runs the player counts as signed out, so requests made straight after make()
        // fail. It bypasses remember() because the store already holds the flag.
        ext->later([](DesktopGamesExtension& self) {
            self._signedIn = true;
            if (self.onSignedIn) self.onSignedIn();
        });
    }
    return ext;
}

void DesktopGamesExtension::later(std::function<void(DesktopGamesExtension&)> fn) {
    // Holding only a weak pointer lets the extension be destroyed while work is queued; that work
    // is then dropped without an event.
    std::weak_ptr<DesktopGamesExtension> weak = weak_from_this();
    Runtime::instance().post([weak, fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(*self);
    });
}

// The event is passed as a pointer to member, so the callback is looked up when the posted
// function runs, and one set after the request still hears of the failure.
void DesktopGamesExtension::fail(std::function<void(const GamesFailure&)> GamesExtension::*event,
                                 GamesFailure failure) {
    trace("games: " + failure.type + " failed: " + failure.reason);
    later([event, failure = std::move(failure)](DesktopGamesExtension& self) {
        if (self.*event) (self.*event)(failure);
    });
}

std::string DesktopGamesExtension::save() {
    auto s = store();
    if (!s) return "the game-services store is not available";
    const FlushResult r = s->flush();
    return r.ok ? "" : "the game-services store could not be written: " + r.message;
}

void DesktopGamesExtension::signIn() {
    // The flag changes only when the posted function runs, so a score submitted right after
    // signIn() in the same frame is still refused.
    later([](DesktopGamesExtension& self) { self.remember(true); });
}

void DesktopGamesExtension::signOut() {
    later([](DesktopGamesExtension& self) { self.remember(false); });
}

void DesktopGamesExtension::remember(bool signedIn) {
    // The session state changes first and the event fires even if the store cannot be written;
    // such a failure is only traced.
    _signedIn = signedIn;
    if (auto s = store()) {
        s->set(KEY_SIGNED_IN, signedIn);
        const std::string error = save();
        if (!error.empty()) trace(std::string("games: the ") + (signedIn ? "sign-in" : "sign-out") +
                                  " is not remembered: " + error);
    }
    const auto& event = signedIn ? onSignedIn : onSignedOut;
    if (event) event();
}

void DesktopGamesExtension::submitScore(const std::string& id, int score) {
    if (!_signedIn) return fail(&GamesExtension::onScoreFailed, {"submitScore", "no player is signed in", id});
    if (id.empty()) return fail(&GamesExtension::onScoreFailed, {"submitScore", "no leaderboard id", id});
    auto s = store();
    if (!s) return fail(&GamesExtension::onScoreFailed, {"submitScore", "the game-services store is not available", id});
    json& boards = record(*s, KEY_LEADERBOARDS);
    std::vector<int> scores;
    if (boards.contains(id) && boards[id].is_array())
        for (const auto& v : boards[id])
            if (v.is_number_integer()) scores.push_back(v.get<int>());
    scores.push_back(score);
    // With 100, 90 and so on down to 10 stored, a new 55 lands sixth and the 10 is cut. A score
    // too low to be kept is still reported as submitted.
    std::stable_sort(scores.begin(), scores.end(), std::greater<int>());
    if (scores.size() > size_t(MAX_SCORES)) scores.resize(MAX_SCORES);
    boards[id] = scores;
    const std::string error = save();
    if (!error.empty()) return fail(&GamesExtension::onScoreFailed, {"submitScore", error, id});
    later([id](DesktopGamesExtension& self) {
        if (self.onScoreSubmitted) self.onScoreSubmitted(id);
    });
}

// The first reason that applies is the one reported. A true answer also means the store was found,
// which is why callers dereference store() without a test.
bool DesktopGamesExtension::checkAchievement(const std::string& type, const std::string& id,
                                             std::function<void(const GamesFailure&)> GamesExtension::*event) {
    std::string reason;
    if (!_signedIn)
        reason = "no player is signed in";
    else if (id.empty())
        reason = "no achievement id";
    else if (!store())
        reason = "the game-services store is not available";
    if (reason.empty()) return true;
    fail(event, {type, reason, id});
    return false;
}

void DesktopGamesExtension::unlockAchievement(const std::string& id) {
    if (!checkAchievement("unlockAchievement", id, &GamesExtension::onUnlockFailed)) return;
    json& entry = record(*store(), KEY_ACHIEVEMENTS)[id];
    entry = {{"progress", 100.0}, {"unlocked", true}, {"revealed", true}};
    const std::string error = save();
    if (!error.empty()) return fail(&GamesExtension::onUnlockFailed, {"unlockAchievement", error, id});
    later([id](DesktopGamesExtension& self) {
        if (self.onAchievementUnlocked) self.onAchievementUnlocked(id);
    });
}

void DesktopGamesExtension::incrementAchievement(const std::string& id, double steps) {
    if (!checkAchievement("incrementAchievement", id, &GamesExtension::onIncrementFailed)) return;
    if (!std::isfinite(steps) || steps <= 0)
        return fail(&GamesExtension::onIncrementFailed,
                    {"incrementAchievement", "the steps must be a positive number, not " + text(steps), id});
    json& achievements = record(*store(), KEY_ACHIEVEMENTS);
    // A copy, since the entry is replaced below; an unknown id gives null, which reads as progress
    // 0 and not unlocked.
    const json old = achievements.contains(id) ? achievements[id] : json();
    const double progress = std::min(100.0, number(old, "progress") + steps);
    // From 30, 80 steps stop at 100 and unlock. An earlier unlock is never taken back. The event
    // below carries the steps asked for, not the amount added, and no unlock event is sent.
    const bool unlocked = flag(old, "unlocked") || progress >= 100.0;
    achievements[id] = {{"progress", progress}, {"unlocked", unlocked}, {"revealed", true}};
    const std::string error = save();
    if (!error.empty()) return fail(&GamesExtension::onIncrementFailed, {"incrementAchievement", error, id});
    later([id, steps](DesktopGamesExtension& self) {
        if (self.onAchievementIncremented) self.onAchievementIncremented(id, steps);
    });
}

void DesktopGamesExtension::revealAchievement(const std::string& id) {
    if (!checkAchievement("revealAchievement", id, &GamesExtension::onRevealFailed)) return;
    json& achievements = record(*store(), KEY_ACHIEVEMENTS);
    const json old = achievements.contains(id) ? achievements[id] : json();
    // Revealing rewrites the whole record, so progress and unlock state are carried over.
    achievements[id] = {{"progress", number(old, "progress")}, {"unlocked", flag(old, "unlocked")}, {"revealed", true}};
    const std::string error = save();
    if (!error.empty()) return fail(&GamesExtension::onRevealFailed, {"revealAchievement", error, id});
    later([id](DesktopGamesExtension& self) {
        if (self.onAchievementRevealed) self.onAchievementRevealed(id);
    });
}

GamesView DesktopGamesExtension::view(GamesView::Kind kind, const std::string& leaderboardId) const {
    GamesView v;
    v.kind = kind;
    v.leaderboardId = leaderboardId;
    const char* user = std::getenv("USER");
    v.player = user && *user ? user : "Player";
    auto s = store();
    if (!s) return v;
    const json& data = s->data();
    if (kind == GamesView::Kind::LEADERBOARD) {
        if (!data.contains(KEY_LEADERBOARDS) || !data[KEY_LEADERBOARDS].is_object()) return v;
        for (const auto& [id, list] : data[KEY_LEADERBOARDS].items()) {
            // An empty id lets every board through; an id with no stored board leaves the list
            // empty. Scores keep their stored order, which submitScore() has sorted.
            if (!leaderboardId.empty() && id != leaderboardId) continue;
            GamesView::Board board{id, {}};
            if (list.is_array())
                for (const auto& score : list)
                    if (score.is_number_integer()) board.scores.push_back(score.get<int>());
            v.boards.push_back(std::move(board));
        }
        return v;
    }
    if (!data.contains(KEY_ACHIEVEMENTS) || !data[KEY_ACHIEVEMENTS].is_object()) return v;
    for (const auto& [id, entry] : data[KEY_ACHIEVEMENTS].items())
        v.achievements.push_back({id, number(entry, "progress"), flag(entry, "unlocked"), flag(entry, "revealed")});
    return v;
}

void DesktopGamesExtension::present(GamesView v, std::function<void()> GamesExtension::*dismissed) {
    if (!_signedIn) {
        trace("games: a view was asked for with no player signed in");
        return;
    }
    std::weak_ptr<DesktopGamesExtension> weak = weak_from_this();
    // Copies of closed share this flag, so a presenter that calls it twice causes one dismissal
    // event.
    auto done = std::make_shared<bool>(false);
    auto closed = [weak, dismissed, done] {
        if (*done) return;
        *done = true;
        // Posted even when the presenter closes at once, so the dismissal never arrives inside the
        // show call.
        Runtime::instance().post([weak, dismissed] {
            auto self = weak.lock();
            if (self && (*self).*dismissed) ((*self).*dismissed)();
        });
    };
    if (!presenter()) {
        trace("games: no view presenter is installed; the view closes at once");
        closed();
        return;
    }
    presenter()(v, closed);
}

void DesktopGamesExtension::showLeaderboard(const std::string& id) {
    present(view(GamesView::Kind::LEADERBOARD, id), &GamesExtension::onLeaderboardViewDismissed);
}

void DesktopGamesExtension::showAchievements() {
    present(view(GamesView::Kind::ACHIEVEMENTS), &GamesExtension::onAchievementsViewDismissed);
}

// --- fake ---

bool FakeGamesExtension::isSupported() {
    ++supportQuestions;
    calls.push_back("isSupported()");
    return supported;
}

void FakeGamesExtension::submitScore(const std::string& id, int score) {
    calls.push_back("submitScore(" + id + "," + std::to_string(score) + ")");
}

void FakeGamesExtension::incrementAchievement(const std::string& id, double steps) {
    calls.push_back("incrementAchievement(" + id + "," + text(steps) + ")");
}

}  // namespace rt::ext
