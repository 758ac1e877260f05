// The run's game-services manager. startSession keeps the implementation and asks it once
// whether it is supported; only then is the manager supported (for the rest of the run)
// and calls are handed on with the same arguments. Otherwise every call does nothing:
// queries answer false, no callback is ever called.
//
// It also keeps the key table that turns the game's own leaderboard and achievement keys
// into the service's identifiers; the table works whether or not the service is.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/extensions/IGameCenter.h"

class Zyfo_GameCenter : public IGameCenter {
public:
    static constexpr int LOGIN_SUCCESS = 0;
    static constexpr int LOGIN_ERROR = 1;

    explicit Zyfo_GameCenter(Zyfo_SingletonToken<Zyfo_GameCenter>);

    static Zyfo_GameCenter* getInstance();

    // Maps a game-side key to a service id; a second call for one key replaces the id.
    void addPropToDictionary(const std::string& gameKey, const std::string& serviceId);
    // The service id of gameKey; "" when it has none.
    std::string getValueFromDictionary(const std::string& gameKey) const;
    // The first key (in the order they were added) mapped to serviceId; "" when none is.
    std::string getKeyFromDictionary(const std::string& serviceId) const;

    bool isSupported() override;
    void startSession(const std::shared_ptr<IGameCenter>& impl, const std::string& id,
                      const std::any& options) override;
    void showAchievements() override;
    void showLeaderboardForCategory(const std::string& category) override;
    // Writes "**report Score:<category>,<score>" to the debug output, then forwards.
    void reportScoreForCategory(int score, const std::string& category, ScoreCallback callback = nullptr) override;
    // Writes "**report Achievement:<id>" to the debug output, then forwards.
    void reportAchievement(const std::string& id, double percent) override;
    void resetAchievements() override;
    void showChallenger() override;
    void inviteFriends(const std::vector<std::string>& ids) override;
    void loadFriends() override;
    void revealAchievement(const std::string& id) override;
    void login(LoginCallback callback) override;
    void logout() override;
    bool isLogin() override;
    void resetCallbackLogin() override;

private:
    // The implementation when calls may go to it: supported, and the one whose session was
    // started (a later startSession with an implementation that was never started, null or
    // unsupported, leaves nothing to call). Callers keep the answer for their call.
    std::shared_ptr<IGameCenter> active() const;

    std::shared_ptr<IGameCenter> _gameCenter;
    std::shared_ptr<IGameCenter> _started;
    bool _isSupported = false;
    std::vector<std::pair<std::string, std::string>> _dictionary;
};
