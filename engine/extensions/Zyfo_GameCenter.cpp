/*
 * Forwards scores, achievements, friends and login calls to the implementation that startSession
 * last started, as long as no other has been given since. Beside that it keeps a two-way table
 * between the game's own keys and the service's ids. The two halves are independent: the reporting
 * calls do not consult the table, so a caller that holds a game key has to translate it first with
 * getValueFromDictionary.
 */
#include "engine/extensions/Zyfo_GameCenter.h"

#include "platform/runtime.h"

Zyfo_GameCenter::Zyfo_GameCenter(Zyfo_SingletonToken<Zyfo_GameCenter>) {}

Zyfo_GameCenter* Zyfo_GameCenter::getInstance() {
    static Zyfo_SingletonSlot<Zyfo_GameCenter> slot;
    if (auto* instance = slot.get()) return instance;
    return slot.publish(new Zyfo_GameCenter(Zyfo_SingletonToken<Zyfo_GameCenter>{}));
}

// Keeps each game key unique by overwriting its entry in place, which also preserves its position
// for the reverse lookup.
void Zyfo_GameCenter::addPropToDictionary(const std::string& gameKey, const std::string& serviceId) {
    for (auto& [key, value] : _dictionary)
        if (key == gameKey) {
            value = serviceId;
            return;
        }
    _dictionary.emplace_back(gameKey, serviceId);
}

std::string Zyfo_GameCenter::getValueFromDictionary(const std::string& gameKey) const {
    for (const auto& [key, value] : _dictionary)
        if (key == gameKey) return value;
    return "";
}

// Service ids may repeat, and the earliest entry wins. With a and b both mapped to X, X gives a;
// once a is remapped to Y, X gives b.
std::string Zyfo_GameCenter::getKeyFromDictionary(const std::string& serviceId) const {
    for (const auto& [key, value] : _dictionary)
        if (value == serviceId) return key;
    return "";
}

std::shared_ptr<IGameCenter> Zyfo_GameCenter::active() const {
    return _isSupported && _gameCenter && _gameCenter == _started ? _gameCenter : nullptr;
}

bool Zyfo_GameCenter::isSupported() { return _isSupported; }

void Zyfo_GameCenter::startSession(const std::shared_ptr<IGameCenter>& impl, const std::string& id,
                                   const std::any& options) {
    // Stored even when null or unsupported. It then differs from _started, so active() answers
    // null although isSupported() stays true after an earlier success.
    _gameCenter = impl;
    if (impl && impl->isSupported()) {
        _isSupported = true;
        _started = impl;
        impl->startSession(impl, id, options);
    }
}

void Zyfo_GameCenter::reportScoreForCategory(int score, const std::string& category, ScoreCallback callback) {
    // Traced before the support check, so the line appears even when no score is handed on.
    // Category level with score 120 gives "**report Score:level,120".
    rt::trace("**report Score:" + category + "," + std::to_string(score));
    if (auto g = active()) g->reportScoreForCategory(score, category, std::move(callback));
}

void Zyfo_GameCenter::reportAchievement(const std::string& id, double percent) {
    rt::trace("**report Achievement:" + id);
    if (auto g = active()) g->reportAchievement(id, percent);
}

bool Zyfo_GameCenter::isLogin() {
    auto g = active();
    return g && g->isLogin();
}

// Every other operation is handed on unchanged.
#define ZYFO_FORWARD(call) \
    if (auto g = active()) g->call

void Zyfo_GameCenter::showAchievements() { ZYFO_FORWARD(showAchievements()); }
void Zyfo_GameCenter::showLeaderboardForCategory(const std::string& category) {
    ZYFO_FORWARD(showLeaderboardForCategory(category));
}
void Zyfo_GameCenter::resetAchievements() { ZYFO_FORWARD(resetAchievements()); }
void Zyfo_GameCenter::showChallenger() { ZYFO_FORWARD(showChallenger()); }
void Zyfo_GameCenter::inviteFriends(const std::vector<std::string>& ids) { ZYFO_FORWARD(inviteFriends(ids)); }
void Zyfo_GameCenter::loadFriends() { ZYFO_FORWARD(loadFriends()); }
void Zyfo_GameCenter::revealAchievement(const std::string& id) { ZYFO_FORWARD(revealAchievement(id)); }
// Without an active implementation the callback is dropped uncalled, so a caller must not wait for
// it.
void Zyfo_GameCenter::login(LoginCallback callback) { ZYFO_FORWARD(login(std::move(callback))); }
void Zyfo_GameCenter::logout() { ZYFO_FORWARD(logout()); }
void Zyfo_GameCenter::resetCallbackLogin() { ZYFO_FORWARD(resetCallbackLogin()); }

#undef ZYFO_FORWARD
