// The playing host: the mode manager it builds, PLAYING_STATE and the banner switch around
// its life, its hand-backs, and a win that the pause window's Menu cannot throw away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/states/StateFinishLevel.h"
#include "game/states/StateEnterScore.h"
#include "game/states/StateGameOver.h"
#include "tests/game/states/flow_fixture.h"

namespace {

// Writes what PLAYING_STATE read when the banner was asked for and when it was taken down.
class ProbeNetwork : public ScriptAdNetwork {
public:
    using ScriptAdNetwork::ScriptAdNetwork;
    // Each override notes the flag before it calls the base class, so an entry holds the value at
    // the moment the call arrived. An entry is the kind of call, a colon and the flag:
    // "banner:off" stands for a showAd that came while PLAYING_STATE was false.
    void showAd() override {
        seen.push_back(std::string("banner:") + (StatePlayingGame::PLAYING_STATE ? "on" : "off"));
        ScriptAdNetwork::showAd();
    }
    void removeAd() override {
        seen.push_back(std::string("remove:") + (StatePlayingGame::PLAYING_STATE ? "on" : "off"));
        ScriptAdNetwork::removeAd();
    }
    void hideAd() override {
        seen.push_back(std::string("hide:") + (StatePlayingGame::PLAYING_STATE ? "on" : "off"));
        ScriptAdNetwork::hideAd();
    }
    // Entries stay in the order of the calls, so front() is the first call the network received
    // and back() the last one.
    std::vector<std::string> seen;
};

class Host : public flowtest::FlowFixture {};

TEST_F(Host, BuildsTheModeManagerOfTheRunsMode) {
    struct Case {
        int mode;
        const char* expected;
        int modeAfter;
    };
    // The last two rows lie outside the five modes, one past the upper end and one below zero.
    // Both must give Classic, and the run's mode must be rewritten to 0, while 0 to 4 stay as they
    // were set.
    const Case cases[] = {{0, "Classic", 0}, {1, "Adventure", 1}, {2, "Puzzle", 2}, {3, "Arcade", 3},
                          {4, "Action", 4},  {7, "Classic", 0},   {-1, "Classic", 0}};
    auto* run = SettingsGamePlay::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        run->currentModeGame = c.mode;
        run->currentLevel = 3;
        // Cleared on each pass, so that the 40 checked below must have been written while this
        // host was built and cannot be left over from the pass before.
        run->totalLevels = 0;
        goTo<StatePlayingGame>();
        auto m = level();
        ASSERT_TRUE(m);
        // The first cast that succeeds names the manager. A manager that is none of the five gives
        // "?", which no case expects.
        std::string kind = std::dynamic_pointer_cast<PlayingModeClassic>(m)     ? "Classic"
                           : std::dynamic_pointer_cast<PlayingModeAdventure>(m) ? "Adventure"
                           : std::dynamic_pointer_cast<PlayingModePuzzle>(m)    ? "Puzzle"
                           : std::dynamic_pointer_cast<PlayingModeArcade>(m)    ? "Arcade"
                           : std::dynamic_pointer_cast<PlayingModeAction>(m)    ? "Action"
                                                                                : "?";
        EXPECT_EQ(kind, c.expected);
        EXPECT_EQ(run->currentModeGame, c.modeAfter) << "no per-mode table is read past its end";
        EXPECT_EQ(run->totalLevels, 40);
        EXPECT_EQ(m->tfLevel() != nullptr, true);
        // Leaving the host here makes the next pass build a new one from the mode it sets.
        goTo<flowtest::BlankState>();
    }
}

TEST_F(Host, PlayingStateAndBannerSwitchFollowTheStatesLife) {
    for (bool banners : {true, false}) {
        SCOPED_TRACE(banners);
        // A new probe on each pass starts with an empty list, so the pass without banners can
        // demand that no call at all arrived.
        auto probe = zyfo::make<ProbeNetwork>(Zyfo_AdNetworkTypes::AD_MOB, true, adLog);
        ads->addAdNetwork(probe);
        ads->setListBannersId({Zyfo_AdNetworkTypes::AD_MOB});
        Zyfo_CurrentDevice::getInstance()->setAllowBanners(banners);
        EXPECT_FALSE(StatePlayingGame::PLAYING_STATE);
        goTo<StatePlayingGame>();
        EXPECT_TRUE(StatePlayingGame::PLAYING_STATE);
        // True on both passes: the switch follows the state's life alone, and the device's
        // permission decides only whether the network is called.
        EXPECT_TRUE(ads->canShowBanner());
        goTo<flowtest::BlankState>();
        EXPECT_FALSE(StatePlayingGame::PLAYING_STATE);
        EXPECT_FALSE(ads->canShowBanner());
        if (banners) {
            // With two entries or more, front() and back() are different calls.
            ASSERT_GE(probe->seen.size(), 2u);
            EXPECT_EQ(probe->seen.front(), "banner:off") << "the start sequence runs inside the construction";
            // Only the part from the colon on is compared, so the last call may be a remove or a
            // hide: "remove:off" and "hide:off" both give ":off".
            EXPECT_EQ(probe->seen.back().substr(probe->seen.back().find(':')), ":off") << "cleared first in destroy";
        } else {
            EXPECT_TRUE(probe->seen.empty());
        }
    }
}

TEST_F(Host, PauseWindowMenuEndsTheLevelBeforeTheMenuIsBuilt) {
    // Counted before the level is entered; the same number at the end shows that playing left
    // nothing behind in the loop.
    const int elementsOnMenu = counts().loopElements;
    goTo<StatePlayingGame>();
    startLevel();
    auto m = level();
    Zyfo_Messenger::getInstance()->sendMessage(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE, {});
    step();
    ASSERT_TRUE(m->windowPause()->isVisible()) << "a loss of focus opens the pause window";
    Zyfo_Messenger::getInstance()->sendMessage("activate", {});
    step(5);
    EXPECT_TRUE(m->pause()) << "regaining focus resumes nothing";
    save("play-paused.png");
    tapOn(m->windowPause()->buttons().at(1)->source());
    step();
    EXPECT_TRUE(current<StatePrincipalMenu>());
    EXPECT_FALSE(ads->canShowBanner());
    // As the last entry of the log, this also shows that no banner was asked for after the
    // removal.
    EXPECT_EQ(adLog->back(), "removeBanner:4");
    EXPECT_EQ(counts().loopElements, elementsOnMenu) << "the manager left the frame loop";
}

TEST_F(Host, AWonLevelReachesLevelCompleteEvenIfMenuComesFirst) {
    oneColour();
    goTo<StatePlayingGame>();
    startLevel();
    // These pointers keep the host and its manager alive after the state has changed, which the
    // second hand-back at the end needs.
    auto host = current<StatePlayingGame>();
    auto m = level();
    ASSERT_TRUE(tapBoardUntil([&] { return m->stateLoop() == StatesPlaying::FINISH_LEVEL; }, 2400));
    // Within the frames after the win: a loss of focus, and a Menu as the pause window's.
    Zyfo_Messenger::getInstance()->sendMessage(Zyfo_MatchGamesMainManager::PAUSE_APP_MESSAGE, {});
    step();
    EXPECT_FALSE(m->windowPause()->isVisible());
    // Called directly, because the pause window did not open and so offers no Menu to tap. The
    // call must leave no state requested, or the won level would be lost.
    host->gotoMenu();
    EXPECT_FALSE(loop->requestedState());
    step(AbstractMainManager::FRAMES_RUN_FINISH_LEVEL + 1);
    ASSERT_TRUE(current<StateFinishLevel>());
    EXPECT_EQ(Zyfo_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 1);
    EXPECT_TRUE(SettingsGamePlay::getInstance()->image) << "the snapshot was stored before the hand-back";
    host->gameOver();  // a second hand-back is refused
    EXPECT_FALSE(loop->requestedState());
}

TEST_F(Host, LostLevelLeadsToGameOverWithTheScoreStored) {
    goTo<StatePlayingGame>();
    ASSERT_TRUE(playUntilLost(24 * 600));
    // No table is stored for this mode yet, so the score goes on to name entry. The check
    // therefore comes before another step, which would replace this state.
    ASSERT_TRUE(current<StateGameOver>()) << "the state of the loss is built before it moves on";
    EXPECT_TRUE(SettingsGamePlay::getInstance()->image);
}

TEST_F(Host, TryAgainPlaysTheSameLevelFromZeroWithoutTheGate) {
    auto* run = SettingsGamePlay::getInstance();
    run->currentLevel = 4;
    goTo<StatePlayingGame>();
    // Set after the host is built, so the 0 found later can come only from trying again.
    run->currentScore = 900;
    current<StatePlayingGame>()->tryAgain();
    EXPECT_TRUE(queued<StatePlayingGame>());
    step();
    EXPECT_EQ(run->currentScore, 0);
    EXPECT_EQ(run->currentLevel, 4);
    // The old host clears the flag as it goes and the new one sets it, so true here means that the
    // setting came last.
    EXPECT_TRUE(StatePlayingGame::PLAYING_STATE);
}

}  // namespace
