// The end of a level, played headless on the game's catalogues: a win hands back 28
// frames after the goal is met, a loss at once; a loss beats a win of the same frame; the
// pack's achievement, the leaderboard score and the leave event go to the mode's keys,
// and a mode id outside the tables reports nothing.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/ManagerNotifications.h"
#include "game/gameCenter/GameCenterID.h"
#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/levels/LevelsAction.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "tests/game/gamePlay/play_fixture.h"
#include "tests/game/gamePlay/play_staging.h"

namespace {

using namespace playstage;

// Each case builds a level through the fixture, calls startPlay to skip the objective window, then
// brings about a win, a loss or a Menu exit and steps the frame loop. Results are read from what
// the level leaves outside itself: the recording host's calls, the run record in SettingsGamePlay,
// the captured log and the leave events.
class EndOfLevelTest : public StagedFixture {
protected:
    // Steps until the sourmeter shows `value`.
    void stepUntilSourmeter(const AbstractMainManager& m, int value) {
        // At least, not equal, so a meter that jumps past the value still ends the wait; callers
        // that need the exact value check it afterwards.
        stepUntil([&] { return m.sourmeterBar()->actualValue() >= value; });
    }
};

TEST_F(EndOfLevelTest, ClassicWinHandsBackTwentyEightFramesLater) {
    LevelsClassic catalogue;
    auto m = makeLevel<PlayingModeClassic>(catalogue, 1, 40);
    ASSERT_EQ(m->levelConfig()->winFinishSourmeter, 7);
    startPlay(*m);
    clearBoard(*m);
    // Capturing starts after the level is built and started, so only lines logged by play itself
    // are examined.
    LogCapture log;

    // The seven events come as 5, 1 and 1, so the state can be checked one short of the goal as
    // well as on it.
    stageEvents(*m, 5);
    stepUntilSourmeter(*m, 5);
    ASSERT_EQ(m->sourmeterBar()->actualValue(), 5);
    stageEvents(*m, 1);
    stepUntilSourmeter(*m, 6);
    EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL) << "six of seven events do not win";
    stageEvents(*m, 1);
    stepUntilSourmeter(*m, 7);
    ASSERT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
    // The level starts from the run score of 40 and each event adds 10, so 40 + 7 * 10 = 110, the
    // value the run record must hold after the hand-back.
    EXPECT_EQ(m->score(), 40 + 7 * 10);

    // stepUntil gives the number of frames it took. The count starts after the frame that entered
    // FINISH_LEVEL, so it is the bare delay.
    EXPECT_EQ(stepUntil([&] { return !host->calls.empty(); }), AbstractMainManager::FRAMES_RUN_FINISH_LEVEL);
    // A few frames past the hand-back show that finishLevel is not called a second time.
    step(5);
    EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
    auto* run = SettingsGamePlay::getInstance();
    EXPECT_EQ(run->currentScore, 110);
    ASSERT_TRUE(run->image);
    EXPECT_GE(run->image->width(), 960);
    EXPECT_GE(run->image->height(), 640);
    EXPECT_TRUE(reports(log).empty()) << "level 2 of 40 earns nothing and a win posts no score";
}

TEST_F(EndOfLevelTest, LossAtTheTopRowHandsBackAtOnce) {
    LevelsClassic catalogue;
    // Nothing scores in this case, so the 250 handed in must come out unchanged in both the report
    // and the run record.
    auto m = makeLevel<PlayingModeClassic>(catalogue, 3, 250);
    startPlay(*m);
    clearBoard(*m);
    LogCapture log;
    stageLoss(*m);
    // A single frame must both detect the loss and call the host; a win would still be waiting
    // here.
    step();
    EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER);
    EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(reports(log),
              std::vector<std::string>{"**report Score:" + GameCenterID::LEADERBOARD_CLASSIC + ",250"});
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore, 250);
    EXPECT_TRUE(SettingsGamePlay::getInstance()->image);
    step(30);
    EXPECT_EQ(host->calls.size(), 1u) << "a lost level hands back once";
}

TEST_F(EndOfLevelTest, WinAndLossInOneFrameLoseWithoutAchievement) {
    LevelsClassic catalogue;
    // Index 39 is the last of 40 levels, where a win would earn the achievement, so its absence
    // from the log means something.
    auto m = makeLevel<PlayingModeClassic>(catalogue, 39);
    startPlay(*m);
    clearBoard(*m);
    // Setting the meter directly adds no points. The score therefore stays 0 until the one staged
    // event, which explains the 10 in the score report.
    m->sourmeterBar()->setActualValue(m->levelConfig()->winFinishSourmeter - 1);
    LogCapture log;
    // The last event lands in the bottom row on the frame a ball falls into the loss row.
    stageEvents(*m, 1);
    // Rows 10 up to 3 alternate colours 2 and 3, so the column forms no match and stays standing.
    // Row 3 gets colour 3.
    for (int row = 10; row >= 3; --row) putBall(*m, row, 15, 2 + row % 2);
    // Row 2 is left empty: this ball drops from row 1 into it and rests on a ball of the other
    // colour, so no match removes it again.
    putBall(*m, 1, 15, 2);
    stepUntil([&] { return !host->calls.empty(); });
    // Without this check the case could pass on a plain loss, with the goal never reached.
    EXPECT_TRUE(m->sourmeterBar()->isMaxValue()) << "the goal was met";
    EXPECT_EQ(m->stateLoop(), StatesPlaying::GAME_OVER);
    EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(reports(log), std::vector<std::string>{"**report Score:" + GameCenterID::LEADERBOARD_CLASSIC + ",10"});
    // Thirty frames outlast the 28-frame win delay, so a win still pending behind the loss would
    // show up as a second call.
    step(30);
    EXPECT_EQ(host->calls.size(), 1u);
}

// Each mode: its last level's achievement (Adventure's pack is 30 levels), its
// leaderboard on a loss and the leave event on Menu.
TEST_F(EndOfLevelTest, ReportsGoToTheModesKeys) {
    using Maker = std::function<std::shared_ptr<AbstractMainManager>(int level)>;
    // The tag is a null pointer used only for its type, which picks the mode class; it is never
    // dereferenced. The catalogue comes by value, so each maker owns a copy that outlives this
    // call.
    auto maker = [this](auto catalogue, auto* tag) -> Maker {
        using M = std::remove_pointer_t<decltype(tag)>;
        // Mutable because makeLevel takes the catalogue by non-const reference, and a captured
        // copy is const otherwise.
        return [this, catalogue](int level) mutable -> std::shared_ptr<AbstractMainManager> {
            return makeLevel<Probe<M>>(catalogue, level);
        };
    };
    struct Case {
        int mode;
        Maker make;
        int level;
        bool achievement;
    };
    // Level indices start at 0, so 39 ends a pack of 40 and 29 ends Adventure's 30. Classic 38 is
    // one short of the end and Adventure 39 lies past it, so neither earns anything.
    const Case cases[] = {
        {0, maker(LevelsClassic(), (PlayingModeClassic*)nullptr), 39, true},
        {0, maker(LevelsClassic(), (PlayingModeClassic*)nullptr), 38, false},
        {1, maker(LevelsAdventure(), (PlayingModeAdventure*)nullptr), 29, true},
        {1, maker(LevelsAdventure(), (PlayingModeAdventure*)nullptr), 39, false},
        {2, maker(LevelsPuzzle(), (PlayingModePuzzle*)nullptr), 39, true},
        {3, maker(LevelsArcade(), (PlayingModeArcade*)nullptr), 39, true},
        {4, maker(LevelsAction(), (PlayingModeAction*)nullptr), 39, true},
    };
    // The makers return the base type, which does not offer meetGoalNow here. The cast that
    // matches the Probe actually built makes the call; the others give null.
    auto meet = [](AbstractMainManager& m) {
        if (auto* p = dynamic_cast<Probe<PlayingModeClassic>*>(&m)) p->meetGoalNow();
        if (auto* p = dynamic_cast<Probe<PlayingModeAdventure>*>(&m)) p->meetGoalNow();
        if (auto* p = dynamic_cast<Probe<PlayingModePuzzle>*>(&m)) p->meetGoalNow();
        if (auto* p = dynamic_cast<Probe<PlayingModeArcade>*>(&m)) p->meetGoalNow();
        if (auto* p = dynamic_cast<Probe<PlayingModeAction>*>(&m)) p->meetGoalNow();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        // makeLevel fills in the level, score and total of the run record but not the mode, so the
        // mode is set here before any level is built.
        SettingsGamePlay::getInstance()->currentModeGame = c.mode;
        // One host and one analytics recorder serve the whole loop, so calls left from the
        // previous case would spoil the comparisons.
        host->calls.clear();
        analytics->leaves.clear();

        // Won.
        {
            auto m = c.make(c.level);
            startPlay(*m);
            meet(*m);
            LogCapture log;
            step();
            ASSERT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
            const std::vector<std::string> expected =
                c.achievement ? std::vector<std::string>{"**report Achievement:" + GameCenterID::ACHIEVEMENT[c.mode]}
                              : std::vector<std::string>{};
            // The achievement is reported in the frame that finds the win, not at the hand-back 28
            // frames later.
            EXPECT_EQ(reports(log), expected);
            step(AbstractMainManager::FRAMES_RUN_FINISH_LEVEL);
            EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
            EXPECT_EQ(reports(log), expected) << "nothing more during the 28 frames";
            m->destroy();
        }
        // The loss and Menu parts do not depend on the achievement, so they run for just one level
        // of each mode.
        if (!c.achievement) continue;
        // Lost, at the same level: the score goes to the mode's leaderboard, no achievement.
        {
            host->calls.clear();
            auto m = c.make(c.level);
            startPlay(*m);
            clearBoard(*m);
            LogCapture log;
            stageLoss(*m);
            step();
            // The maker passes no run score and the board was cleared, so the reported score is 0.
            EXPECT_EQ(reports(log),
                      std::vector<std::string>{"**report Score:" + GameCenterID::LEADERBOARDS[c.mode] + ",0"});
            EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
            m->destroy();
        }
        // Left through Menu.
        {
            host->calls.clear();
            auto m = c.make(c.level);
            startPlay(*m);
            focusLost();
            ASSERT_TRUE(m->windowPause()->isVisible());
            release(m->windowPause(), 1);
            // The event reads mode, colon, level index: Adventure's case gives "1:29".
            EXPECT_EQ(analytics->leaves, std::vector<std::string>{std::to_string(c.mode) + ":" + std::to_string(c.level)});
            EXPECT_EQ(host->calls, std::vector<std::string>{"gotoMenu"});
            m->destroy();
        }
    }
}

// The host builds Classic for a mode id outside 0 to 4: win, loss and Menu read no table
// past its end (the suite runs under the address sanitizer) and report nothing.
TEST_F(EndOfLevelTest, ModeIdOutsideTheTablesReportsNothing) {
    // The two values next to the valid range, one past its end and one before its start.
    for (int mode : {5, -1}) {
        SCOPED_TRACE(mode);
        SettingsGamePlay::getInstance()->currentModeGame = mode;
        LevelsClassic catalogue;
        // One capture spans the win, the loss and the Menu exit, so the checks at the end cover
        // all three.
        LogCapture log;

        host->calls.clear();
        // Level 39 would earn Classic's achievement under a valid mode id, so the empty report
        // list is due to the id alone.
        auto won = makeLevel<Probe<PlayingModeClassic>>(catalogue, 39);
        startPlay(*won);
        won->meetGoalNow();
        // One frame to find the win, then the full delay up to the hand-back.
        step(1 + AbstractMainManager::FRAMES_RUN_FINISH_LEVEL);
        EXPECT_EQ(host->calls, std::vector<std::string>{"finishLevel"});
        won->destroy();

        host->calls.clear();
        auto lost = makeLevel<PlayingModeClassic>(catalogue, 39);
        startPlay(*lost);
        clearBoard(*lost);
        stageLoss(*lost);
        step();
        EXPECT_EQ(host->calls, std::vector<std::string>{"gameOver"});
        lost->destroy();

        host->calls.clear();
        analytics->leaves.clear();
        auto left = makeLevel<PlayingModeClassic>(catalogue, 39);
        startPlay(*left);
        focusLost();
        release(left->windowPause(), 1);
        // The leave event needs no table key, so it is still sent and carries the raw id, for
        // example "-1:39".
        EXPECT_EQ(analytics->leaves, std::vector<std::string>{std::to_string(mode) + ":39"});
        EXPECT_EQ(host->calls, std::vector<std::string>{"gotoMenu"});
        left->destroy();

        EXPECT_TRUE(reports(log).empty());
        // The win and the loss must each log this warning under their own method name, which shows
        // that the missing key was noticed and not silently skipped.
        const std::string warning = ";No game-service key for the mode " + std::to_string(mode) + ";Warning";
        EXPECT_TRUE(log.logged("AbstractMainManager::reportLevelWon" + warning));
        EXPECT_TRUE(log.logged("AbstractMainManager::handBackLostLevel" + warning));
    }
}

// The mode classes take each level from a new catalogue of their own mode.
TEST_F(EndOfLevelTest, ModeClassesBuildTheirCatalogueLevel) {
    LevelsClassic classic;
    LevelsArcade arcade;
    auto a = makeLevel<PlayingModeArcade>(classic, 7);  // the record handed in is not read
    EXPECT_TRUE(a->levelConfig()->winGelatines);
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelsArcade>(a->levelManager()));
    EXPECT_EQ(SettingsGamePlay::getInstance()->totalLevels, 40);
    // Holding the first catalogue keeps its memory in use, so the second cannot be given the same
    // address and make the inequality below fail by chance.
    const auto first = a->levelManager();
    a->destroy();
    auto b = makeLevel<PlayingModeArcade>(arcade, 7);
    EXPECT_NE(b->levelManager(), first) << "a new catalogue per level";
    // Compared by content, since the level's matrix comes from a different catalogue object than
    // the one asked here.
    EXPECT_EQ(*b->levelConfig()->matrixInt, *arcade.getDataLevel(7)->matrixInt);
}

}  // namespace
