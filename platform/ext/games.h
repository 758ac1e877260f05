// The game-services extension: sign-in, leaderboards, achievements and their views.
//
// Events reach the callbacks the user sets, on the main thread, at the earliest on the
// frame after the request that caused them; never inside the call that asked. Every
// failure event carries the request's type text, a reason text and the id it was about.
//
// Three implementations: DesktopGamesExtension (the local player; scores and achievements
// in a local store; views drawn in the game by the presenter below), FakeGamesExtension
// (scriptable, for tests) and NullGamesExtension (unsupported, does nothing).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt::ext {

struct GamesFailure {
    std::string type;    // what was asked: "submitScore", "unlockAchievement", ...
    std::string reason;  // why it failed
    std::string id;      // the leaderboard or achievement id, "" when none
};

class GamesExtension {
public:
    virtual ~GamesExtension() = default;

    virtual bool isSupported() = 0;
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    // The view of one leaderboard; "" shows every leaderboard of the game.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    virtual void submitScore(const std::string& leaderboardId, int score) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    virtual void incrementAchievement(const std::string& achievementId, double steps) = 0;
    virtual void revealAchievement(const std::string& achievementId) = 0;

    std::function<void()> onSignedIn;
    std::function<void(const GamesFailure&)> onSignInFailed;
    std::function<void()> onSignedOut;
    std::function<void(const std::string& leaderboardId)> onScoreSubmitted;
    std::function<void(const GamesFailure&)> onScoreFailed;
    std::function<void(const std::string& achievementId)> onAchievementUnlocked;
    std::function<void(const GamesFailure&)> onUnlockFailed;
    std::function<void(const std::string& achievementId, double steps)> onAchievementIncremented;
    std::function<void(const GamesFailure&)> onIncrementFailed;
    std::function<void(const std::string& achievementId)> onAchievementRevealed;
    std::function<void(const GamesFailure&)> onRevealFailed;
    std::function<void()> onAchievementsViewDismissed;
    std::function<void()> onLeaderboardViewDismissed;
    std::function<void()> onAchievementsLoaded;
    std::function<void(const GamesFailure&)> onAchievementsLoadFailed;
    std::function<void()> onLeaderboardsLoaded;
    std::function<void(const GamesFailure&)> onLeaderboardsLoadFailed;
    std::function<void()> onScoresLoaded;
    std::function<void(const GamesFailure&)> onScoresLoadFailed;
};

// What a view shows: the stored best scores of the leaderboards asked for, or every
// stored achievement. Ids are the service's own; the presenter names them.
struct GamesView {
    enum class Kind { LEADERBOARD, ACHIEVEMENTS };
    struct Board {
        std::string id;
        std::vector<int> scores;  // best first
    };
    struct Achievement {
        std::string id;
        double progress = 0;  // steps reached, 0 to 100
        bool unlocked = false;
        bool revealed = false;
    };
    Kind kind = Kind::LEADERBOARD;
    std::string leaderboardId;  // LEADERBOARD: the board asked for, "" for all
    std::string player;         // the local player's name
    std::vector<Board> boards;
    std::vector<Achievement> achievements;
};

// Draws a view of the desktop extension over the game, and calls closed (on the main
// thread, once) when the player closes it. Installed by the game; with none, a view is
// reported dismissed at the next frame without being shown.
using GamesViewPresenter = std::function<void(const GamesView& view, std::function<void()> closed)>;
void setGamesViewPresenter(GamesViewPresenter presenter);

// The local player, remembered across runs in the store "DesktopGameServices" (next to
// the game's stores): whether they signed in, each leaderboard's best scores, each
// achievement's progress. A player who signed in before is signed in again, silently, at
// the frame after the extension is made.
class DesktopGamesExtension : public GamesExtension, public std::enable_shared_from_this<DesktopGamesExtension> {
public:
    static inline const std::string STORE_NAME = "DesktopGameServices";
    static constexpr int MAX_SCORES = 10;  // best scores kept per leaderboard

    // Made through make(), which arranges the silent sign-in.
    static std::shared_ptr<DesktopGamesExtension> make();

    bool isSupported() override { return true; }
    void signIn() override;
    void signOut() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void submitScore(const std::string& leaderboardId, int score) override;
    void unlockAchievement(const std::string& achievementId) override;
    void incrementAchievement(const std::string& achievementId, double steps) override;
    void revealAchievement(const std::string& achievementId) override;

    bool signedIn() const { return _signedIn; }
    // What a view of that kind would show now.
    GamesView view(GamesView::Kind kind, const std::string& leaderboardId = "") const;

private:
    DesktopGamesExtension() = default;
    // Runs fn on the next frame, while this extension lives.
    void later(std::function<void(DesktopGamesExtension&)> fn);
    void fail(std::function<void(const GamesFailure&)> GamesExtension::*event, GamesFailure failure);
    // Checks an achievement request; false after reporting its failure.
    bool checkAchievement(const std::string& type, const std::string& id,
                          std::function<void(const GamesFailure&)> GamesExtension::*event);
    // Writes the store; answers the failure's reason, "" when written.
    std::string save();
    // Signs the player in or out, remembers it and reports it.
    void remember(bool signedIn);
    void present(GamesView view, std::function<void()> GamesExtension::*dismissed);

    bool _signedIn = false;
};

// Scriptable stand-in for tests: records every request as a text line, in order
// ("signIn()", "submitScore(lb1,500)", "incrementAchievement(a1,99.5)"), answers isSupported
// with `supported`, and lets the test fire any event through fire().
class FakeGamesExtension : public GamesExtension {
public:
    bool supported = true;
    int supportQuestions = 0;
    std::vector<std::string> calls;

    bool isSupported() override;
    void signIn() override { calls.push_back("signIn()"); }
    void signOut() override { calls.push_back("signOut()"); }
    void showLeaderboard(const std::string& id) override { calls.push_back("showLeaderboard(" + id + ")"); }
    void showAchievements() override { calls.push_back("showAchievements()"); }
    void submitScore(const std::string& id, int score) override;
    void unlockAchievement(const std::string& id) override { calls.push_back("unlockAchievement(" + id + ")"); }
    void incrementAchievement(const std::string& id, double steps) override;
    void revealAchievement(const std::string& id) override { calls.push_back("revealAchievement(" + id + ")"); }

    // Calls the event's callback with args when one is set.
    template <class F, class... A>
    static void fire(const std::function<F>& event, A&&... args) {
        if (event) event(std::forward<A>(args)...);
    }
};

class NullGamesExtension : public GamesExtension {
public:
    bool isSupported() override { return false; }
    void signIn() override {}
    void signOut() override {}
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}
    void submitScore(const std::string&, int) override {}
    void unlockAchievement(const std::string&) override {}
    void incrementAchievement(const std::string&, double) override {}
    void revealAchievement(const std::string&) override {}
};

// The installed factory's product; by default a new DesktopGamesExtension.
std::shared_ptr<GamesExtension> makeGamesExtension();
// Installs the factory; an empty function restores the desktop default.
void setGamesExtensionFactory(std::function<std::shared_ptr<GamesExtension>()> factory);

}  // namespace rt::ext
