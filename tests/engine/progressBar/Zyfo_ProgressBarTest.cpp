/*
 * Checks how a value and a finish value become a frame of a movie clip: setActualValue limits the
 * value, stores it and moves the clip. The bar works on the clip it is given, so the tests read
 * the result from the clip itself. They also cover a changed finish value, a null clip and a
 * destroyed bar.
 */
#include "engine/progressBar/Zyfo_ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "platform/library.h"

namespace {

std::shared_ptr<rt::MovieClip> barClip(int frames) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->totalFrames = frames;
    return std::make_shared<rt::MovieClip>(def);
}

}  // namespace

TEST(Zyfo_ProgressBar, valueToFrame) {
    // The frame is value * frames / finish, rounded down, and at least 1: 2 of 3 on 7 frames is
    // 4.67, so frame 4. Values above the finish are cut to it, but negative ones are stored as
    // they are. A finish of 0 gives frame 1.
    const struct {
        int frames, finish, value;
        int stored, frame;
    } cases[] = {
        {100, 10, 3, 3, 30},    {100, 10, 10, 10, 100}, {50, 10, 3, 3, 15},   {100, 10, 0, 0, 1},
        {100, 10, 15, 10, 100}, {100, 10, -5, -5, 1},   {100, 3, 1, 1, 33},   {7, 3, 2, 2, 4},
        {100, 10, 9, 9, 90},    {100, 0, 5, 0, 1},      {100, 0, -5, -5, 1},  {100, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        auto clip = barClip(c.frames);
        Zyfo_ProgressBar bar(clip, c.finish);
        bar.setActualValue(c.value);
        EXPECT_EQ(bar.actualValue(), c.stored) << c.frames << "/" << c.finish << "/" << c.value;
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.frames << "/" << c.finish << "/" << c.value;
    }
}

TEST(Zyfo_ProgressBar, startsEmptyAndReportsFull) {
    auto clip = barClip(100);
    clip->gotoAndStop(40);
    Zyfo_ProgressBar bar(clip, 10);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(bar.actualValue(), 0);
    EXPECT_FALSE(bar.isMaxValue());
    bar.setActualValue(15);
    EXPECT_TRUE(bar.isMaxValue());
    EXPECT_EQ(bar.actualValue(), 10);
}

TEST(Zyfo_ProgressBar, settingTheFinishValueNeitherRedrawsNorLowers) {
    auto clip = barClip(100);
    Zyfo_ProgressBar bar(clip, 10);
    bar.setActualValue(8);
    // The new finish counts from the next setActualValue: 8 stays on frame 80 although it exceeds
    // 4, then 2 of 4 gives frame 50.
    bar.setFinishValue(4);
    EXPECT_EQ(bar.actualValue(), 8);
    EXPECT_EQ(clip->currentFrame(), 80);
    EXPECT_TRUE(bar.isMaxValue());
    bar.setActualValue(2);
    EXPECT_EQ(clip->currentFrame(), 50);
}

TEST(Zyfo_ProgressBar, nullClipLogsAndKeepsItsValue) {
    LogCapture log;
    Zyfo_ProgressBar bar(nullptr, 10);
    EXPECT_TRUE(log.logged("Zyfo_ProgressBar::Zyfo_ProgressBar;The source is null;Framework Error"));
    // The value is kept even with no clip to draw it.
    bar.setActualValue(7);
    EXPECT_EQ(bar.actualValue(), 7);
    EXPECT_EQ(bar.source(), nullptr);
}

TEST(Zyfo_ProgressBar, destroyForgetsTheClip) {
    auto clip = barClip(100);
    Zyfo_ProgressBar bar(clip, 10);
    bar.destroy();
    EXPECT_EQ(bar.source(), nullptr);
    // The clip outlives the bar and must not move any more.
    bar.setActualValue(5);
    EXPECT_EQ(clip->currentFrame(), 1);
}
