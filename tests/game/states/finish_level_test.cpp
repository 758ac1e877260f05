// Level complete: the rating request after every tenth level, the end-level report of
// the level just won, the unlocked level stored, the run moved on, and where its button
// leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extensions/IRateBox.h"
#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/extensions/Zyfo_RateBox.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "platform/keys.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/game/states/flow_fixture.h"

namespace {

// Stands in for the rating service and keeps just the requests that FinishLevel checks, as title
// and message joined by a bar. The callback is never called, so no answer from the player ever
// reaches the screen.
class RecordingRateBox : public IRateBox {
public:
    bool isSupported() override { return true; }
    void startSession(const std::shared_ptr<IRateBox>&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, const std::string&, int, int, int, int) override {}
    void incrementEventCount() override {}
    void showRatingDialog(const std::string&, const std::string&, RateCallback) override {}
    void showRatingsPageNow() override {}
    void resetRateBox() override {}
    void disableAutoPromp() override {}
    void enableAutoPromp() override {}
    void showRatingsDialogIfDontRate(const std::string& title, const std::string& message, RateCallback) override {
        asked.push_back(title + "|" + message);
    }
    std::vector<std::string> asked;
};

// Keeps each end-level report as mode and level joined by a colon, so winning level 0 of mode 4
// reads 4:0.
class EndLevels : public StubAnalytics {
public:
    void logEndLevel(const std::string& mode, int level) override { ends.push_back(mode + ":" + std::to_string(level)); }
    std::vector<std::string> ends;
};

// Puts recording services behind the rating and analytics singletons. The test holds them as well,
// so it can read what the screen sent through those singletons.
class FinishLevel : public flowtest::FlowFixture {
protected:
    // The base set-up runs first, as it prepares the loop, the stores and the ad network and
    // builds the main menu; the recorders are then in place before any finish screen is built.
    void SetUp() override {
        FlowFixture::SetUp();
        Zyfo_RateBox::getInstance()->startSession(rate, "app", "t", "m");
        Zyfo_Ganalytics::getInstance()->startSession(analytics, "UA-test", {});
    }
    std::shared_ptr<RecordingRateBox> rate = std::make_shared<RecordingRateBox>();
    std::shared_ptr<EndLevels> analytics = std::make_shared<EndLevels>();
};

// Building the finish screen does all the work at once: it asks for a rating, reports the won
// level, stores the next one and advances the run. The checks therefore follow goTo directly, and
// the tap comes last.
TEST_F(FinishLevel, RatesStoresAndMovesTheRunOn) {
    struct Case {
        const char* name;
        int mode;
        int won;
        int storedBefore;  // -1: nothing stored
        bool rated;
        int storedAfter;   // -1: nothing stored
        bool endGame;
    };
    // Levels count from 0, so a rating is due when won + 1 is a multiple of 10: 9 and 39 ask, 10
    // does not. The stored level becomes won + 1 unless a higher one is there, so 12 outlasts a
    // win of level 4, and the last level leaves 39 as it was.
    const Case cases[] = {
        {"level 9 asks for a rating", 0, 9, 9, true, 10, false},
        {"level 10 asks for nothing", 1, 10, 10, false, 11, false},
        {"the last level congratulates, stores nothing", 2, 39, 39, true, 39, true},
        {"replaying a lower level keeps the higher one", 3, 4, 12, false, 12, false},
        {"the first win of a mode stores 1", 4, 0, -1, false, 1, false},
    };
    auto* run = SettingsGamePlay::getInstance();
    auto* unlock = Zyfo_ManagerUnlockLevels::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders live through the whole test, so entries from an earlier case would spoil
        // the counts.
        rate->asked.clear();
        analytics->ends.clear();
        // Each case has a mode of its own, so a level stored by one case cannot affect the next.
        if (c.storedBefore >= 0) unlock->checkSaveLevel(c.storedBefore, c.mode);
        run->currentModeGame = c.mode;
        run->currentLevel = c.won;
        // With 40 levels, level 39 is the last. This must be set before goTo, because the screen
        // settles its end-of-game flag while it is built.
        run->totalLevels = 40;
        goTo<StateFinishLevel>();
        auto screen = current<StateFinishLevel>();
        ASSERT_TRUE(screen && screen->window());
        EXPECT_EQ(rate->asked.size(), c.rated ? 1u : 0u);
        if (c.rated) {
            EXPECT_EQ(rate->asked[0], "Rate Glimmora II!|If you like Glimmora II, please take a moment to rate it? We "
                                      "really appreciate it!");
        }
        EXPECT_EQ(analytics->ends, std::vector<std::string>{std::to_string(c.mode) + ":" + std::to_string(c.won)});
        // The run advances after the last level too, to 40, while the report above still names the
        // level that was won.
        EXPECT_EQ(run->currentLevel, c.won + 1);
        EXPECT_EQ(screen->flagEndGame(), c.endGame);
        const auto stored = Zyfo_SharedData::readKeyData("LevelUnlock", "Mode" + std::to_string(c.mode));
        if (c.storedAfter < 0)
            EXPECT_TRUE(stored.is_null());
        else
            EXPECT_EQ(unlock->getlevelUnlock(c.mode), c.storedAfter);
        save(std::string("finish-") + (c.endGame ? "last" : "next") + ".png");
        // Next leads through the gate, Menu after the last level to the main menu.
        tapOn(screen->window()->buttons().front()->source());
        // The check looks at the requested screen, since the loop has not yet taken the step that
        // would build it.
        if (c.endGame)
            EXPECT_TRUE(queued<StatePrincipalMenu>());
        else
            EXPECT_TRUE(queued<StateShowInterstitial>());
        // Parks the loop on an empty screen, so the gate or menu just requested is not carried
        // into the next case.
        goTo<flowtest::BlankState>();
    }
}

// Esc has an effect only where the window's button is Menu. After an ordinary level it must
// request nothing, so that the player cannot skip past Next.
TEST_F(FinishLevel, EscStandsForMenuOnlyAfterTheLastLevel) {
    auto* run = SettingsGamePlay::getInstance();
    run->totalLevels = 40;
    run->currentLevel = 3;
    goTo<StateFinishLevel>();
    backend->keyDown(rt::key::ESCAPE);
    backend->keyUp(rt::key::ESCAPE);
    EXPECT_FALSE(loop->requestedState()) << "Next is not a back control";
    // Set outright, because the first finish screen has already moved the run from level 3 to 4.
    run->currentLevel = 39;
    goTo<StateFinishLevel>();
    backend->keyDown(rt::key::ESCAPE);
    backend->keyUp(rt::key::ESCAPE);
    EXPECT_TRUE(queued<StatePrincipalMenu>());
}

}  // namespace
