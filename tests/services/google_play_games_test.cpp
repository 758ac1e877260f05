// The game services over the fake extension: what each request does in each state, the
// events' handlers and their order, key translation both ways, the held sign-in callback,
// and the desktop player's sign-in across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/extensions/Zyfo_GameCenter.h"
#include "services/googlePlayGames/GooglePlayGamesManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using rt::ext::FakeGamesExtension;
using Strings = std::vector<std::string>;

// Two pairs of a game key and the service's id for it. The game speaks in keys and the extension
// in ids, so the expected calls hold ids while the expected events and console lines hold keys.
const std::string LB = "com.test.leaderboardClassic";
const std::string ACH = "com.test.achievementClassic";
const std::string LB_ID = "CgkLB000000000001";
const std::string ACH_ID = "CgkACH00000000001";

// Puts a fake extension under the real manager. Tests send requests through Zyfo_GameCenter, play
// the service's answers by firing the fake's events, and then read three records: extension calls,
// analytics events and console lines.
class GamesTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Captures this rather than the current fake, so the member is read when the factory runs.
        // After fresh(), a new manager therefore gets the new fake.
        rt::ext::setGamesExtensionFactory([this] { return fake; });
        auto* gc = Zyfo_GameCenter::getInstance();
        gc->addPropToDictionary(LB, LB_ID);
        gc->addPropToDictionary(ACH, ACH_ID);
    }
    // A new implementation over a new fake. Started through the manager, it replaces the
    // last one when it is supported; when not, the manager forwards to neither.
    void fresh() {
        fake = std::make_shared<FakeGamesExtension>();
        manager = std::make_shared<GooglePlayGamesManager>();
    }
    // Starts the service as the start-up does.
    void start(bool supported = true) {
        // The answer must be in place before startSession, which asks the question once and
        // decides by it whether the session starts.
        fake->supported = supported;
        Zyfo_GameCenter::getInstance()->startSession(manager, "", {});
    }
    void signIn() {
        // The request alone does not sign anyone in over the fake. The event fired next stands for
        // the service's answer, and it is what turns isLogin() true.
        Zyfo_GameCenter::getInstance()->login(nullptr);
        FakeGamesExtension::fire(fake->onSignedIn);
    }
    // The extension's requests since the last call, without the support question.
    Strings takeCalls() {
        // The support question is left out because it belongs to starting, not to a request.
        // Clearing the record means that each call returns what is new, and calling it without
        // using the result throws earlier traces away.
        Strings out;
        for (const auto& c : fake->calls)
            if (c != "isSupported()") out.push_back(c);
        fake->calls.clear();
        return out;
    }
    Strings takeLogs() {
        auto all = logsOf("GameCenter");
        // The log keeps its older lines, so seenLogs remembers how many were handed out before.
        // With 3 seen and 5 now present, the last two are returned and seenLogs becomes 5.
        Strings out(all.begin() + long(seenLogs), all.end());
        seenLogs = all.size();
        return out;
    }

    std::shared_ptr<FakeGamesExtension> fake = std::make_shared<FakeGamesExtension>();
    std::shared_ptr<GooglePlayGamesManager> manager = std::make_shared<GooglePlayGamesManager>();
    size_t seenLogs = 0;
};

TEST_F(GamesTest, TheKeyTableAnswersBothWaysAndWorksUnsupported) {
    auto* gc = Zyfo_GameCenter::getInstance();
    EXPECT_EQ(gc->getValueFromDictionary(LB), LB_ID);
    EXPECT_EQ(gc->getKeyFromDictionary(ACH_ID), ACH);
    EXPECT_EQ(gc->getValueFromDictionary("com.test.leaderboardPuzzle"), "") << "a key never added";
    EXPECT_EQ(gc->getValueFromDictionary(""), "");
    EXPECT_EQ(gc->getKeyFromDictionary("NOT_AN_ID"), "") << "an id that is no value";
    // Adding a key again replaces its value, and the reverse lookup follows: the old id no longer
    // leads to any key.
    gc->addPropToDictionary(LB, "CgkLB_SECOND_VALUE");
    EXPECT_EQ(gc->getValueFromDictionary(LB), "CgkLB_SECOND_VALUE") << "the second value wins";
    EXPECT_EQ(gc->getKeyFromDictionary(LB_ID), "");
    // Started as unsupported on purpose. The table lives in Zyfo_GameCenter and does not need a
    // running service.
    start(false);
    EXPECT_FALSE(gc->isSupported());
    EXPECT_EQ(gc->getKeyFromDictionary(ACH_ID), ACH) << "the table works while unsupported";
}

// Each row gives one request, the state it is made in and the exact traces it leaves in three
// places. An empty list is a claim too: nothing may appear there.
TEST_F(GamesTest, EachRequestInEachState) {
    enum State { UNSUPPORTED, SIGNED_OUT, SIGNED_IN };
    struct Case {
        const char* what;
        State state;
        std::function<void(Zyfo_GameCenter*)> request;
        Strings calls;   // what reaches the extension
        Strings events;  // analytics
        Strings logs;    // console lines of "GameCenter"
    };
    using G = Zyfo_GameCenter;
    const Strings none;
    // An achievement value of exactly 100 unlocks; anything else is passed on as an increment, 99
    // and 100.5 alike. An empty leaderboard key means every board, but an unknown or empty key in
    // a report is stopped with a Data Error. The request is tracked before that error, so both
    // events are expected.
    const std::vector<Case> cases = {
        {"leaderboard view", SIGNED_IN, [](G* g) { g->showLeaderboardForCategory(LB); },
         {"showLeaderboard(" + LB_ID + ")"}, {"GameCenter|show Leaderboard:" + LB}, {"GameCenter;show Leaderboard:" + LB}},
        {"every leaderboard: the empty key goes out as the empty id", SIGNED_IN,
         [](G* g) { g->showLeaderboardForCategory(""); }, {"showLeaderboard()"}, {"GameCenter|show Leaderboard:"},
         {"GameCenter;show Leaderboard:"}},
        {"achievements view", SIGNED_IN, [](G* g) { g->showAchievements(); }, {"showAchievements()"},
         {"GameCenter|show Achievements"}, {"GameCenter;show Achievements"}},
        {"score", SIGNED_IN, [](G* g) { g->reportScoreForCategory(1234, LB); }, {"submitScore(" + LB_ID + ",1234)"},
         {"GameCenter|Save Score|" + LB}, {"GameCenter;Save Score"}},
        {"exactly 100 unlocks", SIGNED_IN, [](G* g) { g->reportAchievement(ACH, 100); },
         {"unlockAchievement(" + ACH_ID + ")"}, {"GameCenter|Save Achievement|" + ACH},
         {"GameCenter;Save Achievement:" + ACH + ",100"}},
        {"99 increments", SIGNED_IN, [](G* g) { g->reportAchievement(ACH, 99); },
         {"incrementAchievement(" + ACH_ID + ",99)"}, {"GameCenter|Save Achievement|" + ACH},
         {"GameCenter;Save Achievement:" + ACH + ",99"}},
        {"100.5 increments, unchanged", SIGNED_IN, [](G* g) { g->reportAchievement(ACH, 100.5); },
         {"incrementAchievement(" + ACH_ID + ",100.5)"}, {"GameCenter|Save Achievement|" + ACH},
         {"GameCenter;Save Achievement:" + ACH + ",100.5"}},
        {"reveal: tracked, not logged", SIGNED_IN, [](G* g) { g->revealAchievement(ACH); },
         {"revealAchievement(" + ACH_ID + ")"}, {"GameCenter|Reveal Achievement|" + ACH}, none},
        {"an unmapped score key never goes out as the empty id", SIGNED_IN,
         [](G* g) { g->reportScoreForCategory(10, "com.test.leaderboardNone"); }, none,
         {"GameCenter|Save Score|com.test.leaderboardNone",
          "GameCenter|Data Error|submitScore: no service id for the key \"com.test.leaderboardNone\""},
         {"GameCenter;Save Score", "GameCenter;Data Error:submitScore: no service id for the key \"com.test.leaderboardNone\""}},
        {"an unmapped achievement key", SIGNED_IN, [](G* g) { g->reportAchievement("", 100); }, none,
         {"GameCenter|Save Achievement|", "GameCenter|Data Error|unlockAchievement: no service id for the key \"\""},
         {"GameCenter;Save Achievement:,100", "GameCenter;Data Error:unlockAchievement: no service id for the key \"\""}},
        {"the no-op requests", SIGNED_IN,
         [](G* g) {
             // None of these reaches the extension or leaves a trace, even with a player signed
             // in.
             g->resetAchievements();
             g->showChallenger();
             g->inviteFriends({"a"});
             g->loadFriends();
         },
         none, none, none},
        {"a second sign-in while signed in", SIGNED_IN, [](G* g) { g->login(nullptr); }, {"signIn()"}, none, none},
        {"sign-out", SIGNED_IN, [](G* g) { g->logout(); }, {"signOut()"}, none, none},
        {"score signed out: dropped without trace", SIGNED_OUT, [](G* g) { g->reportScoreForCategory(5, LB); }, none,
         none, none},
        {"achievement signed out", SIGNED_OUT, [](G* g) { g->reportAchievement(ACH, 100); }, none, none, none},
        {"views signed out", SIGNED_OUT,
         [](G* g) {
             // Signed out, a view request is not even tracked, unlike the same request in the
             // signed-in rows.
             g->showAchievements();
             g->showLeaderboardForCategory("");
         },
         none, none, none},
        {"sign-in needs no sign-in", SIGNED_OUT, [](G* g) { g->login(nullptr); }, {"signIn()"}, none, none},
        {"unsupported: nothing at all", UNSUPPORTED,
         [](G* g) {
             g->login(nullptr);
             g->logout();
             g->reportScoreForCategory(5, LB);
             g->reportAchievement(ACH, 100);
             g->showAchievements();
             g->revealAchievement(ACH);
         },
         none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fake and manager for each row, so a sign-in or sign-out in one row cannot reach
        // the next.
        fresh();
        start(c.state != UNSUPPORTED);
        if (c.state == SIGNED_IN) signIn();
        // Starting and signing in leave traces of their own. The three records are emptied here so
        // that the comparisons see the request alone.
        takeCalls();
        takeEvents();
        takeLogs();
        c.request(Zyfo_GameCenter::getInstance());
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(takeLogs(), c.logs);
    }
}

// Covers both answers in turn: one event and one console line for each, and a session that starts
// in the first case and not in the second.
TEST_F(GamesTest, TheSupportAnswerIsAskedOnceAndReported) {
    start(true);
    // The manager keeps the answer after the first question, so the extension is not asked again
    // during the start.
    EXPECT_EQ(fake->supportQuestions, 1);
    EXPECT_EQ(takeEvents(), Strings{"GameCenter|support"});
    EXPECT_TRUE(log->logged("GameCenter support;;Log"));
    EXPECT_TRUE(manager->sessionStarted());
    EXPECT_FALSE(Zyfo_GameCenter::getInstance()->isLogin()) << "no sign-in is asked for at start";

    // From here on manager is the new object, so the last check is about the implementation that
    // was refused, not the one started above.
    fresh();
    start(false);
    EXPECT_EQ(takeEvents(), Strings{"GameCenter|not support"});
    EXPECT_TRUE(log->logged("GameCenter not support;;Log"));
    EXPECT_FALSE(manager->sessionStarted());
}

// Works in the opposite direction to the request table: ids come in from the service, and the
// game's keys go out to analytics and the console.
TEST_F(GamesTest, EventHandlersTrackAndLogWithKeysMappedBack) {
    start();
    signIn();
    struct Case {
        const char* what;
        std::function<void()> fire;
        Strings events;
        Strings logs;
    };
    using F = FakeGamesExtension;
    // Carries the operation, the message and the id. The tracked text joins the first two as
    // "submitScore: network down"; the id does not show in it.
    const rt::ext::GamesFailure failure{"submitScore", "network down", LB_ID};
    // An increment tracks a whole sentence with the number of steps but logs just the key. An id
    // without a key gives an empty name, and the event is still tracked. The sign-out row has to
    // stay last, since the check after the loop reads the state that it leaves.
    const std::vector<Case> cases = {
        {"unlocked", [&] { F::fire(fake->onAchievementUnlocked, ACH_ID); },
         {"GameCenter|Achievement Report success|" + ACH}, {"GameCenter;Achievement Report success," + ACH}},
        {"revealed", [&] { F::fire(fake->onAchievementRevealed, ACH_ID); },
         {"GameCenter|Achievement Revaled success|" + ACH}, {"GameCenter;Achievement Revaled success," + ACH}},
        {"incremented", [&] { F::fire(fake->onAchievementIncremented, ACH_ID, 7.5); },
         {"GameCenter|Achievement Incremented success|Achievement '" + ACH + "' incremented by 7.5 steps!"},
         {"GameCenter;Achievement Incremented success," + ACH}},
        {"score saved", [&] { F::fire(fake->onScoreSubmitted, LB_ID); }, {"GameCenter|Score Saved success|" + LB},
         {"GameCenter;Score Saved success:" + LB}},
        {"an id no key maps to reads empty", [&] { F::fire(fake->onScoreSubmitted, std::string("OTHER")); },
         {"GameCenter|Score Saved success|"}, {"GameCenter;Score Saved success:"}},
        {"loads made by the extension", [&] {
             F::fire(fake->onAchievementsLoaded);
             F::fire(fake->onLeaderboardsLoaded);
             F::fire(fake->onScoresLoaded);
         },
         {"GameCenter|onAchievementsLoaded", "GameCenter|onLeaderboardsLoaded", "GameCenter|onScoresLoaded"},
         {"GameCenter;onAchievementsLoaded", "GameCenter;onLeaderboardsLoaded", "GameCenter;onScoresLoaded"}},
        {"signed out", [&] { F::fire(fake->onSignedOut); }, {"GameCenter|signed Out"}, {"GameCenter;signed Out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        takeEvents();
        takeLogs();
        c.fire();
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(takeLogs(), c.logs);
    }
    EXPECT_FALSE(Zyfo_GameCenter::getInstance()->isLogin()) << "after the sign-out event";

    // The seven failure events go through one handler.
    std::vector<std::function<void(const rt::ext::GamesFailure&)>*> failures = {
        &fake->onScoreFailed,          &fake->onUnlockFailed,           &fake->onIncrementFailed,
        &fake->onRevealFailed,         &fake->onAchievementsLoadFailed, &fake->onLeaderboardsLoadFailed,
        &fake->onScoresLoadFailed};
    // The same failure is sent through each of the seven events. The text is the same every time,
    // so the operation's name comes from the failure and not from the event that carried it.
    for (auto* event : failures) F::fire(*event, failure);
    const Strings events = takeEvents();
    ASSERT_EQ(events.size(), 7u);
    for (const auto& e : events) EXPECT_EQ(e, "GameCenter|Data Error|submitScore: network down");
    EXPECT_EQ(takeLogs().back(), "GameCenter;Data Error:submitScore: network down");
}

TEST_F(GamesTest, SignInCallbackIsCalledLastAndStaysHeldUntilReset) {
    start();
    std::vector<std::string> journal;
    // Makes a callback that writes down what the game can see when it runs: the result code, the
    // sign-in state, and the last event and log line. The name is copied into the inner lambda
    // because the temporary string behind it is gone once login returns.
    auto callback = [&](const std::string& who) {
        return [&, who](int code) {
            // state, track and log come before the callback
            journal.push_back(who + ":" + std::to_string(code) + ":" + (Zyfo_GameCenter::getInstance()->isLogin() ? "in" : "out") +
                              ":" + analytics->events.back() + ":" + logsOf("GameCenter").back());
        };
    };
    Zyfo_GameCenter::getInstance()->login(callback("menu"));
    EXPECT_EQ(takeCalls(), Strings{"signIn()"});
    // A failure gives code 1 and does not use the callback up: the two successes after it still
    // arrive, with code 0.
    FakeGamesExtension::fire(fake->onSignInFailed, rt::ext::GamesFailure{"signIn", "cancelled", ""});
    FakeGamesExtension::fire(fake->onSignedIn);
    FakeGamesExtension::fire(fake->onSignedIn);  // an unrequested sign-in reaches the held callback too
    EXPECT_EQ(journal, (Strings{"menu:1:out:GameCenter|signed Error:GameCenter;signed Error",
                                "menu:0:in:GameCenter|signed In:GameCenter;signed In",
                                "menu:0:in:GameCenter|signed In:GameCenter;signed In"}));

    // A second login replaces the callback; the menu going away clears it.
    journal.clear();
    // From here "menu" must not show in the journal again, which proves that the new callback took
    // the old one's place.
    Zyfo_GameCenter::getInstance()->login(callback("second"));
    FakeGamesExtension::fire(fake->onSignedIn);
    // After the reset neither a success nor a failure may add an entry, so the journal keeps its
    // single "second" line.
    Zyfo_GameCenter::getInstance()->resetCallbackLogin();
    FakeGamesExtension::fire(fake->onSignedIn);
    FakeGamesExtension::fire(fake->onSignInFailed, rt::ext::GamesFailure{"signIn", "x", ""});
    EXPECT_EQ(journal, (Strings{"second:0:in:GameCenter|signed In:GameCenter;signed In"}))
        << "a result after the menu is gone reaches nothing";
}

// Fires the dismissal events directly, so the order of the handler's steps is checked without a
// drawn view.
TEST_F(GamesTest, AClosedViewSendsOneActivateBeforeItIsTracked) {
    start();
    signIn();
    Strings seen;  // what analytics held when "activate" arrived
    auto listener = zyfoCallback([&](const std::any&) {
        seen.push_back(analytics->events.empty() ? "" : analytics->events.back());
    });
    Zyfo_Messenger::getInstance()->suscribe("activate", listener);
    // Empties the record, so the first "activate" finds nothing tracked yet and writes an empty
    // string.
    takeEvents();
    FakeGamesExtension::fire(fake->onLeaderboardViewDismissed);
    FakeGamesExtension::fire(fake->onAchievementsViewDismissed);
    // The second entry is the first view's onViewClosed, since the second view's own event was not
    // tracked yet. Had tracking come first, the list would start with onViewClosed.
    EXPECT_EQ(seen, (Strings{"", "GameCenter|onViewClosed"})) << "one activate per view, each before its track";
    EXPECT_EQ(takeEvents(), (Strings{"GameCenter|onViewClosed", "GameCenter|onViewClosed"}));
    // The listener refers to seen, a local of this test, and the messenger is shared, so it has to
    // be taken off before the test ends.
    Zyfo_Messenger::getInstance()->unsuscribe("activate", listener);
}

// No session is started here, so the trace lines are the one sign that the reports were made.
TEST_F(GamesTest, DebugLinesComeBeforeTheSupportTest) {
    Strings lines;
    // The sink is global and writes into a local list; it is taken off again right after the two
    // reports.
    rt::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    auto* gc = Zyfo_GameCenter::getInstance();
    gc->reportScoreForCategory(77, LB);  // before any session: unsupported
    gc->reportAchievement(ACH, 100);
    rt::setTraceSink(nullptr);
    EXPECT_EQ(lines, (Strings{"**report Score:" + LB + ",77", "**report Achievement:" + ACH}));
    EXPECT_TRUE(logsOf("**report Score:" + LB + ",77").empty()) << "not in the console";
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(GamesTest, ASecondStartWithAnUnstartedImplementationForwardsNothing) {
    start();
    signIn();
    auto other = std::make_shared<GooglePlayGamesManager>();
    // The factory hands out the same fake, which now answers no, so the second manager is not
    // started.
    fake->supported = false;
    Zyfo_GameCenter::getInstance()->startSession(other, "", {});
    // Zyfo_GameCenter keeps the yes of the first start even though the new implementation is
    // refused. The support flag alone therefore does not tell whether requests will get through.
    EXPECT_TRUE(Zyfo_GameCenter::getInstance()->isSupported()) << "never set back";
    takeCalls();
    Zyfo_GameCenter::getInstance()->login(nullptr);
    Zyfo_GameCenter::getInstance()->reportScoreForCategory(3, LB);
    // The sign-in state is now the new implementation's. The first manager was signed in, but it
    // is no longer the one that is asked.
    EXPECT_FALSE(Zyfo_GameCenter::getInstance()->isLogin());
    EXPECT_TRUE(takeCalls().empty());
    // With no implementation at all, a request must still return quietly.
    Zyfo_GameCenter::getInstance()->startSession(nullptr, "", {});
    Zyfo_GameCenter::getInstance()->showAchievements();
    EXPECT_TRUE(takeCalls().empty());
}

// The desktop extension behind the manager: the player's sign-in is remembered.
class DesktopGamesTest : public servicetest::ServiceFixture {
protected:
    // A new run's service, started as the start-up starts it.
    std::shared_ptr<GooglePlayGamesManager> newRun() {
        // Reads the stores again, so a sign-in known to the new manager can come from saved data
        // alone.
        restart();
        auto m = std::make_shared<GooglePlayGamesManager>();
        if (m->isSupported()) m->startSession(m, "", {});
        return m;
    }
};

// Three runs over one store: the first signs in by request, the second is signed in unasked and
// then signs out, and the third must stay signed out.
TEST_F(DesktopGamesTest, SilentSignInAcrossARestartAndSignOutForgotten) {
    auto first = newRun();
    nextFrame();
    EXPECT_FALSE(first->isLogin()) << "a new player is not signed in";
    int results = 0;
    // A success adds 1 and any other code adds 100, so a total of 1 means one success and no
    // failure, while a failure followed by a success would give 101.
    first->login([&](int code) { results += code == Zyfo_GameCenter::LOGIN_SUCCESS ? 1 : 100; });
    EXPECT_FALSE(first->isLogin()) << "the sign-in succeeds on the next frame";
    nextFrame();
    EXPECT_TRUE(first->isLogin());
    EXPECT_EQ(results, 1);

    auto second = newRun();
    // The remembered player is not signed in during the start itself; the silent sign-in arrives
    // with the next frame, as a requested one does.
    EXPECT_FALSE(second->isLogin());
    nextFrame();
    EXPECT_TRUE(second->isLogin()) << "signed in again, unasked";
    second->logout();
    // The sign-out needs a frame as well, and it has to complete before the third run reads the
    // store.
    nextFrame();
    EXPECT_FALSE(second->isLogin());

    auto third = newRun();
    nextFrame();
    // One frame was enough for the silent sign-in above; the second leaves room for a late one
    // before the check.
    nextFrame();
    EXPECT_FALSE(third->isLogin()) << "the sign-out is remembered";
}

TEST_F(DesktopGamesTest, ScoresOfLostRunsAreKeptOnceSignedIn) {
    // The manager translates the key into the service id, so without this entry the reports would
    // end in a Data Error.
    Zyfo_GameCenter::getInstance()->addPropToDictionary(LB, LB_ID);
    auto run = newRun();
    // Dropped, not queued for later: 500 is missing from the stored scores even though the player
    // signs in right after.
    run->reportScoreForCategory(500, LB);  // not signed in: dropped
    run->login(nullptr);
    nextFrame();
    run->reportScoreForCategory(900, LB);
    run->reportScoreForCategory(300, LB);
    nextFrame();
    // A second extension object reads the scores back, so they have to be in the store and not
    // just in the memory of the run's own extension. It is asked by service id, as extensions know
    // nothing of the game's keys.
    auto view = rt::ext::DesktopGamesExtension::make()->view(rt::ext::GamesView::Kind::LEADERBOARD, LB_ID);
    ASSERT_EQ(view.boards.size(), 1u);
    EXPECT_EQ(view.boards[0].scores, (std::vector<int>{900, 300}));
    const Strings events = takeEvents();
    // One success for each of the two reports made while signed in, even though the second score
    // was the lower one; the dropped report gave none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "GameCenter|Score Saved success|" + LB), 2);
}

}  // namespace
