// The base game manager: the order of its hooks, add-row and slow mode on a fake clock,
// pause, the mute control, and the teardown back to the loop's baseline.
#include <gtest/gtest.h>

#include "engine/extensions/Zyfo_Ganalytics.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataBrick.h"
#include "engine/matchLibrary/matrixData/Zyfo_MatrixDataToFillWithBall.h"
#include "engine/media/Zyfo_SoundManager.h"
#include "tests/engine/extensions/StubAnalytics.h"
#include "tests/engine/gameplay/manager_support.h"
#include "tests/engine/log_capture.h"

using namespace managertest;
using Loop = Zyfo_AbstractGameLoop;

namespace {
// Eight rows by seven columns with the border counted. Row 5 holds two balls and row 6 five, which
// gives the 7 balls in play that the tests count on; the four empty rows above leave room for
// pushed rows, each of which adds 5 balls, one for each inner column.
const char* kBoard = R"(
    #######
    #.....#
    #.....#
    #.....#
    #.....#
    #.2.2.#
    #22222#
    #######
)";

class GameManager : public ManagerFixture {
protected:
    // gtest builds a new fixture object for each test, so each one starts again from seed 108,
    // whatever ran before it.
    SeededRandom random{108};
};

// Records the analytics events that reach it.
class EventLog : public StubAnalytics {
public:
    // One "category/action/label" string for an event, in order of arrival, with "-" where the
    // label is absent. The numeric value and the extra data are dropped.
    std::vector<std::string> events;
    void trackEvent(const std::string& c, const std::string& a, const OptText& l, double, const std::any&) override {
        events.push_back(c + "/" + a + "/" + l.value_or("-"));
    }
};
}  // namespace

TEST_F(GameManager, ConstructionSubscribesFirstAndStacksSixContainersOnTheMiddleLayer) {
    auto m = make();
    // The constructor asks for the position and nothing else; the remaining hooks wait for
    // createLevel. Tests that compare the journal after createLevel therefore clear it first.
    EXPECT_EQ(m->journal, (std::vector<std::string>{"getX", "getY"}));
    EXPECT_FALSE(m->pause());
    auto layers = m->layers();
    auto middle = Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::MIDDLE);
    // An assertion that ends the test, since the loop below reads children 0 to 5.
    ASSERT_EQ(middle->numChildren(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(middle->getChildAt(i), layers[static_cast<size_t>(i)]) << i;
    // The first five containers let the pointer through. The interface container stays enabled
    // because the pause and mute controls are added to it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(layers[static_cast<size_t>(i)]->mouseEnabled()) << i;
    EXPECT_TRUE(m->layerInterface()->mouseEnabled());
    // The board stands in the middle container at the hooks' place, without a grid yet.
    EXPECT_EQ(m->matrixManager()->parent(), layers[1].get());
    EXPECT_EQ(m->matrixManager()->x(), 30);
    EXPECT_EQ(m->matrixManager()->y(), 40);
    EXPECT_TRUE(m->matrixManager()->getMatrix()->empty());
    m->update();  // runs without a level
    m->destroy();
}

TEST_F(GameManager, CreateLevelRunsItsHooksInOrder) {
    // One run of createLevel: the three config values that decide on the bars, and the full hook
    // journal expected from them. A bar hook runs for a value above 0, so -1 and 0 both mean no
    // bar.
    struct Case {
        const char* name;
        int addRow, slow, meter;
        std::vector<std::string> hooks;
    } const cases[] = {
        {"every bar", 1000, 2000, 5,
         {"getNewTempBall", "getCantBufferBalls", "createProgressBarsAddRow", "createProgressBarsTempo",
          "createProgressBarsSourmeter", "createInterfaz", "createManagerScore", "createManagerExplodeBalls", "getX",
          "getY", "createButtonPause", "createButtonMute"}},
        {"no bars (-1 and 0)", -1, 0, 0,
         {"getNewTempBall", "getCantBufferBalls", "createInterfaz", "createManagerScore",
          "createManagerExplodeBalls", "getX", "getY", "createButtonPause", "createButtonMute"}},
    };
    for (const auto& c : cases) {
        auto m = make();
        auto cfg = levelOf(kBoard);
        // Two different values, so that a mix-up of the straight and the diagonal match length
        // would show below.
        cfg->cantMatch = 4;
        cfg->cantMatchDiagonal = 5;
        cfg->addRowFramesStart = c.addRow;
        cfg->timeSlowDown = c.slow;
        cfg->winFinishSourmeter = c.meter;
        // Drops the getX and getY of the constructor. The pair expected in the lists is a second
        // one, asked for after createManagerExplodeBalls to place the explosion container.
        m->journal.clear();
        m->createLevel(3, cfg);
        EXPECT_EQ(m->journal, c.hooks) << c.name;
        EXPECT_EQ(m->levelConfig(), cfg);
        EXPECT_EQ(m->matrixManager()->cantMatch(), 4);
        EXPECT_EQ(m->matrixManager()->cantMatchDiagonal(), 5);
        EXPECT_EQ(m->matrixManager()->maxy(), 8);
        EXPECT_EQ(m->matrixManager()->maxx(), 7);
        // The template is made over the new grid, before the pool; the fill comes before
        // the bars.
        EXPECT_TRUE(m->gridAtTemplate);
        // At the template hook the pool is still empty; the 60 balls counted next are made from
        // that template afterwards.
        EXPECT_EQ(m->poolAtTemplate, 0u);
        EXPECT_EQ(m->matrixManager()->ballsBuffer().size(), 60u);
        EXPECT_EQ(m->matrixManager()->ballsInMatrix().size(), 7u);
        // The count is taken when a bar hook runs. The second case calls none, so there is nothing
        // to compare.
        if (c.addRow > 0) {
            EXPECT_EQ(m->ballsInPlayAtBars, 7u);
        }
        // The full speeds of the level, 10 and 12. The slow mode test expects half of them, 5 and
        // 6.
        EXPECT_EQ(m->currentVelx(), 10);
        EXPECT_EQ(m->currentVely(), 12);
        // Bar clips on the foreground, the score text and the two controls on the
        // interface; the explosions line up with the board.
        const int bars = (c.addRow > 0) + (c.slow > 0) + (c.meter > 0);
        // The first case adds up to 1 + 1 + 1 = 3 clips, the second to 0.
        EXPECT_EQ(m->layerForeground()->numChildren(), bars) << c.name;
        EXPECT_EQ(m->layerInterface()->numChildren(), 3);
        // Child order is drawing order: the score text takes index 0, then come pause and mute, in
        // the order their hooks ran.
        EXPECT_EQ(m->layerInterface()->getChildAt(1), m->buttonPause()->source());
        EXPECT_EQ(m->layerInterface()->getChildAt(2), m->buttonMute()->source());
        EXPECT_EQ(m->layers()[3]->x(), 30);
        EXPECT_EQ(m->layers()[3]->y(), 40);
        m->destroy();
    }
}

TEST_F(GameManager, BricksOfTheObjectLayoutGetArtInReadingOrder) {
    auto m = make();
    auto cfg = levelOf(kBoard);
    // A grid of null cells with the size of kBoard, indexed [row][column]. Cells left null stay
    // empty on the board.
    auto design = std::make_shared<Zyfo_MatrixGrid>(8, std::vector<Zyfo_MatrixCell>(7));
    // The fill object marks a cell that gets a ball. The single brick object stands in two cells,
    // so art has to be made per cell and not per object.
    auto fill = zyfo::make<Zyfo_MatrixDataToFillWithBall>();
    auto brick = zyfo::make<Zyfo_MatrixDataBrick>();
    (*design)[6][1] = fill;
    (*design)[5][4] = brick;
    (*design)[6][2] = brick;
    cfg->matrix = design;
    m->journal.clear();
    m->createLevel(0, cfg);
    ASSERT_GE(m->journal.size(), 4u);
    // Entries 0 and 1 are the template and pool hooks. The arguments are column, then row: cell
    // [5][4] arrives as (4,5) and comes first because row 5 is read before row 6. This config asks
    // for no bars, so createInterfaz follows directly.
    EXPECT_EQ(m->journal[2], "getAssetBrick(4,5)");
    EXPECT_EQ(m->journal[3], "getAssetBrick(2,6)");
    EXPECT_EQ(m->journal[4], "createInterfaz");
    EXPECT_EQ(m->layerForeground()->numChildren(), 2);
    // One fill object gives one ball; the codes of kBoard would have given 7.
    EXPECT_EQ(m->matrixManager()->ballsInMatrix().size(), 1u) << "the object layout wins over the codes";
    m->destroy();
}

TEST_F(GameManager, WithoutLayoutsTheBoardFillsFromTheBottomAndBaseHooksBuildNothing) {
    // The base class itself, not the probe. Its hooks return nothing, so the calls below must cope
    // with missing bars, controls and score text even though the config asks for bars.
    auto m = zyfo::make<Zyfo_MatchGamesMainManager>();
    auto cfg = levelOf(kBoard);
    cfg->matrixInt.reset();
    cfg->matrixCantFill = 2;
    cfg->addRowFramesStart = 500;
    cfg->timeSlowDown = 500;
    cfg->winFinishSourmeter = 3;
    // Capture starts before createLevel because the message about the missing template is logged
    // during the fill.
    LogCapture log;
    m->createLevel(0, cfg);
    // The base has no template and no pool, so the fill finds no ball.
    EXPECT_TRUE(m->matrixManager()->ballsInMatrix().empty());
    EXPECT_TRUE(log.logged("Zyfo_MatrixManager::createBufferBalls;The template ball is null;Framework Error"));
    m->setPause(true);
    m->setPause(false);
    m->setScore(5);
    EXPECT_EQ(m->score(), 5);
    m->update();
    m->destroy();
    EXPECT_EQ(onMiddle(), 0);
}

TEST_F(GameManager, AnAddRowWaitsForASettledBoardAndRestartsFromThePush) {
    auto m = make();
    auto cfg = levelOf(kBoard);
    cfg->addRowFramesStart = 500;
    now = 0;
    m->createLevel(0, cfg);
    auto board = m->matrixManager();
    const size_t before = board->ballsInMatrix().size();
    // One ball that is not at rest is enough to hold back the push. It stays held until the step
    // at 1000.
    auto held = board->ballsInMatrix().front();
    held->setDirection(Zyfo_BallDirections::FREEZE);  // the board counts as moving

    // At 500 the bar has run for exactly its length and still counts as running; the next step
    // ends it.
    for (int t = 100; t <= 500; t += 100) stepAt(t);
    EXPECT_FALSE(m->tryAddRowToMatrix());
    // The bar ends in the step at 600, after the manager's update of that step.
    stepAt(600);
    EXPECT_TRUE(m->tryAddRowToMatrix());
    // While a push is pending the bar is stopped and hidden, so no second interval runs during the
    // wait.
    EXPECT_FALSE(m->addRowBar()->active());
    EXPECT_FALSE(m->addRowBar()->source()->visible());
    for (int t = 700; t <= 900; t += 100) stepAt(t);
    EXPECT_TRUE(m->tryAddRowToMatrix()) << "waits while a board ball moves";
    EXPECT_EQ(board->ballsInMatrix().size(), before);

    // With the last ball at rest, the next update pushes the row, clears the request and starts
    // the bar again.
    held->setDirection(Zyfo_BallDirections::NONE);
    stepAt(1000);
    EXPECT_FALSE(m->tryAddRowToMatrix());
    EXPECT_EQ(board->ballsInMatrix().size(), before + 5);
    EXPECT_TRUE(m->addRowBar()->active());

    // The next interval counts from the push at 1000, not from the bar's end at 600.
    for (int t = 1100; t <= 1500; t += 100) stepAt(t);
    EXPECT_FALSE(m->tryAddRowToMatrix());
    // The bar ends here after this step's manager update, so the request is set now and the row
    // follows in the step at 1700.
    stepAt(1600);
    EXPECT_TRUE(m->tryAddRowToMatrix());
    stepAt(1700);
    EXPECT_EQ(board->ballsInMatrix().size(), before + 10);
    m->destroy();
}

TEST_F(GameManager, ASlowModeCallWhileRunningStartsAgainAtFullLength) {
    auto m = make();
    auto cfg = levelOf(kBoard);
    cfg->timeSlowDown = 1000;
    m->createLevel(0, cfg);
    EXPECT_FALSE(m->slowModeBar()->active()) << "made, not started";

    // Puts the clock at 0 before the first call, so the restart at 600 can be told apart from it.
    stepAt(0);
    m->initSlowMode();
    EXPECT_EQ(m->currentVelx(), 5);
    EXPECT_EQ(m->currentVely(), 6);
    EXPECT_EQ(m->speedChanges, 1);
    stepAt(600);
    // The second call counts as another speed change but takes its speeds from the full ones: velx
    // stays 5 and is not halved again to 2.5.
    m->initSlowMode();
    EXPECT_EQ(m->speedChanges, 2);
    // Started at 600 with a length of 1000, the bar still runs at 1600 and ends in the step at
    // 1700.
    for (int t = 700; t <= 1600; t += 100) stepAt(t);
    EXPECT_EQ(m->currentVelx(), 5) << "the first call alone would have ended by now";
    stepAt(1700);
    EXPECT_EQ(m->currentVelx(), 10);
    EXPECT_EQ(m->currentVely(), 12);
    EXPECT_EQ(m->speedChanges, 3) << "speeds restored once";
    // A late step proves that the ended bar does not restore the speeds a second time.
    stepAt(3000);
    EXPECT_EQ(m->speedChanges, 3);
    m->destroy();
}

TEST_F(GameManager, SlowModeWithoutItsBarLogsAWarningAndDoesNothing) {
    ManagerSetup setup;
    // The config asks for slow mode, but the hooks hand back no bar, so the manager has a duration
    // and nothing to run it on.
    setup.makeBars = false;
    auto m = make(setup);
    auto cfg = levelOf(kBoard);
    cfg->timeSlowDown = 1000;
    m->createLevel(0, cfg);
    // Capturing from here leaves out what createLevel may log, so the list can be compared whole.
    LogCapture log;
    m->initSlowMode();
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Zyfo_MatchGamesMainManager::initSlowMode;There is no slow mode bar;Warning"}));
    EXPECT_EQ(m->currentVelx(), 10);
    EXPECT_EQ(m->speedChanges, 0);
    m->destroy();
}

TEST_F(GameManager, PauseIgnoresAnUnchangedValueAndPausesTheRunningBars) {
    auto m = make();
    auto cfg = levelOf(kBoard);
    cfg->addRowFramesStart = 500;
    cfg->timeSlowDown = 800;
    m->createLevel(0, cfg);
    m->setPause(true);
    m->setPause(true);
    // The second setPause(true) returns without calling the stop hook again. The same holds for
    // the play hook below.
    EXPECT_EQ(m->stops, 1);
    EXPECT_TRUE(m->addRowBar()->pause());
    EXPECT_FALSE(m->slowModeBar()->pause()) << "a bar that does not run is not paused";
    // The paused bar does not run out; its time is taken out.
    for (int t = 100; t <= 2000; t += 100) stepAt(t);
    EXPECT_FALSE(m->tryAddRowToMatrix());
    m->setPause(false);
    m->setPause(false);
    EXPECT_EQ(m->plays, 1);
    EXPECT_FALSE(m->addRowBar()->pause());
    // switchPause goes through the same hooks, which brings both counters to 2.
    m->switchPause();
    EXPECT_TRUE(m->pause());
    m->switchPause();
    EXPECT_FALSE(m->pause());
    EXPECT_EQ(m->stops, 2);
    EXPECT_EQ(m->plays, 2);
    m->destroy();
}

TEST_F(GameManager, PauseAppAndThePauseButtonPauseAndCallTheHook) {
    auto m = make();
    m->createLevel(0, levelOf(kBoard));
    // The message comes over the bus, and the manager both pauses and calls its press hook.
    Zyfo_Messenger::getInstance()->sendMessage("pauseApp");
    EXPECT_TRUE(m->pause());
    EXPECT_EQ(m->pausePresses, 1);
    Zyfo_Messenger::getInstance()->sendMessage("pauseApp");
    EXPECT_EQ(m->pausePresses, 2) << "the hook runs again while paused";
    EXPECT_EQ(m->stops, 1);

    // Resumes directly, so that the button starts from a running level.
    m->setPause(false);
    // The button acts on the release: "mouseDown" changes nothing, and the "mouseUp" after it
    // makes the third press.
    m->callbackPauseButton("mouseDown", m->buttonPause());
    EXPECT_FALSE(m->pause());
    m->callbackPauseButton("mouseUp", m->buttonPause());
    EXPECT_TRUE(m->pause());
    EXPECT_EQ(m->pausePresses, 3);

    // A press on the stage while paused still requests a drop.
    m->mouseDownStage({5, 5});
    EXPECT_TRUE(m->flagMouseDown());
    m->destroy();
}

TEST_F(GameManager, PauseAppWhileTheLoopIsPausedStillPausesTheLevel) {
    auto m = make();
    m->createLevel(0, levelOf(kBoard));
    // The bus delivers at once and not through a loop step, so a stopped loop does not hold the
    // message back. The text sent along makes no difference.
    loop->pause();
    Zyfo_Messenger::getInstance()->sendMessage("pauseApp", std::string("focus lost"));
    EXPECT_TRUE(m->pause());
    loop->play();
    m->destroy();
}

TEST_F(GameManager, TheMuteControlSwitchesSoundAndReportsIt) {
    auto events = std::make_shared<EventLog>();
    // Makes the recorder the target of the analytics, which is how the events compared further
    // down reach it.
    Zyfo_Ganalytics::getInstance()->startSession(events, "UA-test", {});
    auto* sound = Zyfo_SoundManager::getInstance();
    sound->unMute();
    // Effects start switched off, so finding them on below proves that createLevel did it.
    sound->effectsEnable(false);
    auto m = make();
    m->createLevel(0, levelOf(kBoard));
    auto box = std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(m->buttonMute());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->checked());
    EXPECT_TRUE(sound->effectsEnable()) << "an unmuted player gets effects on at every level start";

    // The callback is called by hand, without a real click, so the test sets the box itself first.
    // The callback reads that state: checked mutes, unchecked unmutes.
    box->setChecked(true);
    m->callbackMuteButton("mouseUp", box);
    EXPECT_TRUE(sound->isMute());
    EXPECT_FALSE(sound->effectsEnable());
    box->setChecked(false);
    m->callbackMuteButton("mouseOver", box);
    EXPECT_TRUE(sound->isMute()) << "only a release switches";
    m->callbackMuteButton("mouseUp", box);
    EXPECT_FALSE(sound->isMute());
    EXPECT_TRUE(sound->effectsEnable());
    // Two releases, two events; the "mouseOver" between them leaves none.
    EXPECT_EQ(events->events, (std::vector<std::string>{"uiEvents/click/Button Sound Disable",
                                                        "uiEvents/click/Button Sound Enable"}));
    m->destroy();

    // A muted player starts the next level with the box checked and effects off.
    sound->mute();
    // The opposite of the state expected afterwards, so that again createLevel has to change it.
    sound->effectsEnable(true);
    auto next = make();
    next->createLevel(1, levelOf(kBoard));
    EXPECT_TRUE(std::dynamic_pointer_cast<Zyfo_GenericCheckBox>(next->buttonMute())->checked());
    EXPECT_FALSE(sound->effectsEnable());
    next->destroy();
}

TEST_F(GameManager, TheScoreTextFollowsTheScore) {
    auto m = make();
    m->setScore(7);  // no text yet
    EXPECT_EQ(m->score(), 7);
    m->createLevel(0, levelOf(kBoard));
    // The text starts empty even though the score is already 7; the next setScore fills it.
    EXPECT_EQ(m->tfScore()->text(), "");
    m->setScore(1234);
    EXPECT_EQ(m->tfScore()->text(), "Score: 1234");
    m->destroy();
}

TEST_F(GameManager, DestroyLeavesNoSubscriptionAndNoBallOnTheLoop) {
    // Taken before the manager exists, so its own subscription counts as well.
    const int baseline = Loop::elementCount();
    auto m = make();
    auto cfg = levelOf(R"(
        #######
        #.....#
        #.....#
        #.....#
        #.....#
        #.6.7.#
        #22222#
        #######
    )");
    cfg->addRowFramesStart = 500;
    cfg->timeSlowDown = 500;
    cfg->winFinishSourmeter = 4;
    m->createLevel(0, cfg);
    auto board = m->matrixManager();
    m->setJelly(zyfo::make<Zyfo_ManagerGelatinas>(board, *cfg->matrixInt, m->layerBackground(), 50, 50));
    m->setFruits(std::make_shared<Zyfo_ManagerFallingFruits>(board, 2, 6, 2));
    m->initSlowMode();
    m->managerShowScore()->add(10, 10, "30");
    m->managerExplodeBalls()->addBall({board->ballsInMatrix().front()});
    // destroy clears the manager's pointer, so this one keeps the jelly alive to be looked at
    // afterwards.
    auto jelly = m->jelly();
    // A copy of the list, whose shared pointers let the balls be checked after the teardown.
    auto pool = board->ballsBuffer();
    // Shows that a large number of elements was subscribed, which gives the return to the baseline
    // its meaning.
    EXPECT_GT(Loop::elementCount(), baseline + 50);

    m->destroy();
    // A second destroy must change nothing, or the count would fall below the baseline.
    m->destroy();
    EXPECT_EQ(Loop::elementCount(), baseline);
    EXPECT_EQ(onMiddle(), 0);
    EXPECT_EQ(m->jelly(), nullptr);
    EXPECT_EQ(m->fruits(), nullptr);
    EXPECT_EQ(jelly->spriteAt(5, 2), nullptr);
    for (const auto& ball : pool) EXPECT_TRUE(ball->isFree());
    // Neither the pointer dispatcher nor the bus reaches it any more.
    EXPECT_FALSE(Zyfo_InputMouse::getInstance()->unsuscribeStage(m));
    Zyfo_Messenger::getInstance()->sendMessage("pauseApp");
    EXPECT_EQ(m->pausePresses, 0);
    EXPECT_FALSE(m->pause());
    // Later calls find nothing to do.
    m->update();
    // After destroy even createLevel builds nothing, so the loop gains no element.
    m->createLevel(0, cfg);
    EXPECT_EQ(Loop::elementCount(), baseline);
}

namespace {
// Shows a score and an explosion from its own update, as the game does at a clear.
class ClearingManager : public ProbeManager {
public:
    using ProbeManager::ProbeManager;
    // A one-shot request, cleared before use so that one step makes one clear.
    bool clearNow = false;
    void update() override {
        if (clearNow) {
            clearNow = false;
            // Both pools get their entries before the base update, in the middle of the manager's
            // turn on the loop.
            managerShowScore()->add(0, 0, "10");
            managerExplodeBalls()->addBall({matrixManager()->ballsInMatrix().front()});
        }
        ProbeManager::update();
    }
};
}  // namespace

TEST_F(GameManager, PoolsRunAfterTheManagerInTheSameStep) {
    auto m = zyfo::make<ClearingManager>(ManagerSetup{});
    m->createLevel(0, levelOf(kBoard));
    m->clearNow = true;
    stepAt(100);
    // The label took its first step and the (at once finished) explosion was freed in the
    // step of the clear.
    EXPECT_EQ(m->managerShowScore()->labels()[0]->contAnimation(), 1);
    EXPECT_TRUE(m->managerExplodeBalls()->explodeBalls()[0]->isFree());
    EXPECT_EQ(m->layers()[3]->numChildren(), 0);
    m->destroy();
}
