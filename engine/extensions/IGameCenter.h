// The game-services service: sign-in, leaderboard scores, achievements and their views.
//
// Callers go through Zyfo_GameCenter::getInstance(), which forwards to the implementation
// given to its startSession only while that implementation reported itself supported.
// The sign-in callback gets Zyfo_GameCenter::LOGIN_SUCCESS or LOGIN_ERROR.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IGameCenter {
public:
    using LoginCallback = std::function<void(int code)>;
    using ScoreCallback = std::function<void(const std::string& code)>;

    virtual ~IGameCenter() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(const std::shared_ptr<IGameCenter>& impl, const std::string& id,
                              const std::any& options) = 0;
    virtual void showAchievements() = 0;
    // category: a game-side leaderboard key; "" for every leaderboard of the game.
    virtual void showLeaderboardForCategory(const std::string& category) = 0;
    virtual void reportScoreForCategory(int score, const std::string& category, ScoreCallback callback = nullptr) = 0;
    // percent 100 unlocks the achievement; any other number increments it by that many steps.
    virtual void reportAchievement(const std::string& id, double percent) = 0;
    virtual void resetAchievements() = 0;
    virtual void showChallenger() = 0;
    virtual void inviteFriends(const std::vector<std::string>& ids) = 0;
    virtual void loadFriends() = 0;
    virtual void revealAchievement(const std::string& id) = 0;
    virtual void login(LoginCallback callback) = 0;
    virtual void logout() = 0;
    virtual bool isLogin() = 0;
    virtual void resetCallbackLogin() = 0;
};
