// The demo program on the headless backend: the splash, then the board, taps that drop
// balls and make matches, and a clean stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "game/demo/DemoApp.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "tests/engine/log_capture.h"
#include "tests/platform/temp_dir.h"

namespace {

// Runs the demo program on a headless backend by stepping frames and sending clicks, then reads
// the outcome back from the live board state, the picture, the recorded sounds and the console
// log. Each test makes the backend before it calls demo::start(), and steps past the splash before
// it asks for the board, because boardState gives null until then. The fixture puts storage, sound
// and random numbers under the test's control in SetUp and hands them back in TearDown.
class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SharedObject::setDirectory(dir.path());
        rt::setSoundBackend(sounds);
        // The source draws from the fixture's own generator through this, so it must not stay
        // installed once the fixture is gone; TearDown clears it.
        rt::setRandomSource([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); });
    }
    void TearDown() override {
        rt::setRandomSource(nullptr);
        rt::setSoundBackend(nullptr);
        rt::SharedObject::setDirectory("");
    }

    // The board state, or null while another state is current.
    static demo::DemoStateBoard* boardState(const demo::DemoApp& app) {
        // The pointer is borrowed and does not keep the state alive, so fetch it again after
        // anything that may change the state.
        return dynamic_cast<demo::DemoStateBoard*>(app.loop->currentStateObject().get());
    }
    static void save(const rt::HeadlessBackend& backend, const std::string& name) {
        const char* out = std::getenv("GLIMMORA_TEST_OUT");
        // Without the variable, or with an empty one, no picture is written and nothing is
        // checked.
        if (!out || !*out) return;
        EXPECT_TRUE(backend.snapshotPNG(std::string(out) + "/" + name));
    }
    // The errors among the console messages since log started.
    static std::vector<std::string> errors(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& m : log.messages())
            if (m.ends_with(";Error") || m.ends_with(";Framework Error")) out.push_back(m);
        return out;
    }

    testutil::TempDir dir;
    // The fixture keeps its own handle, so a test can read the recorded plays while the runtime
    // uses the same backend.
    std::shared_ptr<rt::RecordingSoundBackend> sounds = std::make_shared<rt::RecordingSoundBackend>();
    // A fixed seed gives each test the same sequence of random numbers, so the balls and matches
    // do not vary by chance.
    std::mt19937 gen{2026};
};

TEST_F(Demo, SplashThenBoardTapsDropBallsThatMatchAndStopCleanly) {
    // Made before the start, so errors logged while the app starts count too.
    LogCapture log;
    rt::HeadlessBackend backend(demo::STAGE_WIDTH, demo::STAGE_HEIGHT);
    auto app = demo::start();

    // The splash: the maker's logo on white.
    backend.step(3);
    ASSERT_TRUE(dynamic_cast<demo::DemoStateLogo*>(app.loop->currentStateObject().get()));
    auto shot = backend.snapshot();
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_NE(shot->getPixel32(demo::STAGE_WIDTH / 2, demo::STAGE_HEIGHT / 2 - 30), 0xFFFFFFFFu)
        << "the logo stands in the middle";
    save(backend, "demo-splash.png");

    // Past the show time the board follows.
    backend.step(40);
    auto* state = boardState(app);
    ASSERT_TRUE(state);
    auto manager = state->manager();
    ASSERT_TRUE(manager);
    const size_t filled = manager->matrixManager()->ballsInMatrix().size();
    EXPECT_GT(filled, 30u);
    EXPECT_EQ(manager->score(), 0);

    // Taps over the columns of the field, a few frames apart.
    const int columns[] = {2, 5, 8, 11, 14, 3, 7, 12};
    int taps = 0;
    // 30 rounds over 8 columns make 240 taps, with 2 frames after each.
    for (int round = 0; round < 30; ++round)
        for (int col : columns) {
            // Column 1 starts at FIELD_X, so column 5 is centred 4.5 cells to the right of it.
            const double x = demo::FIELD_X + (col - 1) * demo::CELL + demo::CELL / 2.0;
            const double y = demo::FIELD_Y + demo::CELL;
            // Makes sure the test's own geometry agrees with the board's before the tap relies on
            // it.
            ASSERT_EQ(demo::DemoBoardManager::columnAt({x, y}), col);
            backend.click(x, y);
            ++taps;
            backend.step(2);
        }
    // No taps in these frames, so that falling balls land before the totals are compared.
    backend.step(48);
    EXPECT_GT(manager->matches(), 0) << "after " << taps << " drops";
    EXPECT_GE(manager->destroyedBalls(), manager->matches()) << "a locked ball of a match is only unlocked";
    EXPECT_EQ(manager->score(), demo::DemoBoardManager::POINTS_PER_BALL * manager->destroyedBalls());
    EXPECT_FALSE(manager->matrixManager()->checkIfThereIsAnyBallMoving()) << "the board settles";
    int music = 0, effects = 0;
    // The conditional yields the counter itself, so the increment lands on one of the two.
    for (const auto& play : sounds->plays) ++(play.music ? music : effects);
    EXPECT_EQ(music, 1) << "the music starts once and loops";
    EXPECT_GE(effects, 1) << "a match sounds";
    save(backend, "demo-board.png");

    // A tap outside the field drops nothing.
    const size_t before = manager->matrixManager()->ballsInMatrix().size();
    backend.click(demo::FIELD_X - 20, 300);
    backend.click(480, 600);
    backend.step(24);
    EXPECT_EQ(manager->matrixManager()->ballsInMatrix().size(), before);

    EXPECT_EQ(errors(log), std::vector<std::string>{});

    app.stop();
    // These counts are read through static calls, not through app, so leftovers would show here
    // even after the app has stopped.
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 0);
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::MIDDLE)->numChildren(), 0);
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::BACKGROUND)->numChildren(), 0);
    backend.step(2);
}

TEST_F(Demo, PauseButtonStopsTheBoardAndResumesIt) {
    rt::HeadlessBackend backend(demo::STAGE_WIDTH, demo::STAGE_HEIGHT);
    auto app = demo::start();
    backend.step(45);
    auto* state = boardState(app);
    ASSERT_TRUE(state);
    auto manager = state->manager();
    const double x = demo::FIELD_X + 4 * demo::CELL + demo::CELL / 2.0;

    backend.click(52, 41);  // the pause button
    // The click needs a frame before its effect is read.
    backend.step(1);
    ASSERT_TRUE(manager->pause());
    const size_t before = manager->matrixManager()->ballsInMatrix().size();
    backend.click(x, demo::FIELD_Y);
    backend.step(10);
    EXPECT_EQ(manager->matrixManager()->ballsInMatrix().size(), before) << "no drop while paused";

    backend.click(52, 41);
    backend.step(1);
    EXPECT_FALSE(manager->pause());
    backend.click(x, demo::FIELD_Y);
    backend.step(30);
    // Matches may remove balls, so three are added back for each: 40 before, one dropped and three
    // matched leave 38, and 38 + 3 = 41 still meets 40 + 1.
    EXPECT_GE(manager->matrixManager()->ballsInMatrix().size() + 3 * size_t(manager->matches()), before + 1);
    app.stop();
}

TEST_F(Demo, AFullBoardStartsAgain) {
    LogCapture log;
    rt::HeadlessBackend backend(demo::STAGE_WIDTH, demo::STAGE_HEIGHT);
    auto app = demo::start();
    backend.step(45);
    ASSERT_TRUE(boardState(app));
    const auto first = boardState(app)->manager();
    bool restarted = false;
    // At most 200 × 15 = 3000 taps; both loops end as soon as the manager changes, so no further
    // tap reaches the new board before it is checked.
    for (int round = 0; round < 200 && !restarted; ++round)
        for (int col = 1; col <= 15 && !restarted; ++col) {
            // One pixel inside the cell's left and top edges is enough to hit the column.
            backend.click(demo::FIELD_X + (col - 1) * demo::CELL + 1, demo::FIELD_Y + 1);
            backend.step(1);
            restarted = boardState(app)->manager() != first;
        }
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(first->matrixManager()->ballsInMatrix().empty()) << "the old board is torn down";
    EXPECT_EQ(boardState(app)->manager()->score(), 0);
    EXPECT_FALSE(boardState(app)->manager()->boardFull());
    // The old board's containers are gone: the new one has its six.
    EXPECT_EQ(Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::MIDDLE)->numChildren(), 6);
    backend.step(24);
    EXPECT_EQ(errors(log), std::vector<std::string>{});
    app.stop();
}

}  // namespace
