// The playing manager's level set-up and teardown: the play screen of a level, what the
// level record switches on, the hooks' objects and where they stand, and a teardown that
// leaves the loop, the pointer, the bus and the stage as they were.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/ui/Zyfo_GenericCheckBox.h"
#include "game/gamePlay/levels/LevelsAdventure.h"
#include "game/gamePlay/levels/LevelsArcade.h"
#include "game/gamePlay/levels/LevelsClassic.h"
#include "game/gamePlay/modes/PlayingModeAction.h"
#include "game/gamePlay/modes/PlayingModeAdventure.h"
#include "game/gamePlay/modes/PlayingModeArcade.h"
#include "game/gamePlay/modes/PlayingModeClassic.h"
#include "game/gamePlay/modes/PlayingModePuzzle.h"
#include "tests/engine/log_capture.h"
#include "tests/game/gamePlay/play_fixture.h"
#include "tests/platform/drawn_pixels.h"

namespace {

class PlayingSetup : public playtest::PlayFixture {
protected:
    // A mode class built and set up as the host state does: createLevel(level, null).
    template <class Mode>
    std::shared_ptr<Mode> mode(int level) {
        SettingsGamePlay::getInstance()->currentLevel = level;
        auto m = zyfo::make<Mode>(std::static_pointer_cast<IStatePlaying>(host));
        managers.push_back(m);
        m->createLevel(level, nullptr);
        return m;
    }
    static rt::Rectangle onScreen(const std::shared_ptr<rt::DisplayObject>& clip) {
        return clip->getBounds(rt::Runtime::instance().stage().get());
    }
    static void expectBox(const rt::Rectangle& r, const rt::Point& leftUp, const rt::Point& rightDown,
                          const std::string& what) {
        EXPECT_NEAR(r.x, leftUp.x, 1.5) << what;
        EXPECT_NEAR(r.y, leftUp.y, 1.5) << what;
        EXPECT_NEAR(r.x + r.width, rightDown.x, 1.5) << what;
        EXPECT_NEAR(r.y + r.height, rightDown.y, 1.5) << what;
    }
    DataResourcesPlaying* geometry = DataResourcesPlaying::getInstance();
};

// Every mode, set up and torn down 50 times in a row: nothing of a level stays on the
// loop, the pointer dispatcher, the bus or the stage, and the board lets go of its balls.
// One test per mode, so that they run side by side.
struct ModeCase {
    const char* name;
    int modeId, level;
};
inline void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PlayingSetupRounds : public PlayingSetup, public ::testing::WithParamInterface<ModeCase> {
protected:
    std::shared_ptr<AbstractMainManager> make(int modeId, int level) {
        switch (modeId) {
            case 1: return mode<PlayingModeAdventure>(level);
            case 2: return mode<PlayingModePuzzle>(level);
            case 3: return mode<PlayingModeArcade>(level);
            case 4: return mode<PlayingModeAction>(level);
            default: return mode<PlayingModeClassic>(level);
        }
    }
};

TEST_P(PlayingSetupRounds, FiftySetUpsAndTeardownsLeaveTheBaseline) {
    const auto& k = GetParam();
    SettingsGamePlay::getInstance()->currentModeGame = k.modeId;
    for (int round = 0; round < 50; ++round) {
        auto m = make(k.modeId, k.level);
        ASSERT_TRUE(m->levelConfig());
        auto pool = m->matrixManager()->ballsBuffer();
        ASSERT_EQ(pool.size(), 150u);
        startPlay(*m);
        step(2);
        m->destroy();
        ASSERT_EQ(counts(), baseline) << "round " << round;
        for (const auto& ball : pool) ASSERT_TRUE(ball->isFree() && ball->isDestroyed());
        EXPECT_TRUE(m->matrixManager()->ballsInMatrix().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlayingSetupRounds,
                         ::testing::Values(ModeCase{"Classic", 0, 6}, ModeCase{"Adventure", 1, 12},
                                           ModeCase{"Puzzle", 2, 20}, ModeCase{"Arcade", 3, 30},
                                           ModeCase{"Action", 4, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board stands at its origin as soon as the manager is made (the base builds it
// during construction), and a cell's centre falls on the play background's grid.
TEST_F(PlayingSetup, BoardOriginFromTheGeometryAtConstruction) {
    auto m = zyfo::make<AbstractMainManager>(std::static_pointer_cast<IStatePlaying>(host));
    managers.push_back(m);
    const int c = geometry->sizeGrid();
    ASSERT_GT(c, 0);
    EXPECT_EQ(m->matrixManager()->x(), geometry->initGridX() - c);
    EXPECT_EQ(m->matrixManager()->y(), geometry->initGridY() - 3 * c);
    EXPECT_EQ(m->matrixManager()->parent(), m->layerMiddle().get());
    LevelsClassic classic;
    m->createLevel(0, classic.getDataLevel(0));
    const rt::Point centre = m->matrixManager()->localToGlobal({c * 1 + c / 2.0, c * 3 + c / 2.0});
    EXPECT_NEAR(centre.x, geometry->initGridX() + c / 2.0, 1e-9);
    EXPECT_NEAR(centre.y, geometry->initGridY() + c / 2.0, 1e-9);
    // The pair container and the explosions share the origin.
    EXPECT_EQ(m->containerMovingBall()->x(), m->matrixManager()->x());
    EXPECT_EQ(m->containerMovingBall()->y(), m->matrixManager()->y());
    EXPECT_EQ(m->layerExplodeBalls()->x(), m->matrixManager()->x());
    EXPECT_EQ(m->layerExplodeBalls()->y(), m->matrixManager()->y());
}

// What each layer holds, and the objects the hooks make, for a level that asks for every
// bar: the swap strip over the band above the board, the three bars in their boxes, the
// controls, the texts from the run record, the pools, the mask and the dimming sheet.
TEST_F(PlayingSetup, ThePlayScreenOfALevelWithEveryBar) {
    LevelsAdventure adventure;
    auto cfg = adventure.getDataLevel(12);
    cfg->addRowFramesStart = 40000;
    cfg->timeSlowDown = 15000;
    cfg->winFinishSourmeter = 5;
    auto m = makeLevelFrom(cfg, 5, 380);
    const auto& leftUp = *geometry->gizmoGrillaLeftUp();
    const auto& rightDown = *geometry->gizmoGrillaRightDown();

    // Background layer: the play background, then the swap strip; it takes the pointer.
    ASSERT_GE(m->layerBackground()->numChildren(), 2);
    EXPECT_EQ(m->layerBackground()->getChildAt(0).get(), geometry->movieClip().get());
    const auto strip = m->buttonSwap()->source();
    EXPECT_EQ(strip->parent(), m->layerBackground().get());
    EXPECT_TRUE(m->layerBackground()->mouseChildren());
    expectBox(onScreen(strip), leftUp, {rightDown.x, static_cast<double>(geometry->initGridY())}, "swap strip");
    EXPECT_EQ(m->buttonSwap()->id(), "buttonSwap");

    // Foreground: the bars, the pair, the previews, the dimming sheet.
    for (const auto& source : {m->addRowBar()->source(), m->slowModeBar()->source(), m->sourmeterBar()->source()})
        EXPECT_EQ(source->parent(), m->layerForeground().get());
    EXPECT_EQ(m->containerMovingBall()->parent(), m->layerForeground().get());
    EXPECT_EQ(m->containerMovingBall()->numChildren(), 2);
    EXPECT_EQ(m->spAlphaBg()->parent(), m->layerForeground().get());
    EXPECT_FALSE(m->spAlphaBg()->visible());
    EXPECT_EQ(m->spAlphaBg()->alpha(), 1.0);
    const auto sheet = onScreen(m->spAlphaBg());
    EXPECT_EQ(sheet.width, GetAssets::getInstance()->stageWidth());
    EXPECT_EQ(sheet.height, GetAssets::getInstance()->stageHeight());

    expectBox(onScreen(m->addRowBar()->source()), *geometry->gizmoAddRowLeftUp(), *geometry->gizmoAddRowRightDown(),
              "add-row bar");
    expectBox(onScreen(m->sourmeterBar()->source()), *geometry->gizmoSourmeterLeftUp(),
              *geometry->gizmoSourmeterRightDown(), "sourmeter bar");
    expectBox(onScreen(m->slowModeBar()->source()), *geometry->gizmoTimeBarLeftUp(),
              *geometry->gizmoTimeBarRightDown(), "slow-mode bar");
    EXPECT_TRUE(m->addRowBar()->invert());
    EXPECT_TRUE(m->addRowBar()->active()) << "started at once";
    EXPECT_FALSE(m->slowModeBar()->invert());
    EXPECT_FALSE(m->slowModeBar()->active()) << "a time ball starts it";
    EXPECT_EQ(m->sourmeterBar()->finishValue(), 5);

    // Interface: the texts and the controls.
    EXPECT_EQ(m->tfScore()->text(), "Score: 380");
    EXPECT_EQ(m->score(), 380);
    const auto level = std::dynamic_pointer_cast<rt::TextField>(m->tfLevel()->getChildByName("tfText"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text(), "Level: 6");
    for (const auto& button : {m->buttonPause(), m->buttonMute()}) {
        EXPECT_EQ(button->source()->parent(), m->layerInterface().get());
        const auto box = onScreen(button->source());
        EXPECT_NEAR(box.width, geometry->ratioButtonMuteAndPause(), 1.0);
        EXPECT_NEAR(box.height, geometry->ratioButtonMuteAndPause(), 1.0);
    }
    EXPECT_EQ(m->buttonPause()->id(), "buttonPause");
    EXPECT_EQ(m->buttonMute()->id(), "buttonSound");
    EXPECT_EQ(std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(m->buttonMute())->value(), "sound");

    // Pools of 150 balls of the game's kind, 100 explosions and 10 floating scores.
    EXPECT_EQ(m->matrixManager()->ballsBuffer().size(), 150u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Ball>(m->matrixManager()->ballsBuffer().front()));
    EXPECT_EQ(m->managerExplodeBalls()->explodeBalls().size(), 100u);
    EXPECT_EQ(m->managerShowScore()->labels().size(), 10u);

    // The mask: the grid frame and two ball sizes above it.
    ASSERT_TRUE(m->spriteMask());
    EXPECT_EQ(m->matrixManager()->mask, m->spriteMask());
    const double band = 2.0 * geometry->sizeBall();
    expectBox(m->spriteMask()->getBounds(m->spriteMask().get()), {leftUp.x, leftUp.y - band}, rightDown, "mask");
}

// A level without fruit, jelly, sourmeter or per-colour goal (and without add-row or slow
// mode) builds none of their bars, managers or panels.
TEST_F(PlayingSetup, ALevelWithoutGoalsOrTimersBuildsNoneOfTheirParts) {
    LevelsClassic classic;
    auto cfg = classic.getDataLevel(0);
    cfg->winFinishSourmeter = 0;
    cfg->addRowFramesStart = 0;
    cfg->timeSlowDown = 0;
    auto m = makeLevelFrom(cfg, 0);
    EXPECT_FALSE(m->addRowBar());
    EXPECT_FALSE(m->slowModeBar());
    EXPECT_FALSE(m->sourmeterBar());
    EXPECT_FALSE(m->managerGelatinas());
    EXPECT_FALSE(m->managerFruits());
    EXPECT_FALSE(m->panelFruits());
    EXPECT_FALSE(m->panelGelatines());
    EXPECT_FALSE(m->panelRemainingBalls());
    startPlay(*m);
    step(3);
    m->destroy();
    EXPECT_EQ(counts(), baseline);
}

// The jelly layer sits on the background at the board's origin; jelly of rows 0 to 2
// never shows, while the same jelly lower down does.
TEST_F(PlayingSetup, JellyOfTheTopRowsNeverShows) {
    LevelsArcade arcade;
    auto cfg = arcade.getDataLevel(0);
    (*cfg->matrixInt)[2][5] = 9;  // an empty cell with one layer, in the strip
    (*cfg->matrixInt)[3][5] = 9;
    auto m = makeLevelFrom(cfg, 0);
    const auto& jelly = m->managerGelatinas();
    ASSERT_TRUE(jelly);
    EXPECT_EQ(jelly->layersAt(2, 5), 1);
    startPlay(*m);
    step(2);
    ASSERT_TRUE(jelly->spriteAt(2, 5) && jelly->spriteAt(3, 5));
    EXPECT_FALSE(jelly->spriteAt(2, 5)->visible());
    EXPECT_TRUE(jelly->spriteAt(3, 5)->visible());
    const rt::Point origin = jelly->container()->localToGlobal({0, 0});
    EXPECT_EQ(origin.x, m->matrixManager()->x());
    EXPECT_EQ(origin.y, m->matrixManager()->y());
    EXPECT_TRUE(jelly->container()->parent() == m->layerBackground().get() ||
                jelly->container()->parent()->parent() == m->layerBackground().get());
}

// The level starts paused behind the objective window: in the first frames nothing of
// the board or the pair moves, and a tap is lost.
TEST_F(PlayingSetup, TheLevelStartsPausedBehindTheObjectiveWindow) {
    SettingsGamePlay::getInstance()->currentModeGame = 0;
    auto m = mode<PlayingModeClassic>(3);
    ASSERT_TRUE(m->windowObjectives());
    EXPECT_TRUE(m->windowObjectives()->isVisible());
    EXPECT_TRUE(m->pause());
    const auto before = boardRows(*m);
    const double x = m->movingBalls()[0]->x();
    tap(480, 500);
    step(12);
    EXPECT_TRUE(m->pause());
    EXPECT_EQ(boardRows(*m), before);
    EXPECT_EQ(m->movingBalls()[0]->x(), x);
    EXPECT_FALSE(m->flagMouseDown());
    EXPECT_EQ(m->contShowHelp(), 0);
}

// A level record that is missing is logged; nothing is built.
TEST_F(PlayingSetup, AMissingRecordIsLoggedAndBuildsNothing) {
    LogCapture log;
    auto m = makeLevelFrom(nullptr, 0);
    EXPECT_TRUE(log.logged("AbstractMainManager::createLevel;The level config is null;Error"));
    EXPECT_FALSE(m->levelConfig());
    EXPECT_FALSE(m->buttonSwap());
    EXPECT_TRUE(m->nextBalls().empty());
    m->destroy();
    EXPECT_EQ(counts(), baseline);
}

// The play screen as a player sees it once the objective window is closed: the board's
// balls in their cells, the pair in the band above the board and the goal panel in its
// box, each seen on the picture by hiding it and looking at what changes.
class PlayingPicture : public PlayingSetup {
protected:
    using Drawn = testutil::DrawnPixels;
    Drawn drawnBy(rt::DisplayObject& obj, const std::vector<rt::Point>& points = {}) const {
        return testutil::drawnBy(*backend, obj, points);
    }
    static void expectWithin(const rt::Rectangle& inner, const rt::Rectangle& outer, const std::string& what) {
        EXPECT_TRUE(testutil::within(inner, outer))
            << what << ": drawn over " << inner.x << "," << inner.y << " " << inner.width << "x" << inner.height
            << ", outside " << outer.x << "," << outer.y << " " << outer.width << "x" << outer.height;
    }
    static rt::Rectangle between(const rt::Point& leftUp, const rt::Point& rightDown) {
        return {leftUp.x, leftUp.y, rightDown.x - leftUp.x, rightDown.y - leftUp.y};
    }

    // The checks of one level's picture, after a few played frames.
    void expectThePlayScreen(AbstractMainManager& m, const std::string& name) {
        save(name + ".png");
        const auto screen = backend->snapshot();
        // Not an empty screen: the play background fills it with many colours.
        std::set<uint32_t> colours;
        for (int y = 0; y < screen->height(); y += 4)
            for (int x = 0; x < screen->width(); x += 4) colours.insert(screen->getPixel32(x, y));
        EXPECT_GT(colours.size(), 100u) << name;

        // The board: every ball of the visible rows shows at its cell's centre, an empty
        // cell shows nothing of the board, and nothing of it is drawn outside the grid.
        const auto& board = m.matrixManager();
        const int cell = geometry->sizeGrid();
        const rt::Rectangle grid = between(*geometry->gizmoGrillaLeftUp(), *geometry->gizmoGrillaRightDown());
        std::vector<rt::Point> centres;
        std::vector<char> letters;
        for (int r = 3; r < board->maxy() - 1; ++r)
            for (int c = 1; c < board->maxx() - 1; ++c) {
                centres.push_back(board->localToGlobal({c * cell + cell / 2.0, r * cell + cell / 2.0}));
                letters.push_back(cellLetter(board->getMatrix().get(), r, c));
            }
        const Drawn balls = drawnBy(*board, centres);
        ASSERT_GT(balls.changed, 0) << name;
        expectWithin(balls.box, grid, name + ": the board");
        int shown = 0;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_EQ(balls.at[i], letters[i] != '.') << name << ": the cell at " << centres[i].x << ","
                                                        << centres[i].y << " holds '" << letters[i] << "'";
            shown += letters[i] != '.';
        }
        EXPECT_GT(shown, 10) << name;

        // The pair: both balls drawn at their places, in the strip above the first row.
        std::vector<rt::Point> pair;
        for (const auto& ball : m.movingBalls()) {
            const auto b = ball->getBounds(rt::Runtime::instance().stage().get());
            pair.push_back({b.x + b.width / 2, b.y + b.height / 2});
            // The ball size, with the picture's margin of 3 pixels on each side.
            EXPECT_NEAR(b.width, geometry->sizeBall() + 6, 1) << name << ": a ball of the pair";
        }
        ASSERT_EQ(pair.size(), 2u) << name;
        const Drawn moving = drawnBy(*m.containerMovingBall(), pair);
        EXPECT_EQ(moving.at, (std::vector<bool>{true, true})) << name;
        expectWithin(moving.box, {grid.x, grid.y, grid.width, geometry->initGridY() - grid.y}, name + ": the pair");

        // The goal panel: drawn, and only inside the goal box of the layout.
        const std::shared_ptr<rt::Sprite> panels[] = {m.panelFruits(), m.panelGelatines(), m.panelRemainingBalls()};
        const rt::Rectangle goalBox =
            between(*geometry->gizmoFruitContainerLeftUp(), *geometry->gizmoFruitContainerRightDown());
        int goals = 0;
        for (const auto& panel : panels) {
            if (!panel) continue;
            ++goals;
            const Drawn goal = drawnBy(*panel);
            EXPECT_GT(goal.changed, 200) << name;
            expectWithin(goal.box, goalBox, name + ": the goal panel");
        }
        EXPECT_EQ(goals, 1) << name;
    }
};

TEST_F(PlayingPicture, ASetUpLevelShowsItsBoardPairAndGoalWhereTheLayoutPutsThem) {
    LevelsAdventure adventure;
    auto m = makeLevel(adventure, 12, 1250);
    startPlay(*m);
    step(3);
    expectThePlayScreen(*m, "playing-setup-adventure-12");
    m->destroy();
    LevelsArcade arcade;
    auto a = makeLevel(arcade, 20, 3400);
    startPlay(*a);
    step(3);
    expectThePlayScreen(*a, "playing-setup-arcade-20");
}

}  // namespace
