// The splash on the headless clock: the logo on white at the centre of the stage, its
// fade in whole-percent steps from 75 percent of the 1500 ms, and the main menu built in
// the step after the time has run out. In a real window on a large monitor the logo still
// stands at the centre of the 960x640 stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/stage/Zyfo_Layer.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/x_server.h"
#include "platform/ext/null_analytics.h"
#include "platform/ext/null_notifications.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowLogo.h"
#include "tests/game/core/entry_fixture.h"
#include "tests/platform/test_out.h"

namespace {

using Layers = Zyfo_StageLayerTypes;

int layerChildren(int layer) { return Zyfo_Stage::getLayerById(layer)->numChildren(); }

// The logo's bounds on the stage.
rt::Rectangle logoBounds(const StateShowLogo& splash) {
    return splash.mcLogo()->getBounds(rt::Runtime::instance().stage().get());
}

// The logo's registration point stands at the centre of the stage, and the drawing around
// it (its shine reaches a little further down than up).
void expectCentred(const StateShowLogo& splash) {
    const rt::Point origin = splash.mcLogo()->localToGlobal({0, 0});
    EXPECT_EQ(origin.x, 480);
    EXPECT_EQ(origin.y, 320);
    const rt::Rectangle b = logoBounds(splash);
    EXPECT_NEAR(b.x + b.width / 2, 480, 6);
    EXPECT_NEAR(b.y + b.height / 2, 320, 6);
}

class Splash : public entrytest::EntryFixture {
protected:
    // The splash, built at the second logic step.
    StateShowLogo* openSplash() {
        installFakes();
        startGame();
        backend->step(2);
        return current<StateShowLogo>();
    }
};

TEST_F(Splash, TheLogoStandsAtTheCentreOnWhite) {
    StateShowLogo* splash = openSplash();
    ASSERT_TRUE(splash);
    EXPECT_EQ(layerChildren(Layers::BACKGROUND), 1);
    EXPECT_EQ(layerChildren(Layers::INTERFACE), 1);
    expectCentred(*splash);
    const rt::Rectangle b = logoBounds(*splash);
    EXPECT_NEAR(b.width, 0.3 * 960, 2) << "30 percent of the screen width";

    auto shot = backend->snapshot();
    for (auto [x, y] : {std::pair{2, 2}, {957, 2}, {2, 637}, {957, 637}, {480, 40}})
        EXPECT_EQ(shot->getPixel32(x, y), 0xFFFFFFFFu) << x << "," << y;
    int drawn = 0;  // pixels of the logo's box that are not white
    for (int y = int(b.y); y < int(b.y + b.height); y += 2)
        for (int x = int(b.x); x < int(b.x + b.width); x += 2) drawn += shot->getPixel32(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(drawn, 200) << "the logo is drawn";
    save(*backend, "splash.png");
}

TEST_F(Splash, FadesInWholePercentStepsFrom75PercentAndTheMenuComesTheStepAfter1500ms) {
    StateShowLogo* splash = openSplash();
    ASSERT_TRUE(splash);
    const int shownAt = rt::getTimer();  // the logo appeared in this step
    ASSERT_TRUE(splash->mcLogo()->parent());
    // Kept here: the splash lets both go when it is destroyed.
    auto window = splash->mcLogo()->parent()->sharedAs<rt::DisplayObject>();
    auto backdrop = splash->whiteBackground();
    ASSERT_TRUE(backdrop);
    // One logic step at ms after the logo appeared.
    auto stepAt = [&](int ms) {
        backend->advanceClock(shownAt + ms - rt::getTimer());
        loop()->nextFrame();
    };
    const struct {
        int ms;
        double alpha;
    } cases[] = {
        {0, 1},      {1000, 1},     {1124, 1},     {1125, 1} /* p = 75 */, {1139, 1} /* still 75 */,
        {1140, 0.96}, {1200, 0.8},  {1499, 0.04}, {1500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        stepAt(c.ms);
        ASSERT_EQ(current<StateShowLogo>(), splash);
        EXPECT_NEAR(window->alpha(), c.alpha, 1e-9);
    }
    // At exactly 1500 ms the hook has not run: a step more without time passing keeps it.
    loop()->nextFrame();
    ASSERT_EQ(current<StateShowLogo>(), splash);

    // Past it, the hook asks for the menu, which is built at the following step only.
    stepAt(1501);
    ASSERT_EQ(current<StateShowLogo>(), splash) << "never in the step in which the time runs out";
    EXPECT_EQ(window->alpha(), 0);
    stepAt(1501);
    EXPECT_TRUE(current<StatePrincipalMenu>());
    EXPECT_FALSE(backdrop->parent()) << "the backdrop is off its layer";
    EXPECT_FALSE(window->parent()) << "the logo's window is off its layer";
}

TEST_F(Splash, AtTwentyFourFramesASecondTheMenuFollowsAfterThirtyEightSteps) {
    ASSERT_TRUE(openSplash());
    EXPECT_EQ(loop()->frameRate(), 24u);
    // The loop's stored rate retunes nothing.
    loop()->setFrameRate(60);
    EXPECT_EQ(rt::Runtime::instance().stage()->frameRate(), 24);
    // 36 frames make exactly 1500 ms; the 37th passes it and asks; the 38th builds.
    backend->step(37);
    EXPECT_TRUE(current<StateShowLogo>());
    backend->step(1);
    EXPECT_TRUE(current<StatePrincipalMenu>());
}

TEST(SplashWindow, OnALargeMonitorTheLogoStandsAtTheCentreOfTheStage) {
    if (!xtest::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    xtest::OwnXServer x;
    ASSERT_TRUE(x.start("1920x1080")) << "Xvfb did not start";
    x.useForSdl();
    testutil::TempDir dir;
    rt::SharedObject::setDirectory(dir.path());
    rt::ext::setAnalyticsExtensionFactory([] { return std::make_shared<rt::ext::NullAnalyticsExtension>(); });
    rt::ext::setNotificationsExtensionFactory([] { return std::make_shared<rt::ext::NullNotificationsExtension>(); });
    {
        xtest::SystemLibraryAllocations quiet;
        rt::SdlBackend backend("glimmora-splash-" + std::to_string(getpid()), 960, 640);
        ASSERT_TRUE(backend.ok());
        auto game = zyfo::make<GlimmoraII_Android>();
        StateShowLogo* splash = nullptr;
        ASSERT_TRUE(xtest::pumpUntil(backend, [&] {
            splash = dynamic_cast<StateShowLogo*>(game->gameLoop()->currentStateObject().get());
            return splash != nullptr;
        }));
        auto stage = rt::Runtime::instance().stage();
        EXPECT_EQ(stage->fullScreenWidth(), 960);
        EXPECT_EQ(stage->fullScreenHeight(), 640);
        expectCentred(*splash);
        auto frame = rt::BitmapData::create(stage->stageWidth(), stage->stageHeight(), false, 0xFF000000);
        rt::renderDisplayObject(*stage, *frame, rt::Matrix{}, true, true);
        EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFFFFFFu);
        if (auto path = testutil::testOutFile("splash-large-monitor.png")) {
            EXPECT_TRUE(rt::writePNG(*frame, *path));
        }
    }
    rt::ext::setAnalyticsExtensionFactory(nullptr);
    rt::ext::setNotificationsExtensionFactory(nullptr);
    rt::SharedObject::setDirectory("");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace
