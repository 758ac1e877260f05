// The interstitial gate: which passes ask for an ad and how they count, the waiting
// screen (dots, the play icon after more than five seconds), the four result codes, and
// codes that arrive after the gate is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extensions/Zyfo_AdNetworkTypes.h"
#include "engine/extensions/Zyfo_AdNetworksTypeEvents.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/states/StateEnterScore.h"
#include "game/states/StateFinishLevel.h"
#include "game/states/StateGameOver.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "tests/game/states/flow_fixture.h"

namespace {

using Ev = Zyfo_AdNetworksTypeEvents;
// The two kinds of slot the rotation lists below are built from: T stands for a network that can
// be asked for an ad, N for a slot that asks nobody.
constexpr int T = Zyfo_AdNetworkTypes::TELVARI;
constexpr int N = Zyfo_AdNetworkTypes::NOTHING;

// Opens the gate through the fixture's loop and reads the outcome from three places: the requests
// the fixture counts, the state queued in the loop, and the gate's statics. Those statics
// (contShow, FIRST_TIME) and PLAYING_STATE outlive a single gate object, so tests that depend on a
// value set it first or put it back.
class Gate : public flowtest::FlowFixture {
protected:
    // One pass through the gate for the level; answers whether it asked for an ad. The
    // loop is parked on a blank screen afterwards, so no level is built.
    bool pass(int level) {
        SettingsGamePlay::getInstance()->currentLevel = level;
        // The count is compared before and after because it keeps growing over several passes in
        // one test.
        const int before = shows();
        goTo<StateShowInterstitial>();
        const bool asked = shows() > before;
        // Must be read before the next change of state: going to the blank screen replaces the
        // queued request, and the answer would be lost.
        playQueued = queued<StatePlayingGame>();
        goTo<flowtest::BlankState>();
        return asked;
    }
    // One frequency for each level band, in rising order of level: in the table below level 7
    // reads f1, level 8 reads f2 and level 15 reads f3.
    void frequencies(int f1, int f2, int f3) {
        ads->setFrequentShowInterstitial(f1);
        ads->setFrequentShowInterstitial2(f2);
        ads->setFrequentShowInterstitial3(f3);
    }
    std::shared_ptr<StateShowInterstitial> gateWithAd() {
        goTo<StateShowInterstitial>();
        auto gate = current<StateShowInterstitial>();
        // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(gate && gate->allowInterstitial());
        return gate;
    }
    // Answers false as well when another screen is current or the gate has not made its icon yet,
    // so a false alone does not prove that a gate is open.
    bool iconShown() const {
        auto gate = current<StateShowInterstitial>();
        return gate && gate->iconButton() && gate->iconButton()->visible();
    }
    // Whether the last pass() left a request to play. It is overwritten by each pass.
    bool playQueued = false;
};

// One row: the state before the gate opens (level to rotationText), then what must hold after its
// building step (asks to indexAfter). contShow is the number of passes counted so far, and the
// gate compares it with the frequency before adding one.
struct DecisionCase {
    const char* name;
    int level;
    int contShow;
    bool firstTime;
    bool allow;
    std::vector<int> list;
    const char* rotationText;  // applied when set, after the frequencies
    bool asks;
    int contShowAfter;
    bool playQueued;
    int indexAfter;
};

// The counts are picked so that a wrong band gives the wrong answer. At level 8 a count of 3 asks
// because 3 % 3 is 0, while 3 % 2 is 1; a count of 2 must not ask, though it would with the first
// frequency.
TEST_F(Gate, DecisionTable) {
    // Frequencies 2, 3 and 5 tell the three level bands apart.
    const DecisionCase cases[] = {
        {"level 7 uses the first frequency", 7, 2, false, true, {T}, nullptr, true, 3, false, 0},
        {"level 7, not a multiple of 2", 7, 3, false, true, {T}, nullptr, false, 4, true, 0},
        {"level 8 uses the second frequency", 8, 3, false, true, {T}, nullptr, true, 4, false, 0},
        {"level 8, not a multiple of 3", 8, 2, false, true, {T}, nullptr, false, 3, true, 0},
        {"level 15 uses the third frequency", 15, 5, false, true, {T}, nullptr, true, 6, false, 0},
        {"level 15, not a multiple of 5", 15, 4, false, true, {T}, nullptr, false, 5, true, 0},
        {"first pass of the run is not counted", 0, 0, true, true, {T}, nullptr, false, 0, true, 0},
        {"switch off: not counted", 0, 0, false, false, {T}, nullptr, false, 0, true, 0},
        {"NOTHING slot: index moves, not counted", 0, 0, false, true, {N, T}, nullptr, false, 0, true, 1},
        {"empty list: FAILED in the request, counted", 0, 0, false, true, {}, nullptr, true, 1, true, 0},
        {"frequency 0 never asks, counted", 0, 0, false, true, {T},
         "<r><interstitials frequent=\"0\"><adNetwork id=\"telvari\"/></interstitials></r>", false, 1, true, 0},
        {"remote frequency \"abc\" acts as 0", 0, 0, false, true, {T},
         "<r><interstitials frequent=\"abc\"><adNetwork id=\"telvari\"/></interstitials></r>", false, 1, true, 0},
        {"negative frequency acts as its absolute value", 0, 4, false, true, {T},
         "<r><interstitials frequent=\"-2\"><adNetwork id=\"telvari\"/></interstitials></r>", true, 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, because a row with rotationText replaces the frequency and would
        // otherwise affect the rows after it.
        frequencies(2, 3, 5);
        ads->setListInterstitialsId(c.list);
        if (c.rotationText) {
            ASSERT_TRUE(ads->loadAdNetwokListFromText(c.rotationText));
        }
        Zyfo_CurrentDevice::getInstance()->setAllowInterstitials(c.allow);
        // Both statics are written directly, which puts the gate at any point of a run without
        // playing the passes that lead there.
        StateShowInterstitial::contShow = c.contShow;
        StateShowInterstitial::FIRST_TIME = c.firstTime;
        // The empty list fails inside the request: the screen counts it as asked.
        const int logBefore = static_cast<int>(adLog->size());
        SettingsGamePlay::getInstance()->currentLevel = c.level;
        goTo<StateShowInterstitial>();
        auto gate = current<StateShowInterstitial>();
        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->allowInterstitial(), c.asks);
        // The log grows only when a network was really reached. With the empty list the gate
        // counts as having asked, yet there is nobody to write an entry.
        EXPECT_EQ(static_cast<int>(adLog->size()) > logBefore, c.asks && !c.list.empty());
        EXPECT_EQ(StateShowInterstitial::contShow, c.contShowAfter);
        // Asking and playing exclude each other in the table except for the empty list, where the
        // request fails at once and the failure itself queues the level.
        EXPECT_EQ(queued<StatePlayingGame>(), c.playQueued);
        EXPECT_EQ(ads->indexInterstitialAdNetwork(), c.indexAfter);
        // Leaving destroys the gate, which clears FIRST_TIME, and drops a queued level before it
        // can be built.
        goTo<flowtest::BlankState>();
        EXPECT_FALSE(StateShowInterstitial::FIRST_TIME) << "cleared when the gate is destroyed";
    }
}

TEST_F(Gate, FrequencyThreeAfterPlayShowsOnTheFirstAndEveryThirdPass) {
    frequencies(3, 3, 3);
    StateShowInterstitial::FIRST_TIME = true;
    // The start-up pass is not counted, so the loop below starts with contShow at 0.
    EXPECT_FALSE(pass(0)) << "start-up pass";
    std::vector<bool> asked;
    // The counts seen are 0 to 6, and 0, 3 and 6 are multiples of 3. The level changes too, but
    // has no effect with three equal frequencies.
    for (int i = 0; i < 7; ++i) asked.push_back(pass(i));
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false, true, false, false, true}));
    EXPECT_EQ(StateShowInterstitial::contShow, 7);
}

TEST_F(Gate, NothingSlotMakesTheNextPassTryTheFollowingSlot) {
    frequencies(3, 3, 3);
    // The first pass meets N: the index moves to 1 and contShow stays 0. The second pass therefore
    // sees a count of 0 again, which is due, and finds T.
    ads->setListInterstitialsId({N, T});
    EXPECT_FALSE(pass(0));
    EXPECT_TRUE(playQueued);
    EXPECT_EQ(StateShowInterstitial::contShow, 0);
    EXPECT_TRUE(pass(0)) << "the same count tries the cross-promotion slot";
    EXPECT_EQ(StateShowInterstitial::contShow, 1);
}

TEST_F(Gate, WaitingScreenCyclesDotsAndShowsThePlayIconAfterFiveSeconds) {
    auto gate = gateWithAd();  // the first update ran in the building step
    ASSERT_TRUE(gate->textTitle());
    EXPECT_EQ(gate->textTitle()->text(), "Loading");
    EXPECT_FALSE(iconShown());
    save("gate-loading.png");
    std::vector<std::string> titles;
    for (int update = 2; update <= 50; ++update) {
        // Calling update directly leaves the clock alone, so the dots are shown to depend on the
        // number of updates: they change at every tenth one and start over at the fortieth.
        gate->update();
        if (update % 10 == 0) titles.push_back(gate->textTitle()->text());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));

    // The clock has not moved: only the real elapsed time counts.
    const int start = rt::getTimer();
    // Brings the time since start to exactly 5000 ms. The limit is strict, so the icon needs one
    // millisecond more.
    backend->advanceClock(5000 - (rt::getTimer() - start));
    gate->update();
    EXPECT_FALSE(iconShown()) << "at 5000 ms";
    EXPECT_TRUE(gate->textTitle()->visible());
    backend->advanceClock(1);
    gate->update();
    EXPECT_TRUE(iconShown()) << "at 5001 ms";
    EXPECT_FALSE(gate->textTitle()->visible());
    step();  // the screen is drawn at the end of a frame
    save("gate-ready.png");

    backend->keyDown(rt::key::ESCAPE);
    backend->keyUp(rt::key::ESCAPE);
    EXPECT_FALSE(loop->requestedState()) << "Esc does nothing in the gate";

    // A release of the icon plays, whatever PLAYING_STATE says.
    StatePlayingGame::PLAYING_STATE = true;
    tapOn(gate->iconButton()->source());
    EXPECT_TRUE(queued<StatePlayingGame>());
    // A static, put back so that later tests do not see a level running.
    StatePlayingGame::PLAYING_STATE = false;
}

TEST_F(Gate, SuccessShowsTheIconAndCloseLeavesAfterFiftyMilliseconds) {
    auto gate = gateWithAd();
    // The report only notes the success; the icon is switched on by the gate's next update, hence
    // the check on both sides of the step.
    network->report(Ev::INTERSTITIAL_SUCCESS);
    EXPECT_FALSE(iconShown());
    step();
    EXPECT_TRUE(iconShown()) << "from the next step, before five seconds";
    network->report(Ev::INTERSTITIAL_CLOSED);
    EXPECT_FALSE(iconShown());
    step();
    EXPECT_FALSE(iconShown()) << "a close hides the icon for good";
    EXPECT_FALSE(queued<StatePlayingGame>());
    // Sent while the delay of the first close is still running. If it started a delay of its own,
    // that one would ask for the level after the test has moved to the blank screen, which the
    // last check would notice.
    network->report(Ev::INTERSTITIAL_CLOSED);  // ignored
    backend->advanceClock(60);
    step();
    EXPECT_TRUE(queued<StatePlayingGame>());
    // The level is only requested here; the gate stays current until the loop makes the change.
    EXPECT_EQ(current<StateShowInterstitial>(), gate);
    goTo<flowtest::BlankState>();
    backend->advanceClock(200);
    step(2);
    EXPECT_TRUE(current<flowtest::BlankState>()) << "the second close started nothing";
}

TEST_F(Gate, NothingAndFailedPlayUnlessALevelRuns) {
    for (const auto& code : {Ev::INTERSTITIAL_NOTHING, Ev::INTERSTITIAL_FAILED}) {
        SCOPED_TRACE(code);
        gateWithAd();
        StatePlayingGame::PLAYING_STATE = true;
        // With a level running the code is dropped without using up the gate: the same code, sent
        // again once PLAYING_STATE is false, still queues the level.
        network->report(code);
        EXPECT_FALSE(queued<StatePlayingGame>());
        StatePlayingGame::PLAYING_STATE = false;
        network->report(code);
        EXPECT_TRUE(queued<StatePlayingGame>());
        goTo<flowtest::BlankState>();
    }
}

// The ad manager keeps the gate's callback until the next request: a network that
// answers late, when another screen is current, changes nothing.
TEST_F(Gate, LateResultsChangeNothingOnTheScreensAfterTheGate) {
    auto* run = SettingsGamePlay::getInstance();
    run->totalLevels = 40;
    auto* scores = Zyfo_ManagerHighScores::getInstance();
    // Nine saved scores of 100 stand against the score of 0 that the game over row uses.
    for (int i = 0; i < 9; ++i) scores->saveScore(0, "P", 100);
    struct Screen {
        const char* name;
        std::function<void()> enter;
        std::function<bool()> isCurrent;
    };
    const Screen screens[] = {
        {"level complete", [&] { run->currentLevel = 2; goTo<StateFinishLevel>(); },
         [&] { return !!current<StateFinishLevel>(); }},
        {"game over", [&] { run->currentScore = 0; goTo<StateGameOver>(); }, [&] { return !!current<StateGameOver>(); }},
        {"name entry", [&] { goTo<StateEnterScore>(); }, [&] { return !!current<StateEnterScore>(); }},
        {"main menu", [&] { goTo<StatePrincipalMenu>(); }, [&] { return !!current<StatePrincipalMenu>(); }},
        {"a later gate without an ad", [&] {
             // Frequency 0 makes this gate ask for nothing, so the manager still holds the
             // callback of the earlier one. The gate queues a level instead, and the change to the
             // blank screen replaces it before the step. The frequency then returns to 1 for the
             // next round.
             ads->setFrequentShowInterstitial(0);
             goTo<StateShowInterstitial>();
             loop->changeState(stateClassOf<flowtest::BlankState>());
             step();
             ads->setFrequentShowInterstitial(1);
         },
         [&] { return !!current<flowtest::BlankState>(); }},
    };
    for (const auto& screen : screens) {
        for (const auto& code : {Ev::INTERSTITIAL_FAILED, Ev::INTERSTITIAL_NOTHING, Ev::INTERSTITIAL_SUCCESS,
                                 Ev::INTERSTITIAL_CLOSED}) {
            SCOPED_TRACE(std::string(screen.name) + " / " + code);
            run->currentLevel = 0;
            // A count of 0 is a multiple of any non-zero frequency, so the gate opened next is
            // sure to ask.
            StateShowInterstitial::contShow = 0;
            gateWithAd();
            screen.enter();
            ASSERT_TRUE(screen.isCurrent());
            network->report(code);
            EXPECT_FALSE(loop->requestedState()) << "no state asked for";
            // Longer than the 50 ms a close waits, so a delay wrongly started by the late code
            // would have run out and changed the screen.
            backend->advanceClock(100);
            step(3);
            EXPECT_TRUE(screen.isCurrent());
        }
    }
}

TEST_F(Gate, DestroyCancelsTheDelayedStepAfterAClose) {
    gateWithAd();
    network->report(Ev::INTERSTITIAL_CLOSED);
    // The gate is destroyed while its delay is pending. Were the delay not cancelled, it would ask
    // for the level during the 100 ms that follow.
    goTo<flowtest::BlankState>();
    backend->advanceClock(100);
    step(3);
    EXPECT_TRUE(current<flowtest::BlankState>());
}

}  // namespace
