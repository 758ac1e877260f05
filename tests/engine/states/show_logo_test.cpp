// The engine splash state on an injected clock, driven through the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage_root.h"
#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/core/Zyfo_StateClass.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/states/Zyfo_StateShowLogo.h"
#include "platform/runtime.h"

namespace {

// The loop builds a state from its class, so a test has no object to configure before create runs.
// The clock, the settings and the hook count are therefore globals which Splash and the clock
// lambda read, and SetUp puts them back before each test.
int g_now = 0;
// What the next splash does in its create and in its hook.
struct SplashSetup {
    bool callShowLogo = true;
    int timeShow = 1500;
    int fadeStartInCreate = -1;  // set inside create when not -1
    bool moveOnWhenDone = true;
};
SplashSetup g_setup;
int g_finishCalls = 0;

class Next : public Zyfo_AbstractState {
public:
    using Zyfo_AbstractState::Zyfo_AbstractState;
};

class Splash : public Zyfo_StateShowLogo {
public:
    using Zyfo_StateShowLogo::Zyfo_StateShowLogo;

protected:
    void create() override {
        // Set ahead of showLogo on purpose: the first test passes 10 here and expects to read 75
        // once the splash has started.
        if (g_setup.fadeStartInCreate != -1) setPercStartFading(g_setup.fadeStartInCreate);
        if (!g_setup.callShowLogo) return;
        auto logo = std::make_shared<rt::MovieClip>();
        logo->setName("logo");
        logo->graphics().beginFill(0x224488);
        logo->graphics().drawRect(-100, -50, 200, 100);
        logo->graphics().endFill();
        showLogo(logo, 480, 320, g_setup.timeShow);
    }
    void onFinishShowLogo() override {
        ++g_finishCalls;
        // This is only a request, and the splash stays current until the next step. With
        // moveOnWhenDone false nothing replaces the splash, so the hook can be counted over
        // several steps.
        if (g_setup.moveOnWhenDone) gameLoop()->changeState(stateClassOf<Next>());
    }
};

class ShowLogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        g_setup = {};
        g_finishCalls = 0;
        rt::Runtime::instance().resetForTests(960, 640);
        rt::Runtime::instance().setClock([] { return g_now; });
        // The layers must exist before a splash starts, because its logo window is put on the
        // INTERFACE layer.
        root = testutil::addRootWithLayers();
        loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    }
    void TearDown() override {
        loop->destroy();
        rt::Runtime::instance().setClock(nullptr);
    }
    // Builds the splash in a step at the current clock.
    std::shared_ptr<Splash> start() {
        // The request takes effect in nextFrame, which also runs the first update, so a show time
        // of 0 finishes inside this call. The clock must read 1000 here, since stepAt counts from
        // that value. The cast gives null when another state is current.
        loop->changeState(stateClassOf<Splash>());
        loop->nextFrame();
        return std::dynamic_pointer_cast<Splash>(loop->currentStateObject());
    }
    // One logic step elapsed ms after the splash started (at 1000).
    void stepAt(int elapsed) {
        g_now = 1000 + elapsed;
        loop->nextFrame();
    }
    // The fade is applied to the window around the logo, not to the logo itself. Call this only
    // while the logo exists, as mcLogo is null once the splash is destroyed.
    static double opacity(const Splash& s) { return s.mcLogo()->parent()->alpha(); }
    static int onInterface() { return Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE)->numChildren(); }

    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<Zyfo_AbstractGameLoop> loop;
};

TEST_F(ShowLogoTest, FadesOverTheLastQuarterAndThenMovesOn) {
    g_setup.fadeStartInCreate = 10;  // set before the engine's 75: does not hold
    auto splash = start();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->percStartFading(), 75);
    EXPECT_EQ(splash->timeShow(), 1500);
    ASSERT_NE(splash->mcLogo(), nullptr);
    EXPECT_EQ(onInterface(), 1);
    auto window = splash->mcLogo()->parent();
    EXPECT_DOUBLE_EQ(window->x(), 480);
    EXPECT_DOUBLE_EQ(window->y(), 320);
    EXPECT_DOUBLE_EQ(opacity(*splash), 1);

    // Below the fade start the opacity is left as it is.
    window->setAlpha(0.77);
    // 1124 of 1500 ms is 74.9 percent, just short of 75. The odd value 0.77 would show any write
    // to the opacity, even a write of 1.
    stepAt(1124);
    EXPECT_DOUBLE_EQ(opacity(*splash), 0.77);

    struct Point {
        int elapsed;
        double opacity;
    };
    // Progress counts in whole percents, rounded down, and the opacity is (100 - percent) / (100 -
    // 75). At 1211 ms progress is 80.7, taken as 80, so the opacity is 20 / 25 = 0.8, the same as
    // at 1200. At 1500 it reaches 0, but the time has not yet passed.
    for (Point p : {Point{1125, 1.0}, {1136, 1.0}, {1200, 0.8}, {1211, 0.8}, {1350, 0.4}, {1500, 0.0}}) {
        SCOPED_TRACE(p.elapsed);
        stepAt(p.elapsed);
        EXPECT_NEAR(opacity(*splash), p.opacity, 1e-9);
    }
    EXPECT_EQ(g_finishCalls, 0);

    // Raised from 0 so that the check below proves the finishing step itself writes 0.
    window->setAlpha(0.5);
    stepAt(1501);
    EXPECT_EQ(g_finishCalls, 1);
    EXPECT_DOUBLE_EQ(window->alpha(), 0);
    EXPECT_EQ(loop->currentStateObject(), splash);

    // The change happens at the start of the next step.
    stepAt(1542);
    EXPECT_EQ(g_finishCalls, 1);
    EXPECT_NE(std::dynamic_pointer_cast<Next>(loop->currentStateObject()), nullptr);
    EXPECT_EQ(onInterface(), 0);
    // The test's own pointer keeps the splash alive after the change, so its cleared logo can
    // still be checked.
    EXPECT_EQ(splash->mcLogo(), nullptr);
    // Stale calls on the destroyed splash do nothing.
    splash->update();
    splash->destroy();
    EXPECT_EQ(g_finishCalls, 1);
}

TEST_F(ShowLogoTest, TheHookRunsOnEveryStepOnceTheTimeHasPassed) {
    g_setup.moveOnWhenDone = false;
    auto splash = start();
    stepAt(1500);
    EXPECT_EQ(g_finishCalls, 0);
    stepAt(1501);
    stepAt(1600);
    stepAt(90000);
    EXPECT_EQ(g_finishCalls, 3);
    EXPECT_DOUBLE_EQ(opacity(*splash), 0);
}

TEST_F(ShowLogoTest, AFadeStartOfZeroFadesFromTheFirstStep) {
    auto splash = start();
    // Set after start, because a value set in create is replaced.
    splash->setPercStartFading(0);
    // One percent of 1500 ms is 15 ms, so 14 still counts as 0 percent and 29 as 1. At 1499
    // progress is 99 percent, which leaves 0.01.
    for (auto [elapsed, expected] : std::vector<std::pair<int, double>>{{0, 1.0}, {14, 1.0}, {15, 0.99}, {29, 0.99},
                                                                         {750, 0.5}, {1499, 0.01}}) {
        SCOPED_TRACE(elapsed);
        stepAt(elapsed);
        EXPECT_NEAR(opacity(*splash), expected, 1e-9);
    }
}

TEST_F(ShowLogoTest, EdgeSettingsNeitherDivideByZeroNorFail) {
    // A show time of 0 is over in the step that starts it.
    g_setup.timeShow = 0;
    auto splash = start();
    EXPECT_EQ(g_finishCalls, 1);
    EXPECT_DOUBLE_EQ(opacity(*splash), 0);
    stepAt(0);
    EXPECT_NE(std::dynamic_pointer_cast<Next>(loop->currentStateObject()), nullptr);

    // A fade start of 100 or more means no fade.
    for (int fadeStart : {100, 150}) {
        SCOPED_TRACE(fadeStart);
        g_setup = {};
        g_finishCalls = 0;
        g_now = 1000;
        // On the second pass a change to Next is still pending from the 1501 step, and this later
        // request has to win over it.
        splash = start();
        splash->setPercStartFading(fadeStart);
        // At 1500 progress is 100 percent, where a fade starting at 100 would compute 0 / 0. The
        // opacity must stay 1 up to and including that moment and drop to 0 only in the finishing
        // step.
        for (int elapsed : {1485, 1499, 1500}) {
            stepAt(elapsed);
            EXPECT_DOUBLE_EQ(opacity(*splash), 1);
        }
        stepAt(1501);
        EXPECT_EQ(g_finishCalls, 1);
        EXPECT_DOUBLE_EQ(opacity(*splash), 0);
    }
}

TEST_F(ShowLogoTest, AnUpdateBeforeShowLogoDoesNothing) {
    g_setup.callShowLogo = false;
    auto splash = start();
    ASSERT_NE(splash, nullptr);
    // Without showLogo there is no show time to run out, however far the clock moves.
    stepAt(5000);
    stepAt(100000);
    EXPECT_EQ(g_finishCalls, 0);
    EXPECT_EQ(splash->mcLogo(), nullptr);
    EXPECT_EQ(onInterface(), 0);
    splash->destroy();
}

}  // namespace
