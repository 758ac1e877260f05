// The game services over the platform's games extension. Score, achievement and view
// requests act only once the session has started and a player is signed in; otherwise
// they do nothing and nothing is kept for later. Every request and outcome is reported to
// analytics under "GameCenter" and logged with the origin "GameCenter".
//
// Ids going to the extension are the game-side keys mapped through Zyfo_GameCenter's key
// table; ids coming back are mapped back to keys before they are reported. A key without
// a service id never reaches the extension (the leaderboard view's "", every leaderboard,
// aside): it is reported as a "Data Error".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/extensions/IGameCenter.h"
#include "platform/ext/games.h"

class GooglePlayGamesManager : public IGameCenter, public std::enable_shared_from_this<GooglePlayGamesManager> {
public:
    static inline const std::string ANALYTICS_ID = "GameCenter";

    GooglePlayGamesManager() = default;

    bool isSupported() override;
    void startSession(const std::shared_ptr<IGameCenter>& impl, const std::string& id,
                      const std::any& options) override;
    void showAchievements() override;
    void showLeaderboardForCategory(const std::string& category) override;
    void reportScoreForCategory(int score, const std::string& category, ScoreCallback callback = nullptr) override;
    void reportAchievement(const std::string& id, double percent) override;
    void resetAchievements() override {}
    void showChallenger() override {}
    void inviteFriends(const std::vector<std::string>&) override {}
    void loadFriends() override {}
    void revealAchievement(const std::string& id) override;
    void login(LoginCallback callback) override;
    void logout() override;
    bool isLogin() override { return _isLogin; }
    void resetCallbackLogin() override { _callBackFunctionLogin = nullptr; }

    bool sessionStarted() const { return _sessionStarted; }

private:
    // The extension, made on the first need (the support question or the session start).
    const std::shared_ptr<rt::ext::GamesExtension>& extension();
    bool ready() const { return _sessionStarted && _isLogin && _extension; }
    // The service id of key; "" after reporting the request as a "Data Error" when the key
    // has none.
    std::string mapped(const std::string& key, const std::string& request);
    void attachHandlers();

    void onSignedIn();
    void onSignedOut();
    void onSignedError();
    void onGamesError(const std::string& type, const std::string& reason);
    void onViewDismissed();
    void onAchievementUnlocked(const std::string& id);
    void onAchievementRevaled(const std::string& id);
    void onAchievementIncremented(const std::string& id, double steps);
    void onScoreSubmitted(const std::string& id);
    void onAchievementsLoaded();
    void onLeaderboardsLoaded();
    void onScoresLoaded();

    std::shared_ptr<rt::ext::GamesExtension> _extension;
    bool _sessionStarted = false;
    bool _isLogin = false;
    LoginCallback _callBackFunctionLogin;
};
