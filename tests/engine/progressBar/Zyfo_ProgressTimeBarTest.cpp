/*
 * Drives a bar that fills with time, using a clock the tests set by hand. start shows the clip and
 * notes the time; each update turns the elapsed time, less any pauses, into a frame and finally
 * hides the clip and calls the end callback. Time passes for the bar only through update, so a
 * test sets the clock first and then steps.
 */
#include "engine/progressBar/Zyfo_ProgressTimeBar.h"

#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/log_capture.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace {

// A 100-frame bar on a clock the test sets by hand.
class TimeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::instance().resetForTests();
        // The clock reads a member of this fixture, so TearDown has to remove it before the
        // fixture is gone.
        rt::Runtime::instance().setClock([this] { return now; });
        auto def = std::make_shared<rt::ClipDefinition>();
        def->totalFrames = 100;
        clip = std::make_shared<rt::MovieClip>(def);
        bar = zyfo::make<Zyfo_ProgressTimeBar>(clip, 7, [this] { ++ends; });
    }
    void TearDown() override { rt::Runtime::instance().setClock(nullptr); }

    // Sets the clock and runs one logic step of the bar.
    void stepAt(int ms) {
        now = ms;
        bar->update();
    }

    int now = 0;
    int ends = 0;
    std::shared_ptr<rt::MovieClip> clip;
    std::shared_ptr<Zyfo_ProgressTimeBar> bar;
};

}  // namespace

TEST_F(TimeBarTest, builtHiddenAtItsFirstFrameAndSubscribed) {
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(bar->active());
    EXPECT_FALSE(bar->pause());
    EXPECT_EQ(bar->id(), 7);
    // Building the bar already subscribes it to the game loop, before any start.
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 1);
    stepAt(50000);
    EXPECT_EQ(ends, 0);
}

// The end waits one frame's share beyond the duration, so that the full bar is seen: 10000 ms over
// 100 frames is 100 ms, which puts the end at 10100. At 10099 the bar is still active on frame
// 100.
TEST_F(TimeBarTest, fillsOverTheDurationAndEndsOneFrameLater) {
    now = 1000;
    bar->start(10000);
    EXPECT_TRUE(clip->visible());
    stepAt(1000 + 5000);
    EXPECT_EQ(clip->currentFrame(), 50);
    stepAt(1000 + 10000);
    EXPECT_EQ(clip->currentFrame(), 100);
    stepAt(1000 + 10099);
    EXPECT_EQ(clip->currentFrame(), 100);
    EXPECT_TRUE(bar->active());
    EXPECT_EQ(ends, 0);
    stepAt(1000 + 10100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(bar->active());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->currentFrame(), 1);
    stepAt(1000 + 20000);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimeBarTest, aPauseMovesTheEnd) {
    bar->start(10000);
    stepAt(3000);
    bar->setPauseOn();
    EXPECT_TRUE(bar->pause());
    stepAt(6000);
    EXPECT_EQ(clip->currentFrame(), 30);  // steps do nothing while paused
    // The pause lasts from 3000 to 8000, so 5000 ms come off. At 10000 the bar has run 5000 ms,
    // frame 50, and its end moves from 10100 to 15100.
    now = 8000;
    bar->setPauseOff();
    stepAt(10000);
    EXPECT_EQ(clip->currentFrame(), 50);
    stepAt(15099);
    EXPECT_EQ(ends, 0);
    stepAt(15100);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimeBarTest, invertedRunsFromFullToEmpty) {
    bar->setInvert(true);
    bar->start(10000);
    // start itself does not draw the full bar; the first step does. After the end the clip rests
    // on frame 100, the starting point of an inverted run.
    EXPECT_EQ(clip->currentFrame(), 1);
    stepAt(0);
    EXPECT_EQ(clip->currentFrame(), 100);
    stepAt(2500);
    EXPECT_EQ(clip->currentFrame(), 75);
    stepAt(10000);
    EXPECT_EQ(clip->currentFrame(), 1);
    stepAt(10100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->currentFrame(), 100);
}

// A bar started again while paused stays paused, and only the pause since that start
// comes off it: it ends its full time after the resume (and, as any run, one frame's
// share of the duration later).
TEST_F(TimeBarTest, startedWhilePausedStaysPausedAndRunsItsTimeFromTheResume) {
    struct Case {
        // The second row has a share of just 1 ms, so its end comes 101 ms after the resume.
        int duration, pauseAt, restartAt, resumeAt;
    } const cases[] = {{10000, 1000, 2000, 4000}, {100, 40, 900, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        ends = 0;
        now = 0;
        bar->start(c.duration);
        now = c.pauseAt;
        bar->setPauseOn();
        now = c.restartAt;
        bar->start(c.duration);
        EXPECT_TRUE(bar->pause());
        EXPECT_TRUE(bar->active());
        // Still the first frame just before the resume: no time since the restart has counted.
        stepAt(c.resumeAt - 1);
        EXPECT_EQ(clip->currentFrame(), 1);
        now = c.resumeAt;
        bar->setPauseOff();
        stepAt(c.resumeAt + c.duration / 2);
        EXPECT_EQ(clip->currentFrame(), 50);
        stepAt(c.resumeAt + c.duration);
        EXPECT_EQ(clip->currentFrame(), 100);
        // Duration plus a hundredth of it: 10100 for the first row and 101 for the second, both
        // without a remainder.
        stepAt(c.resumeAt + c.duration * 101 / 100 - 1);
        EXPECT_EQ(ends, 0);
        stepAt(c.resumeAt + c.duration * 101 / 100);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(TimeBarTest, restartingClearsThePausedTotal) {
    bar->start(10000);
    now = 1000;
    bar->setPauseOn();
    now = 6000;
    bar->setPauseOff();
    // 7000 ms less the 5000 paused leaves 2000, frame 20. If those 5000 were carried into the next
    // run, its end would come 5000 ms late.
    stepAt(7000);
    EXPECT_EQ(clip->currentFrame(), 20);
    bar->start(10000);
    EXPECT_EQ(clip->currentFrame(), 1);
    stepAt(7000 + 10100);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimeBarTest, pauseCallsOutOfPlaceDoNothing) {
    now = 500;
    bar->setPauseOn();  // never started
    EXPECT_FALSE(bar->pause());
    bar->start(10000);
    now = 3000;
    bar->setPauseOff();  // not paused
    stepAt(5000);
    // The run began at 500, so 4500 ms have passed. Neither stray call may shift that.
    EXPECT_EQ(clip->currentFrame(), 45);
}

// The run must be fully closed before the callback is called. If the bar were hidden and made
// inactive afterwards, the start made inside the callback would be undone.
TEST_F(TimeBarTest, theCallbackMayStartTheBarAgain) {
    auto again = zyfo::make<Zyfo_ProgressTimeBar>(clip, 1, nullptr);
    std::weak_ptr<Zyfo_ProgressTimeBar> weak = again;
    int rounds = 0;
    bar->destroy();
    bar = zyfo::make<Zyfo_ProgressTimeBar>(clip, 2, [&] {
        ++rounds;
        bar->start(1000);
    });
    bar->start(1000);
    // The end of a 1000 ms run is at 1010, and the new run counts from there, so 500 ms later it
    // is on frame 50.
    stepAt(1010);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(bar->active());
    EXPECT_TRUE(clip->visible());
    stepAt(1010 + 500);
    EXPECT_EQ(clip->currentFrame(), 50);
    again->destroy();
}

// With no duration there is no progress to work out: the bar stays active on its first frame, and
// the callback is not called however late the step.
TEST_F(TimeBarTest, aZeroDurationNeverEnds) {
    bar->start(0);
    stepAt(0);
    stepAt(100000);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(bar->active());
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(TimeBarTest, aNullClipLogsAndNeverEnds) {
    LogCapture log;
    int calls = 0;
    auto empty = zyfo::make<Zyfo_ProgressTimeBar>(nullptr, 3, [&] { ++calls; });
    EXPECT_TRUE(log.logged("Zyfo_ProgressTimeBar::Zyfo_ProgressTimeBar;The source is null;Framework Error"));
    // Starting without a clip is allowed, but no step reaches the end, so the owner gets no
    // callback.
    empty->start(1000);
    now = 100000;
    empty->update();
    EXPECT_EQ(calls, 0);
    empty->destroy();
}

TEST_F(TimeBarTest, destroyUnsubscribesAndStopsTheSteps) {
    bar->start(1000);
    bar->destroy();
    // A second destroy must neither fail nor unsubscribe twice.
    bar->destroy();
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 0);
    EXPECT_EQ(bar->source(), nullptr);
    // Well past the end of the run, yet a step on a destroyed bar does not call back.
    stepAt(5000);
    EXPECT_EQ(ends, 0);
}
