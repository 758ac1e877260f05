// The desktop games extension: results on the next frame, the local store across
// restarts and corrupt files, refused requests, and the views through the presenter.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/ext/games.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"

namespace {

using rt::ext::DesktopGamesExtension;
using rt::ext::GamesFailure;
using rt::ext::GamesView;
using Strings = std::vector<std::string>;

// The handlers that newRun() wires up all append to events, so the order of its strings is the
// order in which the extension reported things, across every extension a case makes.
class DesktopGames : public ::testing::Test {
protected:
    // The store directory is set before any extension exists, so that the store file lands in this
    // case's temporary folder.
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::Runtime::instance().resetForTests();
        rt::setTraceSink([this](const std::string& l) { traces.push_back(l); });
    }
    // Undoes process-wide settings. The trace sink captures this fixture, and a presenter may
    // capture locals of a test body that has already returned, so neither may outlive the case.
    void TearDown() override {
        rt::setTraceSink(nullptr);
        rt::ext::setGamesViewPresenter(nullptr);
        // An injected failure that no flush has used up would otherwise hit a write of the next
        // case.
        rt::SharedObject::injectFlushFailures(0);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }
    // A new run: the store read again from its file, a new extension that notes its events.
    std::shared_ptr<DesktopGamesExtension> newRun() {
        rt::SharedObject::dropCacheForTests();
        auto e = DesktopGamesExtension::make();
        e->onSignedIn = [this] { events.push_back("signedIn"); };
        e->onSignedOut = [this] { events.push_back("signedOut"); };
        e->onScoreSubmitted = [this](const std::string& id) { events.push_back("score:" + id); };
        e->onAchievementUnlocked = [this](const std::string& id) { events.push_back("unlocked:" + id); };
        // A stream prints 40 as "40" and 35.5 as "35.5"; std::to_string would pad both with zeros
        // and break the expected strings.
        e->onAchievementIncremented = [this](const std::string& id, double s) {
            std::ostringstream out;
            out << "incremented:" << id << ":" << s;
            events.push_back(out.str());
        };
        e->onAchievementRevealed = [this](const std::string& id) { events.push_back("revealed:" + id); };
        auto failed = [this](const GamesFailure& f) { events.push_back("failed:" + f.type + ":" + f.id); };
        // One handler is copied into all four slots; f.type in the recorded string tells which
        // request was refused.
        e->onScoreFailed = e->onUnlockFailed = e->onIncrementFailed = e->onRevealFailed = failed;
        e->onLeaderboardViewDismissed = [this] { events.push_back("leaderboardDismissed"); };
        e->onAchievementsViewDismissed = [this] { events.push_back("achievementsDismissed"); };
        return e;
    }
    // Runs the tasks queued so far, which is where results are delivered; no real time has to
    // pass.
    static void nextFrame() { rt::Runtime::instance().drainTasks(); }
    // Hands over the events and empties the list, so each expectation covers only what came since
    // the last take().
    Strings take() {
        auto out = events;
        events.clear();
        return out;
    }
    // The sign-in event is thrown away here, so a case starts with an empty list.
    std::shared_ptr<DesktopGamesExtension> signedInRun() {
        auto e = newRun();
        e->signIn();
        nextFrame();
        take();
        return e;
    }

    testutil::TempDir dir;
    Strings events;
    Strings traces;
};

TEST_F(DesktopGames, ResultsComeOnTheNextFrameAndTheStoreSurvivesARestart) {
    auto e = newRun();
    e->signIn();
    EXPECT_TRUE(take().empty()) << "never inside the call";
    nextFrame();
    EXPECT_EQ(take(), Strings{"signedIn"});

    // 900 comes twice on purpose: the board keeps duplicates and sorts downwards, giving 900, 900,
    // 300, 100.
    for (int score : {300, 900, 100, 900}) e->submitScore("LB1", score);
    // Twelve scores, 0 to 11, are two more than a board holds; the lowest two drop out and 11
    // leads.
    for (int i = 0; i < 12; ++i) e->submitScore("LB2", i);
    e->incrementAchievement("A1", 40);
    e->incrementAchievement("A1", 35.5);
    e->unlockAchievement("A2");
    e->revealAchievement("A3");
    EXPECT_TRUE(take().empty());
    nextFrame();
    const Strings got = take();
    // Only the last four events are compared, which leaves out the reports of the sixteen scores
    // submitted before them.
    EXPECT_EQ(Strings(got.end() - 4, got.end()),
              (Strings{"incremented:A1:40", "incremented:A1:35.5", "unlocked:A2", "revealed:A3"}));

    // Nobody calls signIn() in this run. make() finds the stored sign-in before the handlers are
    // set, and the event still reaches them because it waits for the next frame.
    e = newRun();
    nextFrame();
    EXPECT_EQ(take(), Strings{"signedIn"}) << "signed in again silently";
    const GamesView boards = e->view(GamesView::Kind::LEADERBOARD);
    ASSERT_EQ(boards.boards.size(), 2u);
    EXPECT_EQ(boards.boards[0].scores, (std::vector<int>{900, 900, 300, 100}));
    EXPECT_EQ(boards.boards[1].scores.size(), size_t(DesktopGamesExtension::MAX_SCORES)) << "the best ten";
    EXPECT_EQ(boards.boards[1].scores.front(), 11);
    EXPECT_EQ(e->view(GamesView::Kind::LEADERBOARD, "LB1").boards.size(), 1u);
    const GamesView achievements = e->view(GamesView::Kind::ACHIEVEMENTS);
    ASSERT_EQ(achievements.achievements.size(), 3u);
    // 40 + 35.5 = 75.5, still under 100, so the achievement stays locked.
    EXPECT_DOUBLE_EQ(achievements.achievements[0].progress, 75.5);
    EXPECT_FALSE(achievements.achievements[0].unlocked);
    EXPECT_TRUE(achievements.achievements[1].unlocked);
    // Revealing and unlocking are separate states: A3 is shown to the player but not earned.
    EXPECT_TRUE(achievements.achievements[2].revealed);
    EXPECT_FALSE(achievements.achievements[2].unlocked);

    e->incrementAchievement("A1", 30);  // past 100: unlocked, capped
    nextFrame();
    EXPECT_TRUE(e->view(GamesView::Kind::ACHIEVEMENTS).achievements[0].unlocked);
    // 75.5 + 30 would be 105.5; the stored progress stops at 100.
    EXPECT_DOUBLE_EQ(e->view(GamesView::Kind::ACHIEVEMENTS).achievements[0].progress, 100);
}

TEST_F(DesktopGames, ACorruptOrMisshapenStoreStartsEmptyAndWorks) {
    // The damage goes one level deeper each time: text that is not JSON, known keys with values of
    // the wrong type, then proper containers holding some bad entries.
    const std::vector<std::string> files = {
        "{not json",
        R"({"signedIn":"yes","leaderboards":5,"achievements":[1,2]})",
        R"({"signedIn":true,"leaderboards":{"LB1":"high","LB2":[5,"x",3.5,2]},"achievements":{"A1":{"progress":"lots"},"A2":7}})",
    };
    for (const auto& text : files) {
        SCOPED_TRACE(text);
        rt::SharedObject::dropCacheForTests();
        {
            // The inner scope closes the stream, so the whole text is on disk before newRun()
            // reads it.
            std::ofstream out(rt::SharedObject::filePath(DesktopGamesExtension::STORE_NAME));
            out << text;
        }
        auto e = newRun();
        const GamesView boards = e->view(GamesView::Kind::LEADERBOARD);
        for (const auto& b : boards.boards)
            for (int s : b.scores) EXPECT_TRUE(s == 5 || s == 2) << "only whole numbers are scores";
        // Progress that is not a number, such as "lots", must read as 0; a list with no
        // achievements passes as well.
        for (const auto& a : e->view(GamesView::Kind::ACHIEVEMENTS).achievements) EXPECT_EQ(a.progress, 0);
        e->signIn();
        nextFrame();
        e->submitScore("LB1", 42);
        e->incrementAchievement("A1", 10);
        nextFrame();
        // Only the last event is checked, because the third file already says signed in and the
        // number of sign-in events before it may differ.
        EXPECT_EQ(take().back(), "incremented:A1:10");
        e = newRun();
        auto lb1 = e->view(GamesView::Kind::LEADERBOARD, "LB1");
        ASSERT_EQ(lb1.boards.size(), 1u);
        // Exactly one score: the "high" that the third file holds for LB1 has left nothing behind.
        EXPECT_EQ(lb1.boards[0].scores, std::vector<int>{42});
    }
}

TEST_F(DesktopGames, RefusedRequestsReportTheFailureEvent) {
    auto e = newRun();
    // The store is new, so no earlier sign-in is restored and both requests are refused.
    e->submitScore("LB1", 5);  // nobody signed in
    e->unlockAchievement("A1");
    nextFrame();
    EXPECT_EQ(take(), (Strings{"failed:submitScore:LB1", "failed:unlockAchievement:A1"}));

    e = signedInRun();
    e->submitScore("", 5);
    e->revealAchievement("");
    // Not a number, infinite, zero and negative steps are each refused, giving four failures for
    // A1 below.
    for (double steps : {std::nan(""), std::numeric_limits<double>::infinity(), 0.0, -3.0})
        e->incrementAchievement("A1", steps);
    // Refusals wait for the frame just as successes do.
    EXPECT_TRUE(take().empty());
    nextFrame();
    EXPECT_EQ(take(), (Strings{"failed:submitScore:", "failed:revealAchievement:", "failed:incrementAchievement:A1",
                               "failed:incrementAchievement:A1", "failed:incrementAchievement:A1",
                               "failed:incrementAchievement:A1"}));
    EXPECT_TRUE(e->view(GamesView::Kind::ACHIEVEMENTS).achievements.empty()) << "nothing stored";

    // Set after the sign-in has been stored, so the single failure falls on the write of this
    // score.
    rt::SharedObject::injectFlushFailures(1);
    e->submitScore("LB1", 5);
    nextFrame();
    EXPECT_EQ(take(), Strings{"failed:submitScore:LB1"}) << "an unwritten score is no success";
}

TEST_F(DesktopGames, ViewsGoToThePresenterAndReportTheirCloseOnce) {
    std::vector<GamesView> shown;
    std::function<void()> close;
    // Each view replaces close with its own callback, so a case that needs an older one must copy
    // it first.
    rt::ext::setGamesViewPresenter([&](const GamesView& v, std::function<void()> closed) {
        shown.push_back(v);
        close = closed;
    });
    auto e = signedInRun();
    e->submitScore("LB1", 70);
    nextFrame();
    take();
    e->showLeaderboard("");
    // The presenter runs inside showLeaderboard() itself; only the report of the closing waits for
    // a frame.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, GamesView::Kind::LEADERBOARD);
    ASSERT_EQ(shown[0].boards.size(), 1u);
    EXPECT_FALSE(shown[0].player.empty());
    // The second call must add nothing: one view gives one dismissal.
    close();
    close();
    EXPECT_TRUE(take().empty());
    nextFrame();
    EXPECT_EQ(take(), Strings{"leaderboardDismissed"});

    e->showAchievements();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, GamesView::Kind::ACHIEVEMENTS);
    auto lateClose = close;
    e.reset();  // the extension is gone before the view closes
    // The callback may outlive its extension, so it has to cope with the extension being gone and
    // report nothing.
    lateClose();
    nextFrame();
    EXPECT_TRUE(take().empty());

    // Without a presenter a view is reported closed at once, on the next frame.
    rt::ext::setGamesViewPresenter(nullptr);
    e = signedInRun();
    e->showAchievements();
    nextFrame();
    EXPECT_EQ(take(), Strings{"achievementsDismissed"});
}

TEST_F(DesktopGames, TheFactoryAndTheOtherImplementations) {
    EXPECT_TRUE(rt::ext::makeGamesExtension()->isSupported()) << "the desktop by default";
    auto fake = std::make_shared<rt::ext::FakeGamesExtension>();
    // The factory holds the fake and returns the same object on every call, which the comparison
    // below relies on.
    rt::ext::setGamesExtensionFactory([fake] { return fake; });
    EXPECT_EQ(rt::ext::makeGamesExtension(), fake);
    rt::ext::setGamesExtensionFactory([] { return std::make_shared<rt::ext::NullGamesExtension>(); });
    EXPECT_FALSE(rt::ext::makeGamesExtension()->isSupported());
    // Null brings the desktop default back. The factory is process-wide and TearDown() does not
    // touch it, so this line also restores it for later cases.
    rt::ext::setGamesExtensionFactory(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<DesktopGamesExtension>(rt::ext::makeGamesExtension()));
}

}  // namespace
