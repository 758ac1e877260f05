// The screen record in a real window on a desktop larger than the stage (an Xvfb server
// of our own at 1920x1080): the screen is the stage, and what is sized from the screen
// record, the storage warning, fits on the stage. Skips itself without Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/release/Zyfo_ScreenDevice.h"
#include "engine/release/Zyfo_TypePlatform.h"
#include "engine/stage_root.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/sharedData/Zyfo_SharedData.h"
#include "engine/system/sharedData/Zyfo_SharedDataErrorMsg.h"
#include "engine/x_server.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/test_out.h"

using namespace xtest;

TEST(ScreenDeviceWindow, OnALargeDesktopTheScreenIsTheStageAndTheStorageWarningFitsOnIt) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    OwnXServer x;
    ASSERT_TRUE(x.start("1920x1080")) << "Xvfb did not start";
    // SDL reads these variables when its video and renderer start, so they must be set before the
    // backend is built. The last argument of 1 replaces values inherited from the environment.
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    testutil::TempDir dir;
    rt::SharedObject::setDirectory(dir.path());
    rt::Runtime::instance().resetForTests();
    {
        SystemLibraryAllocations quiet;
        // The process id keeps the names of concurrent runs apart. The window has the size of the
        // stage, 960 by 640.
        rt::SdlBackend backend("zyfo-screen-device-" + std::to_string(getpid()), 960, 640);
        ASSERT_TRUE(backend.ok());
        SDL_DisplayMode desktop;
        // This guards the premise of the test: on a desktop of 960 by 640, the later checks could
        // not tell the stage's size from the monitor's.
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        EXPECT_EQ(desktop.w, 1920) << "the monitor is larger than the stage";
        EXPECT_EQ(desktop.h, 1080);

        auto stage = rt::Runtime::instance().stage();
        auto root = testutil::addRootWithLayers();
        Zyfo_Console::getInstance()->setDebugEnabled(false);
        Zyfo_CurrentDevice::getInstance()->setCurrentPlatform(Zyfo_TypePlatform::ANDROID);
        StageWatch watch;
        // Frames are pumped before the screen record is touched, because the record keeps the
        // values of its first read.
        ASSERT_TRUE(watch.pumpFrames(backend, 2));
        EXPECT_EQ(stage->fullScreenWidth(), 960);
        EXPECT_EQ(stage->fullScreenHeight(), 640);
        auto* screen = Zyfo_ScreenDevice::getInstance();
        EXPECT_EQ(screen->width(), 960);
        EXPECT_EQ(screen->height(), 640);
        EXPECT_FALSE(screen->isPortrait());

        // A failed write shows the warning, sized and centred from the screen record.
        rt::SharedObject::injectFlushFailures(1, 28, "No space left on device");
        // The single injected failure hits this write. Code 28 is ENOSPC on Linux, which agrees
        // with the message given.
        Zyfo_SharedData::saveData("HighScores", "Mode0", nlohmann::json::array());
        // The warning counts as up only once it exists and is also attached to a stage, so an
        // object that was merely created does not end the wait.
        const auto up = [] { auto shown = Zyfo_SharedData::dataErrorMsg(); return shown && shown->stage(); };
        ASSERT_TRUE(pumpUntil(backend, up)) << "the warning is up";
        ASSERT_TRUE(watch.pumpFrames(backend, 2));
        auto warning = Zyfo_SharedData::dataErrorMsg();
        // Bounds are taken in the stage's coordinates, so the edges compare directly with 0, 960
        // and 640.
        const rt::Rectangle b = warning->getBounds(stage.get());
        EXPECT_GT(b.width, 300) << "sized for the screen, not left at a token size";
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, 960);
        EXPECT_LE(b.y + b.height, 640);
        // The centre may be off by up to 20 pixels, so x may lie from 460 to 500 and y from 300 to
        // 340.
        EXPECT_NEAR(b.x + b.width / 2, 480, 20);
        EXPECT_NEAR(b.y + b.height / 2, 320, 20);

        auto frame = rt::BitmapData::create(stage->stageWidth(), stage->stageHeight(), false, 0xFF000000);
        rt::renderDisplayObject(*stage, *frame, rt::Matrix{}, true, true);
        EXPECT_EQ(frame->width(), 960);
        EXPECT_EQ(frame->height(), 640);
        if (auto path = testutil::testOutFile("storage-warning-large-desktop.png")) {
            EXPECT_TRUE(rt::writePNG(*frame, *path));
        }

        // Clearing the count keeps an unused failure from hitting a later write.
        rt::SharedObject::injectFlushFailures(0);
    }
    {
        SystemLibraryAllocations quiet;
        // SDL is shut down only after the block above has ended and destroyed the backend, which
        // still needs SDL while it is being torn down.
        SDL_Quit();
    }
    // The environment and the shared store outlive this test, so both are changed back for
    // whatever runs next in the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::SharedObject::dropCacheForTests();
    rt::SharedObject::setDirectory("");
}
