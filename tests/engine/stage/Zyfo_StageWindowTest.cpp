// Real clicks in a real window: an Xvfb server of our own, an SDL window resized by
// xdotool, and clicks that must reach the stage subscribers at stage coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/stage_root.h"
#include "engine/x_server.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/render.h"
#include "platform/runtime.h"

using namespace xtest;

namespace {

class PressRecorder : public rt::Object, public IMouseStage {
public:
    void mouseDownStage(rt::Point p) override { downs.push_back(p); }
    void mouseUpStage(rt::Point) override { ++ups; }
    std::vector<rt::Point> downs;
    int ups = 0;
};

}  // namespace

TEST(Zyfo_StageWindow, XdotoolClicksOnAResizedWindowReachMouseDownStage) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    OwnXServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    rt::Runtime::instance().resetForTests();

    // 1200 by 600 shows the 960 by 640 stage at 0.9375, 900 by 600, centred: 150 px bars
    // left and right. Window pixel (wx, wy) is stage ((wx - 150) / 0.9375, wy / 0.9375).
    struct Click {
        int wx, wy;
        rt::Point stage;
    };
    const std::vector<Click> clicks = {{600, 300, {480, 320}}, {300, 60, {160, 64}}, {900, 570, {800, 608}}};

    const std::string title = "zyfo-stage-window-" + std::to_string(getpid());
    auto recorder = std::make_shared<PressRecorder>();
    {
        // What SDL's video allocates inside the system's X and D-Bus libraries while a
        // window lives is not ours to free; the engine side is leak-checked headless.
        SystemLibraryAllocations quiet;
        rt::SdlBackend backend(title, 960, 640);
        ASSERT_TRUE(backend.ok());
        auto stage = rt::Runtime::instance().stage();
        auto root = testutil::addRootWithLayers();
        Zyfo_InputMouse::getInstance()->init(stage);
        ASSERT_TRUE(Zyfo_InputMouse::getInstance()->suscribeStage(recorder));

        const std::string window = "timeout 60 xdotool search --sync --name '^" + title + "$'";
        ASSERT_EQ(std::system((window + " windowsize 1200 600").c_str()), 0);
        // The new size has reached SDL: the middle of the window is the middle of the stage.
        ASSERT_TRUE(pumpUntil(backend, [&] { return std::abs(backend.windowToStage(600, 300).x - 480) < 0.01; }));
        for (const auto& c : clicks) {
            const size_t before = recorder->downs.size();
            const int ups = recorder->ups;
            const std::string click = window + " mousemove --window %1 " + std::to_string(c.wx) + " " +
                                      std::to_string(c.wy) + " click 1";
            ASSERT_EQ(std::system(click.c_str()), 0);
            ASSERT_TRUE(pumpUntil(backend, [&] { return recorder->downs.size() > before && recorder->ups > ups; }));
        }
        Zyfo_InputMouse::getInstance()->unsuscribeStage(recorder);
    }
    {
        SystemLibraryAllocations quiet;
        SDL_Quit();
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    ASSERT_EQ(recorder->downs.size(), clicks.size());
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_NEAR(recorder->downs[i].x, clicks[i].stage.x, 1.5) << "click " << i;
        EXPECT_NEAR(recorder->downs[i].y, clicks[i].stage.y, 1.5) << "click " << i;
    }
    EXPECT_EQ(recorder->ups, static_cast<int>(clicks.size()));
}
