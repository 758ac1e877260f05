// The goals other than the sourmeter and their panels, on the game's catalogues: fruit
// brought to the bottom row, jelly cleared, balls destroyed by colour (with target arrays
// shorter than the colour count); each panel in the goal box, on its layer.
#include <gtest/gtest.h>

#include "game/gamePlay/StatesPlaying.h"
#include "game/gamePlay/levels/LevelsAction.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "game/gamePlay/levels/LevelsPuzzle.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "game/utils/Utils.h"
#include "tests/game/gamePlay/play_fixture.h"
#include "tests/game/gamePlay/play_staging.h"

namespace {

using namespace playstage;

class PlayGoalsTest : public StagedFixture {
protected:
    static std::string counter(const std::shared_ptr<rt::MovieClip>& clip) {
        auto field = clip ? std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName(Utils::TF_TEXT)) : nullptr;
        return field ? field->text() : "<none>";
    }
    // The panel is centred on the goal box, at most 0.8 of its height.
    static void expectInGoalBox(const std::shared_ptr<rt::Sprite>& panel) {
        ASSERT_TRUE(panel);
        const auto& g = *DataResourcesPlaying::getInstance();
        const rt::Point a = *g.gizmoFruitContainerLeftUp(), b = *g.gizmoFruitContainerRightDown();
        const rt::Rectangle r = panel->getBounds(panel->parent());
        EXPECT_LE(r.height, 0.8 * (b.y - a.y) + 1);
        EXPECT_NEAR(r.y + r.height / 2, (a.y + b.y) / 2, 2);
        EXPECT_NEAR(panel->x(), (a.x + b.x) / 2, 1);
    }
    // Balls of the colours given, for the per-colour count.
    std::vector<std::shared_ptr<Zyfo_Ball>> ballsOf(const AbstractMainManager& m, std::vector<int> colours) {
        Zyfo_BallList out;
        for (int c : colours) {
            auto ball = m.matrixManager()->getFreeBall();
            ball->setColor(c);
            out.push_back(ball);
        }
        for (const auto& ball : out) ball->setIsFree(true);  // back to the pool, kept by the list
        return out;
    }
};

TEST_F(PlayGoalsTest, PuzzleIsWonWhenEveryFruitIsCollected) {
    LevelsPuzzle catalogue;
    SettingsGamePlay::getInstance()->currentModeGame = 2;
    auto m = makeLevel<PlayingModePuzzle>(catalogue, 0);
    const int total = m->levelConfig()->cantFruits;
    ASSERT_GT(total, 0);
    ASSERT_LE(total, 15);
    EXPECT_EQ(m->panelFruits()->parent(), m->layerInterface().get());
    EXPECT_EQ(counter(m->tfRemainingFruits()), "0/" + std::to_string(total));
    expectInGoalBox(m->panelFruits());
    EXPECT_FALSE(m->panelGelatines());
    EXPECT_FALSE(m->panelRemainingBalls());

    startPlay(*m);
    step();
    save("play-goal-fruit-960x640.png");
    clearBoard(*m);
    for (int col = 1; col <= total; ++col) putBall(*m, 10, col, 0)->transformBallToFruit();
    // Held back while paused: the collector steps only inside the played goal test.
    m->setPause(true);
    step(60);
    EXPECT_EQ(m->managerFruits()->fruitsCaught(), 0);
    m->setPause(false);
    stepUntil([&] { return m->stateLoop() != StatesPlaying::NORMAL; }, 100);
    EXPECT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
    EXPECT_EQ(m->managerFruits()->fruitsCaught(), total);
    EXPECT_EQ(counter(m->tfRemainingFruits()), std::to_string(total) + "/" + std::to_string(total));
}

// A new fruit never enters above a column whose stack reaches the row under the loss row:
// it would rest in the loss row and lose the level through no move of the player.
TEST_F(PlayGoalsTest, NoFruitEntersAboveAFullColumn) {
    LevelsPuzzle catalogue;
    SettingsGamePlay::getInstance()->currentModeGame = 2;
    auto m = makeLevel<PlayingModePuzzle>(catalogue, 0);
    startPlay(*m);
    clearBoard(*m);
    for (int row = 10; row >= 3; --row) putBall(*m, row, 5, 2 + row % 2);  // full to row 3
    putBall(*m, 10, 9, 0);                                                 // one ball
    const auto& board = m->matrixManager();
    const int limit = m->levelConfig()->stepNextFruit + 30;
    for (int turn = 0; turn < 3; ++turn) {
        m->managerFruits()->controlAddNewFruit();
        stepUntil([&] { return board->getCantFruitsInMatrix() > 0; }, limit);
        ASSERT_EQ(board->getCantFruitsInMatrix(), 1) << "turn " << turn;
        const Zyfo_BallList balls = board->ballsInMatrix();
        for (const auto& ball : balls)
            if (ball->isFruit()) {
                EXPECT_EQ(ball->gridx(), 9) << "turn " << turn;
                board->removeBallFromMatrix(ball);
            }
    }
    // With column 9 full too, no column takes a fruit.
    for (int row = 9; row >= 3; --row) putBall(*m, row, 9, row % 2);
    m->managerFruits()->controlAddNewFruit();
    step(limit);
    EXPECT_EQ(board->getCantFruitsInMatrix(), 0);
    EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL);
}

// A level with no fruit, or a negative count, has no fruit panel, counter, collector or
// goal.
TEST_F(PlayGoalsTest, NoFruitPartsWithoutAFruitCount) {
    struct NegativeFruit : LevelsPuzzle {
        RecordPtr getDataLevel(int level) override {
            auto r = LevelsPuzzle::getDataLevel(level);
            r->cantFruits = -2;
            r->winFinishSourmeter = 50;  // a goal that is not met
            return r;
        }
    };
    LevelsArcade arcade;
    NegativeFruit negative;
    for (auto* catalogue : std::initializer_list<AbstractLevel*>{&arcade, &negative}) {
        auto m = makeLevel<AbstractMainManager>(*catalogue, 10);
        EXPECT_FALSE(m->panelFruits());
        EXPECT_FALSE(m->tfRemainingFruits());
        EXPECT_FALSE(m->managerFruits());
        startPlay(*m);
        step(3);
        EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL);
        m->destroy();
    }
}

TEST_F(PlayGoalsTest, ArcadeJellyPanelsAndTheJellyWin) {
    LevelsArcade catalogue;
    SettingsGamePlay::getInstance()->currentModeGame = 3;
    for (int level : {10, 35}) {
        SCOPED_TRACE(level);
        auto m = makeLevel<PlayingModeArcade>(catalogue, level);
        auto jelly = m->managerGelatinas();
        ASSERT_TRUE(jelly);
        const int c1 = jelly->getAmountOfGelatinesFromType(1), c2 = jelly->getAmountOfGelatinesFromType(2);
        ASSERT_GT(c1 + c2, 0);
        auto panel = m->panelGelatines();
        EXPECT_EQ(panel->parent(), m->layerInterface().get());
        expectInGoalBox(panel);
        EXPECT_EQ(counter(m->tfRemainingGelatines1()), std::to_string(c1)) << "shown even at 0";
        EXPECT_EQ(panel->numChildren(), c2 > 0 ? 4 : 2);
        if (c2 > 0) EXPECT_EQ(counter(m->tfRemainingGelatines2()), std::to_string(c2));
        else EXPECT_FALSE(m->tfRemainingGelatines2());
        startPlay(*m);
        step();
        save("play-goal-jelly-" + std::to_string(level) + "-960x640.png");

        // Every cell loses its layers; a two-layer cell counts as one-layer in between.
        const auto& board = m->matrixManager();
        Zyfo_BallList onJelly;
        int twoLayerRow = -1, twoLayerCol = -1;
        for (int r = 0; r < board->maxy(); ++r)
            for (int c = 0; c < board->maxx(); ++c)
                if (jelly->layersAt(r, c) > 0) {
                    auto ball = board->getFreeBall();
                    ball->setGridx(c);
                    ball->setGridy(r);
                    onJelly.push_back(ball);
                    if (jelly->layersAt(r, c) == 2 && twoLayerRow < 0) twoLayerRow = r, twoLayerCol = c;
                }
        for (const auto& ball : onJelly) ball->setIsFree(true);
        if (twoLayerRow >= 0) {
            Zyfo_BallList one;
            for (const auto& b : onJelly)
                if (b->gridy() == twoLayerRow && b->gridx() == twoLayerCol) one.push_back(b);
            jelly->destroyBalls(one);
            step();
            EXPECT_EQ(counter(m->tfRemainingGelatines1()), std::to_string(c1 + 1));
            EXPECT_EQ(counter(m->tfRemainingGelatines2()), std::to_string(c2 - 1));
        }
        jelly->destroyBalls(onJelly);
        jelly->destroyBalls(onJelly);
        EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL);
        step();
        EXPECT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
        EXPECT_EQ(counter(m->tfRemainingGelatines1()), "0");
        m->destroy();
    }
}

// Adventure and Action: targets per colour, some arrays shorter than the colour count.
TEST_F(PlayGoalsTest, ColourTargetsWinAndStopAtZero) {
    struct Case {
        int mode;
        std::function<std::shared_ptr<AbstractMainManager>(int)> make;
        std::function<AbstractLevel::RecordPtr(int)> record;
    };
    LevelsAdventure adventure;
    LevelsAction action;
    const Case cases[] = {
        {1, [this, &adventure](int l) { return makeLevel<Probe<PlayingModeAdventure>>(adventure, l); },
         [&adventure](int l) { return adventure.getDataLevel(l); }},
        {4, [this, &action](int l) { return makeLevel<Probe<PlayingModeAction>>(action, l); },
         [&action](int l) { return action.getDataLevel(l); }},
    };
    for (const auto& c : cases) {
        // The first level of the mode whose targets stop short of the colour count, else
        // the first with targets.
        int level = -1;
        for (int l = 0; l < 40 && level < 0; ++l) {
            auto r = c.record(l);
            if (r->winBallsRemaining && static_cast<int>(r->winBallsRemaining->size()) < r->cantColors) level = l;
        }
        for (int l = 0; l < 40 && level < 0; ++l)
            if (c.record(l)->winBallsRemaining) level = l;
        ASSERT_GE(level, 0);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(level));
        SettingsGamePlay::getInstance()->currentModeGame = c.mode;
        auto m = c.make(level);
        const std::vector<int> targets = *m->levelConfig()->winBallsRemaining;
        const int colours = m->levelConfig()->cantColors;
        auto panel = m->panelRemainingBalls();
        EXPECT_EQ(panel->parent(), m->layerForeground().get());
        expectInGoalBox(panel);
        ASSERT_EQ(static_cast<int>(m->tfRemainingBalls().size()), colours);
        int shown = 0;
        for (int i = 0; i < colours; ++i) {
            const int t = i < static_cast<int>(targets.size()) ? targets[i] : 0;
            if (t > 0) {
                ++shown;
                EXPECT_EQ(counter(m->tfRemainingBalls()[i]), std::to_string(t));
                EXPECT_EQ(m->tfRemainingBalls()[i]->parent(), panel.get());
            }
        }
        EXPECT_EQ(panel->numChildren(), 2 * shown);
        startPlay(*m);

        auto* probe = dynamic_cast<Probe<PlayingModeAdventure>*>(m.get());
        auto lower = [&](const Zyfo_BallList& balls) {
            if (probe) probe->destroyed(balls);
            else dynamic_cast<Probe<PlayingModeAction>*>(m.get())->destroyed(balls);
        };
        // Colours beyond the array's end and colours without a target count nothing.
        std::vector<int> untargeted;
        for (int i = 0; i < colours; ++i)
            if (i >= static_cast<int>(targets.size()) || targets[i] <= 0) untargeted.push_back(i);
        lower(ballsOf(*m, untargeted));
        EXPECT_EQ(m->remainingBalls(), targets);
        // Every target down to 0, and one more of each: they stay at 0.
        for (int i = 0; i < static_cast<int>(targets.size()); ++i)
            lower(ballsOf(*m, std::vector<int>(std::max(0, targets[i]) + 1, i)));
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(m->remainingBalls()[i], std::min(targets[i], 0));
        for (int i = 0; i < colours; ++i) {
            if (i < static_cast<int>(targets.size()) && targets[i] > 0) {
                EXPECT_EQ(counter(m->tfRemainingBalls()[i]), "0");
            }
        }
        EXPECT_EQ(m->stateLoop(), StatesPlaying::NORMAL);
        step();
        EXPECT_EQ(m->stateLoop(), StatesPlaying::FINISH_LEVEL);
        m->destroy();
    }
}

// A real match of a targeted colour lowers its target by the balls it destroyed.
TEST_F(PlayGoalsTest, AMatchLowersItsColoursTarget) {
    LevelsAdventure catalogue;
    SettingsGamePlay::getInstance()->currentModeGame = 1;
    auto m = makeLevel<PlayingModeAdventure>(catalogue, 8);
    const std::vector<int> targets = *m->levelConfig()->winBallsRemaining;
    ASSERT_GE(targets.size(), 2u);
    startPlay(*m);
    clearBoard(*m);
    stageEvents(*m, 2);  // a group of colour 0 and a group of colour 1
    step(15);
    std::vector<int> expected = targets;
    for (int i : {0, 1}) expected[i] = std::max(0, targets[i] - 3);
    EXPECT_EQ(m->remainingBalls(), expected);
    if (targets[0] > 0) {
        EXPECT_EQ(counter(m->tfRemainingBalls()[0]), std::to_string(expected[0]));
    }
}

}  // namespace
