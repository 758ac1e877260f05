/*
 * Drives the runtime by hand and checks what it does at chosen moments, so that no test waits for
 * real time to pass. A manual clock resets the shared runtime and makes it read a plain integer; a
 * test sets that integer and then runs a whole frame, or just the timers, tasks or tweens.
 * Callbacks add to counters or to a log string, which the test compares with the expected totals.
 * As the runtime is one shared instance, the clock object has to come first in a test that uses
 * it, before timers or tweens are started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime.h"
#include "platform/trace_capture.h"

using namespace rt;

namespace {

// The runtime on a clock the test moves by hand.
struct ManualClock {
    int ms = 0;
    // The installed clock captures this, so a copy of the object would not be the one the runtime
    // reads.
    ManualClock() {
        Runtime::instance().resetForTests();
        Runtime::instance().setClock([this] { return ms; });
    }
    // The clock function reads ms through this object and must be taken out before the object
    // dies.
    ~ManualClock() {
        Runtime::instance().setClock(nullptr);
        Runtime::instance().resetForTests();
    }
};

// Only the address is used, as the owner under which listeners are registered.
int key;

}  // namespace

TEST(Clock, GetTimerReadsTheRuntimeClock) {
    ManualClock clock;
    clock.ms = 1234;
    EXPECT_EQ(getTimer(), 1234);
    EXPECT_EQ(Runtime::instance().stage()->stageWidth(), 960);
    EXPECT_EQ(Runtime::instance().stage()->stageHeight(), 640);
}

TEST(Timers, FireBetweenFramesAtMostOncePerCheckAndHonourRepeatCount) {
    ManualClock clock;
    auto t = std::make_shared<Timer>(100, 3);
    int ticks = 0, completes = 0;
    t->addEventListener(TimerEvent::TIMER, &key, [&](Event&) { ++ticks; });
    t->addEventListener(TimerEvent::TIMER_COMPLETE, &key, [&](Event&) { ++completes; });
    t->start();
    // Expected numbers are running totals after the frame at advanceTo, not the events of that one
    // frame.
    struct Step {
        int advanceTo;
        int ticks;
        int completes;
        bool running;
    } steps[] = {
        {99, 0, 0, true},    // not yet due
        {100, 1, 0, true},   // due
        {150, 1, 0, true},
        {450, 2, 0, true},   // a long stall gives one event, not a burst
        {500, 2, 0, true},
        {550, 3, 1, false},  // third and last: complete, stopped
        {2000, 3, 1, false},
    };
    // The wait starts again from the frame that served the timer: the tick at 450 makes the next
    // one due at 550, so 500 still shows 2. A fixed grid of 100 ms would tick at 500.
    for (auto& s : steps) {
        clock.ms = s.advanceTo;
        Runtime::instance().runFrame();
        EXPECT_EQ(ticks, s.ticks) << "at " << s.advanceTo;
        EXPECT_EQ(completes, s.completes) << "at " << s.advanceTo;
        EXPECT_EQ(t->running(), s.running) << "at " << s.advanceTo;
    }
    EXPECT_EQ(t->currentCount(), 3);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
}

TEST(Timers, StopAndDestroyInsideATickAreSafe) {
    ManualClock clock;
    auto a = std::make_shared<Timer>(10);
    auto b = std::make_shared<Timer>(10);
    int bTicks = 0;
    // Drops the test's own reference to b while checkTimers is still working through timers that
    // are both due at 10. Since bTicks must stay 0, a has to be served before b, in the order they
    // were started.
    a->addEventListener(TimerEvent::TIMER, &key, [&](Event&) { b.reset(); });
    b->addEventListener(TimerEvent::TIMER, &key, [&](Event&) { ++bTicks; });
    a->start();
    b->start();
    clock.ms = 10;
    Timer::checkTimers(clock.ms);
    EXPECT_EQ(bTicks, 0);
    EXPECT_EQ(a->currentCount(), 1);
    a->addEventListener(TimerEvent::TIMER, &key, [&](Event&) {});
    a->stop();
    clock.ms = 100;
    Timer::checkTimers(clock.ms);
    EXPECT_EQ(a->currentCount(), 1);
}

TEST(Tasks, PostedFromAnyThreadRunAtTheNextFrame) {
    ManualClock clock;
    std::atomic<int> ran{0};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) Runtime::instance().post([&] { ++ran; });
    });
    // After the join all 100 posts have been made, so the zero below shows that none of them ran
    // on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);  // nothing runs inside post
    int order = 0, nested = 0;
    Runtime::instance().post([&] {
        order = 1;
        // Draining must not pick up tasks added while it runs, or a task that posts itself again
        // would hold the frame forever.
        Runtime::instance().post([&] { nested = 1; });  // waits for the next frame
    });
    Runtime::instance().runFrame();
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(nested, 0);
    Runtime::instance().runFrame();
    EXPECT_EQ(nested, 1);
}

TEST(Tasks, AThrowingTaskIsTracedAndTheOthersRun) {
    ManualClock clock;
    TraceCapture tc;
    bool after = false;
    // Posted ahead of the other task, so that after can only become true if draining goes on past
    // the exception.
    Runtime::instance().post([] { throw std::runtime_error("task failed"); });
    Runtime::instance().post([&] { after = true; });
    Runtime::instance().drainTasks();
    EXPECT_TRUE(after);
    EXPECT_TRUE(tc.contains("task failed"));
}

TEST(Frame, OrderIsTasksTimersTimelinesEnterFrameTweens) {
    ManualClock clock;
    std::string log;
    auto t = std::make_shared<Timer>(0);
    t->addEventListener(TimerEvent::TIMER, &key, [&](Event&) { log += "timer "; });
    t->start();
    auto clip = make<MovieClip>();  // the stage's clips advance before the frame event
    // Never added to the stage: the frame event has to reach it all the same.
    auto listener = std::make_shared<Sprite>();
    listener->addEventListener(Event::ENTER_FRAME, &key, [&](Event&) { log += "enterFrame "; });
    auto tweened = std::make_shared<Sprite>();
    // With a duration of 0 the tween ends in its first update, so x is 5 and the callback runs
    // within this one frame.
    Tweener::to(tweened, 0, {{Tweener::X, 5}}, Ease::LINEAR, [&] { log += "tween "; });
    // Registered last but logged first, which shows that the frame sets the order and not the
    // registration. The exact string also proves that each logged step ran once.
    Runtime::instance().post([&] { log += "task "; });
    Runtime::instance().runFrame();
    EXPECT_EQ(log, "task timer enterFrame tween ");
    EXPECT_EQ(tweened->x(), 5);
    EXPECT_EQ(Runtime::instance().frameCount(), 1u);
}

TEST(Activation, ActivateAndDeactivateOncePerChange) {
    ManualClock clock;
    std::string log;
    EventDispatcher d;
    d.addEventListener(Event::ACTIVATE, &key, [&](Event&) { log += "A"; });
    d.addEventListener(Event::DEACTIVATE, &key, [&](Event&) { log += "D"; });
    auto& r = Runtime::instance();
    // The reset runtime counts as active, so the first true is no change. Step by step: nothing,
    // D, nothing, A, nothing, D.
    for (bool a : {true, false, false, true, true, false}) r.setActive(a);
    EXPECT_EQ(log, "DAD");
    EXPECT_FALSE(r.active());
}

TEST(Random, UniformInUnitIntervalAndReplaceable) {
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        double v = rt::random();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 100000 even draws the chance that none falls below 0.01 is 0.99 to the power 100000,
    // practically zero.
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    // Values outside the interval are pulled in: 1.0 and 7.0 must give at least 0.999 but less
    // than 1, and -3.0 must give 0 or next to it.
    struct { double given; double lowest; double below; } cases[] = {
        {0.25, 0.25, 0.2500001}, {0.0, 0.0, 1e-300}, {1.0, 0.999, 1.0}, {7.0, 0.999, 1.0}, {-3.0, 0.0, 1e-300},
    };
    for (auto c : cases) {
        // The source refers to c, which lives for one turn of the loop; the next turn or the
        // nullptr after the loop replaces it.
        setRandomSource([&] { return c.given; });
        double v = rt::random();
        EXPECT_GE(v, c.lowest) << c.given;
        EXPECT_LT(v, c.below) << c.given;
    }
    setRandomSource(nullptr);
    EXPECT_LT(rt::random(), 1.0);
}

TEST(Trace, OneLinePerWriteToTheSink) {
    TraceCapture tc;
    trace("first");
    trace("second; with; parts");
    ASSERT_EQ(tc.lines.size(), 2u);
    EXPECT_EQ(tc.lines[1], "second; with; parts");
}

TEST(Tweens, EaseAndFinishAndKill) {
    ManualClock clock;
    auto s = std::make_shared<Sprite>();
    s->setX(0);
    s->setAlpha(1);
    bool done = false;
    Tweener::to(s, 100, {{Tweener::X, 100}, {Tweener::ALPHA, 0}}, Ease::LINEAR, [&] { done = true; });
    EXPECT_TRUE(Tweener::isTweening(s.get()));
    clock.ms = 50;
    Tweener::update(clock.ms);
    EXPECT_NEAR(s->x(), 50, 1e-9);
    EXPECT_NEAR(s->alpha(), 0.5, 1e-9);
    // 50 ms past the end: the values must stop at exactly 100 and 0 rather than run on, hence the
    // exact comparisons.
    clock.ms = 150;
    Tweener::update(clock.ms);
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tweener::isTweening(s.get()));

    // Killed: no completion, no further change.
    done = false;
    // The last argument is the delay. Asked for at 150, the tween would move y from 200 to 300 if
    // it were not killed, long before the check at 1000.
    Tweener::to(s, 100, {{Tweener::Y, 10}}, Ease::QUAD_OUT, [&] { done = true; }, 50);
    clock.ms = 200;  // still in its delay
    Tweener::update(clock.ms);
    EXPECT_EQ(s->y(), 0);
    Tweener::killTweensOf(s.get());
    clock.ms = 1000;
    Tweener::update(clock.ms);
    EXPECT_EQ(s->y(), 0);
    EXPECT_FALSE(done);

    // A target that is gone ends its tween quietly.
    Tweener::to(s, 100, {{Tweener::X, 0}}, Ease::LINEAR, [&] { done = true; });
    // The tween must not keep its target alive, or it would finish here and set done.
    s.reset();
    clock.ms = 2000;
    Tweener::update(clock.ms);
    EXPECT_FALSE(done);
}

TEST(Tweens, EasingCurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::LINEAR, Ease::QUAD_IN, Ease::QUAD_OUT, Ease::QUAD_IN_OUT, Ease::CUBIC_OUT, Ease::BACK_OUT,
                   Ease::ELASTIC_OUT, Ease::BOUNCE_OUT, Ease::SINE_IN_OUT, Ease::EXPO_OUT}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-9);
        EXPECT_NEAR(ease(e, 1), 1, 1e-9);
    }
    // Worked by hand: QUAD_OUT at 0.5 is 1 - 0.25, CUBIC_OUT is 1 - 0.125, and EXPO_OUT at 0.1 is
    // 1 - 2^-1.
    struct { Ease e; double t, v; } points[] = {
        {Ease::LINEAR, 0.3, 0.3}, {Ease::QUAD_IN, 0.5, 0.25}, {Ease::QUAD_OUT, 0.5, 0.75},
        {Ease::QUAD_IN_OUT, 0.25, 0.125}, {Ease::CUBIC_OUT, 0.5, 0.875}, {Ease::SINE_IN_OUT, 0.5, 0.5},
        {Ease::EXPO_OUT, 0.1, 0.5},
    };
    for (auto p : points) EXPECT_NEAR(ease(p.e, p.t), p.v, 1e-9);
    EXPECT_GT(ease(Ease::BACK_OUT, 0.7), 1.0);  // overshoots
}

TEST(Tweens, DelayedCallsFireOnceByTimeAndCanBeKilled) {
    ManualClock clock;
    int fired = 0, killed = 0, key2;
    Tweener::delayedCall(50, [&] { ++fired; });
    Tweener::delayedCall(50, [&] { ++killed; }, &key2);
    clock.ms = 49;
    Runtime::instance().runFrame();
    EXPECT_EQ(fired, 0);
    // Takes away only the call made with this address; the one made without an owner still fires
    // at 50.
    Tweener::killTweensOf(&key2);
    clock.ms = 50;
    Runtime::instance().runFrame();
    EXPECT_EQ(fired, 1);
    clock.ms = 500;
    Runtime::instance().runFrame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(killed, 0);
}
