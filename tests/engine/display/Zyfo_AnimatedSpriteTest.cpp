/*
 * Drives animated sprites by hand, calling update once for each step, and compares pictures,
 * callbacks, counters and log messages with fixed expectations. The usual path is to register an
 * animation under a local name, start it with playAnimation, step it, and ask which frame object
 * owns the picture now in the sprite's bitmap. The play table covers the timing of single runs,
 * loops, backward play and jumps. The other tests cover refusals, replacement and deletion,
 * animations shared between sprites, destruction and pixel collision. Logs are captured only
 * around the calls under test, because the message lists are compared in full and in order.
 */
#include "engine/display/sprite/Zyfo_AnimatedSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/display/FakeClips.h"
#include "engine/display/sprite/Zyfo_AnimationLibrary.h"
#include "engine/display/sprite/Zyfo_SpriteAnimation.h"
#include "engine/log_capture.h"

namespace {

// The name given here is the animation's own one; sprites register the animation under a key that
// may differ, and the deletion test depends on that difference.
std::shared_ptr<Zyfo_SpriteAnimation> animation(int frames, const std::string& name = "anim") {
    return std::make_shared<Zyfo_SpriteAnimation>(fakeclips::colourClip(frames), name);
}

// The animation frame the sprite's bitmap shows (0 for none).
int shown(const Zyfo_AnimatedSprite& s) {
    auto anim = s.currentAnimation();
    if (!anim || !s.bitmap() || !s.bitmap()->bitmapData()) return 0;
    // Pictures are matched by object identity, not by pixels, so a copy of a frame would not
    // count. Where one frame object fills several places, the lowest number is returned. A picture
    // that belongs to no frame of the current animation gives -1, which keeps it apart from the 0
    // for no picture.
    for (uint32_t i = 1; i <= anim->frameCount(); ++i)
        if (anim->getFrame(int(i))->bData() == s.bitmap()->bitmapData()) return int(i);
    return -1;
}

// One row of the play table: how to start a sprite, and what it must show and report while it is
// stepped.
struct PlayCase {
    // Also becomes part of the test's name, so it must be unique and free of spaces and
    // punctuation such as dashes.
    const char* name;
    int frames;
    bool loop;
    bool backward;
    std::function<void(Zyfo_AnimatedSprite&)> start;  // after playAnimation("anim", loop)
    // Checked before the first update, since playAnimation and the goto calls put their frame on
    // the bitmap at once.
    const char* shownAtStart;
    const char* shownPerStep;  // after each of the steps, space separated
    // Numbers of the steps during which the callback ran, counted from 1; empty when it must not
    // run at all.
    const char* callbackSteps;
    // The frame the next update would show, so it can lie outside the animation: 4 after three
    // frames played forward once, 0 after playing them backward.
    uint32_t finalCounter;
    bool finallyPlaying;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlayCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class AnimatedSpritePlayTable : public ::testing::TestWithParam<PlayCase> {};

TEST_P(AnimatedSpritePlayTable, FramesShownCallbackAndCounter) {
    const auto& c = GetParam();
    int step = 0;
    std::ostringstream callbacks;
    // Writes down the step in progress; tellp is 0 while the stream is empty, so no space precedes
    // the first number. Step is captured by reference and still 0 during the start calls, so a
    // callback fired there would show up as 0.
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>([&] { callbacks << (callbacks.tellp() ? " " : "") << step; });
    ASSERT_TRUE(sprite->addAnimation("anim", animation(c.frames)));
    // Direction is set first to show that playAnimation keeps it. The starting frame does not
    // depend on it: a backward run still begins at frame 1, which is why the FromEnd rows jump to
    // 3.
    if (c.backward) sprite->playBackward();
    ASSERT_TRUE(sprite->playAnimation("anim", c.loop));
    if (c.start) c.start(*sprite);
    EXPECT_EQ(std::to_string(shown(*sprite)), c.shownAtStart);
    std::istringstream expected(c.shownPerStep);
    std::ostringstream actual;
    // The expected string also fixes the number of updates: one per token, so "1 1 1" steps three
    // times.
    for (std::string tok; expected >> tok;) {
        // Raised before update, so that a callback run inside it records this step and not the one
        // before.
        ++step;
        sprite->update();
        actual << (step > 1 ? " " : "") << shown(*sprite);
    }
    EXPECT_EQ(actual.str(), c.shownPerStep);
    EXPECT_EQ(callbacks.str(), c.callbackSteps);
    EXPECT_EQ(sprite->getCurrentFrame(), c.finalCounter);
    EXPECT_EQ(sprite->isPlaying(), c.finallyPlaying);
}

// The frame is captured by value because the returned lambda outlives this call.
auto gotoPlay(uint32_t f) {
    return [f](Zyfo_AnimatedSprite& s) { s.gotoAndPlay(f); };
}
auto gotoStop(uint32_t f) {
    return [f](Zyfo_AnimatedSprite& s) { s.gotoAndStop(f); };
}

// An update shows the counter's frame, then moves the counter; the callback runs when that move
// lands on the last frame in play direction. In threeOnce, step 1 shows 1 and moves to 2, step 2
// shows 2 and moves to 3 (callback), step 3 shows 3 and moves to 4, and playing ends. A loop wraps
// instead, so threeLoop continues at 1. In oneOnce the counter goes from 1 to 2 and never lands on
// the last frame, while oneLoop wraps onto it at each step.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatedSpritePlayTable,
    ::testing::Values(
        PlayCase{"threeOnce", 3, false, false, nullptr, "1", "1 2 3 3 3", "2", 4, false},
        PlayCase{"threeLoop", 3, true, false, nullptr, "1", "1 2 3 1 2 3 1", "2 5", 2, true},
        PlayCase{"oneOnce", 1, false, false, nullptr, "1", "1 1 1", "", 2, false},
        PlayCase{"oneLoop", 1, true, false, nullptr, "1", "1 1 1", "1 2 3", 1, true},
        PlayCase{"threeOnceBackwardFromEnd", 3, false, true, gotoPlay(3), "3", "3 2 1 1", "2", 0, false},
        PlayCase{"threeLoopBackwardFromEnd", 3, true, true, gotoPlay(3), "3", "3 2 1 3 2 1", "2 5", 3, true},
        PlayCase{"threeOnceBackwardFromStart", 3, false, true, nullptr, "1", "1 1", "", 0, false},
        PlayCase{"threeOnceFromFrameTwo", 3, false, false, gotoPlay(2), "2", "2 3 3", "1", 4, false},
        PlayCase{"stopAtZeroShowsFirst", 3, false, false, gotoStop(0), "1", "1 1", "", 1, false},
        PlayCase{"stopBeyondEndShowsLast", 3, true, false, gotoStop(99), "3", "3 3", "", 3, false},
        PlayCase{"resumeAfterStop", 3, false, false,
                 [](Zyfo_AnimatedSprite& s) {
                     // Resuming goes on from the frame stopped at, so this row expects the same
                     // steps as threeOnceFromFrameTwo.
                     s.gotoAndStop(2);
                     s.resume();
                 },
                 "2", "2 3 3", "1", 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The base class has no frames: its frame operations say so on the debug output and
// answer their neutral values, while the playing-state operations work.
TEST(AbstractAnimation, FrameOperationsReportThatAConcreteClassIsNeeded) {
    auto base = zyfo::make<Zyfo_AbstractAnimation>();
    LogCapture log;
    EXPECT_FALSE(base->deleteAnimation("a"));
    EXPECT_EQ(base->getTotalFramesByAnimation("a"), 0u);
    EXPECT_EQ(base->getCurrentFrame(), 0u);
    EXPECT_FALSE(base->hasAnimation("a"));
    // Unlike the other frame operations here, the base playAnimation answers true although it only
    // logs.
    EXPECT_TRUE(base->playAnimation("a"));
    EXPECT_FALSE(base->gotoAndStop(1));
    const std::string tail = " must be implemented in a concrete class";
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Zyfo_AbstractAnimation::deleteAnimation" + tail,
                             "Zyfo_AbstractAnimation::getTotalFramesByAnimation" + tail,
                             "Zyfo_AbstractAnimation::getCurrentFrame" + tail,
                             "Zyfo_AbstractAnimation::hasAnimation" + tail,
                             "Zyfo_AbstractAnimation::playAnimation" + tail,
                             "Zyfo_AbstractAnimation::gotoAndStop" + tail,
                         }));
    // In the base class playing is a plain state that needs no current animation; the sprite's
    // resume, tested further down, does need one.
    base->resume();
    EXPECT_TRUE(base->isPlaying());
    base->playReverse();
    base->playReverse();
    base->stop();
    EXPECT_FALSE(base->isPlaying());
    EXPECT_FALSE(base->loopEnabled());
}

TEST(AnimatedSprite, JoinsTheFrameLoopWhenBuiltAndLeavesItWhenDestroyed) {
    // Compared with the count found at the start, so elements already in the loop do not matter.
    int before = Zyfo_AbstractGameLoop::elementCount();
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), before + 1);
    EXPECT_EQ(sprite->numChildren(), 1);
    sprite->destroy();
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), before);
    EXPECT_EQ(sprite->numChildren(), 0);
    EXPECT_EQ(sprite->bitmap(), nullptr);
    // A destroyed sprite must put up with a late update and a second destroy.
    sprite->update();
    sprite->destroy();
}

TEST(AnimatedSprite, RefusalsAreLoggedAndLeaveTheStateAlone) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    auto a = animation(3, "a");
    // Starts after the sprite and the animation are built, so only the refusals below are
    // recorded.
    LogCapture log;
    const std::string fe = ";Framework Error";
    const std::string o = "Zyfo_AnimatedSprite::";

    EXPECT_FALSE(sprite->gotoAndStop(1));
    EXPECT_FALSE(sprite->gotoAndPlay(1));
    EXPECT_EQ(sprite->getTotalFramesCurrentAnimation(), 0u);
    EXPECT_EQ(sprite->getCurrentAnimationName(), "");
    EXPECT_TRUE(sprite->addAnimation("a", a));
    // A taken name, a blank name and a null animation are all refused with the same "already
    // exists" message.
    EXPECT_FALSE(sprite->addAnimation("a", a));
    EXPECT_FALSE(sprite->addAnimation("  ", a));
    EXPECT_FALSE(sprite->addAnimation("b", nullptr));
    EXPECT_FALSE(sprite->playAnimation(""));
    EXPECT_FALSE(sprite->playAnimation("missing"));
    EXPECT_FALSE(sprite->deleteAnimation("missing"));
    EXPECT_EQ(sprite->getTotalFramesByAnimation("missing"), 0u);
    EXPECT_EQ(sprite->getTotalFramesByAnimation("a"), 3u);
    EXPECT_FALSE(sprite->addAnimationFromLibrary("c", "", "x"));
    // The name "a" is taken, so the call is refused before the library is asked; a lookup would
    // have added the library's own message to the list.
    EXPECT_FALSE(sprite->addAnimationFromLibrary("a", "pkg", "x"));
    EXPECT_FALSE(sprite->replaceAnimationFromLibrary("nope", "pkg", "x"));
    // Both replaceAnimation refusals are silent, which is why the expected list ends with
    // replaceAnimationFromLibrary.
    EXPECT_FALSE(sprite->replaceAnimation("nope", a));
    EXPECT_FALSE(sprite->replaceAnimation("a", nullptr));

    std::vector<std::string> want = {
        o + "gotoAndStop;The current animation is null" + fe,
        o + "gotoAndPlay;The current animation is null" + fe,
        o + "getTotalFramesCurrentAnimation;There isn't a current animation playing" + fe,
        o + "getCurrentAnimationName;There isn't a current animation playing" + fe,
        o + "addAnimation;The animation already exists" + fe,
        o + "addAnimation;The animation already exists" + fe,
        o + "addAnimation;The animation already exists" + fe,
        o + "playAnimation;The parameter is null or empty" + fe,
        o + "playAnimation;The animation doesn't exists" + fe,
        o + "deleteAnimation;The animation doesn't exists or is null" + fe,
        o + "getTotalFramesByAnimation;The animation doesn't exists or is null" + fe,
        o + "addAnimationFromLibrary;One of the parameters is null" + fe,
        o + "addAnimationFromLibrary;One of the parameters is null" + fe,
        o + "replaceAnimationFromLibrary;One of the parameters is null" + fe,
    };
    EXPECT_EQ(log.messages(), want);
}

TEST(AnimatedSprite, LibraryMissIsLoggedAfterTheLibrarysOwnLog) {
    // The package has to exist first: an unused library answers that it is not initialized, not
    // that the animation is missing.
    Zyfo_AnimationLibrary::getInstance()->addAnimationToKey("pkg", fakeclips::colourClip(1), "one");
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    LogCapture log;
    EXPECT_FALSE(sprite->addAnimationFromLibrary("x", "pkg", "missing"));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_AnimationLibrary::getAnimation;The animation doesn't exists;Warning",
                                  "Zyfo_AnimatedSprite::addAnimationFromLibrary;Doesn't exists the animation key "
                                  "in the library;Framework Error"}));
    // The failed attempt did not reserve "x", so the same name can still be added.
    EXPECT_TRUE(sprite->addAnimationFromLibrary("x", "pkg", "one"));
    EXPECT_EQ(sprite->getTotalFramesByAnimation("x"), 1u);
}

TEST(AnimatedSprite, UnknownPlayKeepsThePreviousAnimationPlaying) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    sprite->addAnimation("a", animation(3, "a"));
    sprite->playAnimation("a", true);
    sprite->update();
    EXPECT_FALSE(sprite->playAnimation("missing"));
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->getCurrentAnimationName(), "a");
    // The refused play did not rewind: the first update showed frame 1, this one shows 2. A
    // restart would show 1 again.
    sprite->update();
    EXPECT_EQ(shown(*sprite), 2);
}

TEST(AnimatedSprite, CurrentAnimationCannotBeDeletedEvenWhenStopped) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    sprite->addAnimation("local", animation(3, "libraryKey"));
    sprite->addAnimation("other", animation(2, "otherKey"));
    sprite->playAnimation("local");
    sprite->stop();
    LogCapture log;
    // The refusal compares the animation's own name, not the local one.
    EXPECT_TRUE(sprite->deleteAnimation("other"));
    // Only the sprite's entry goes; the animation stays current, as its name on the next check
    // shows.
    EXPECT_TRUE(sprite->deleteAnimation("local"));
    EXPECT_EQ(sprite->getCurrentAnimationName(), "libraryKey");

    // Registers the current animation under its own name, so key and name now agree and deletion
    // is refused, even though the sprite was stopped above.
    sprite->addAnimation("libraryKey", sprite->currentAnimation());
    EXPECT_FALSE(sprite->deleteAnimation("libraryKey"));
    EXPECT_TRUE(log.logged("Zyfo_AnimatedSprite::deleteAnimation;The animation is playing;Framework Error"));
    EXPECT_TRUE(sprite->hasAnimation("libraryKey"));
}

TEST(AnimatedSprite, ReplacingTheCurrentNameWaitsForTheNextPlay) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    auto first = animation(3, "first");
    auto second = animation(3, "second");
    sprite->addAnimation("a", first);
    sprite->playAnimation("a");
    EXPECT_TRUE(sprite->replaceAnimation("a", second));
    // The old animation keeps running, and its first update shows frame 1 again.
    sprite->update();
    EXPECT_EQ(sprite->currentAnimation(), first);
    EXPECT_EQ(sprite->bitmap()->bitmapData(), first->getFrame(1)->bData());
    // Playing looks the name up anew and shows the replacement's first frame without waiting for
    // an update.
    sprite->playAnimation("a");
    EXPECT_EQ(sprite->bitmap()->bitmapData(), second->getFrame(1)->bData());
}

TEST(AnimatedSprite, FramesAreShownAtTheirRegistrationPoint) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    auto a = animation(2);
    sprite->addAnimation("a", a);
    sprite->playAnimation("a");
    // The bitmap is shifted back by the registration point, so the clip's origin falls on the
    // sprite's origin: a point of (3,3) puts the bitmap at (-3,-3).
    EXPECT_DOUBLE_EQ(sprite->bitmap()->x(), -a->getFrame(1)->point().x);
    EXPECT_DOUBLE_EQ(sprite->bitmap()->y(), -a->getFrame(1)->point().y);
}

TEST(AnimatedSprite, DestroyLeavesTheSharedAnimationToOtherSprites) {
    auto a = animation(3);
    auto one = zyfo::make<Zyfo_AnimatedSprite>();
    auto two = zyfo::make<Zyfo_AnimatedSprite>();
    one->addAnimation("a", a);
    two->addAnimation("a", a);
    one->playAnimation("a");
    two->playAnimation("a");
    one->destroy();
    EXPECT_FALSE(one->hasAnimation("a"));
    EXPECT_EQ(one->currentAnimation(), nullptr);
    // Asserted before the frames are used, because a released animation has none and getFrame(1)
    // would have nothing to return.
    ASSERT_EQ(a->frameCount(), 3u);
    ASSERT_TRUE(a->getFrame(1)->bData());
    EXPECT_FALSE(a->getFrame(1)->bData()->disposed());
    two->update();
    two->update();
    EXPECT_EQ(shown(*two), 2);
}

// Faults mended: without a current animation, resume and checkCollision do nothing.
TEST(AnimatedSprite, NoCurrentAnimationResumeAndCollisionAreHarmless) {
    auto sprite = zyfo::make<Zyfo_AnimatedSprite>();
    auto other = zyfo::make<Zyfo_AnimatedSprite>();
    other->addAnimation("a", animation(1));
    other->playAnimation("a");
    // Must not set the playing state, as there would be no frame for update to show.
    sprite->resume();
    EXPECT_FALSE(sprite->isPlaying());
    sprite->update();
    EXPECT_FALSE(sprite->checkCollision(other));
    EXPECT_FALSE(other->checkCollision(sprite));
    EXPECT_FALSE(other->checkCollision(nullptr));
}

// Each frame is a 10x10 opaque square inside a transparent margin of 3.
TEST(AnimatedSprite, CheckCollisionTestsOpaquePixels) {
    auto a = animation(1);
    auto one = zyfo::make<Zyfo_AnimatedSprite>();
    auto two = zyfo::make<Zyfo_AnimatedSprite>();
    for (auto& s : {one, two}) {
        s->addAnimation("a", a);
        s->playAnimation("a");
    }
    // The squares are 10 wide, the pictures 16 with their margins. At 9 the squares share one
    // column and hit. At 11 and 15 the pictures still overlap, by 5 and 1 columns, but no opaque
    // pixels meet, so a test of rectangles alone would fail here. At 40 the pictures are apart.
    // Both directions must agree.
    struct Case {
        double dx;
        bool hit;
    } cases[] = {{0, true}, {9, true}, {11, false}, {15, false}, {40, false}};
    for (auto c : cases) {
        two->setX(c.dx);
        EXPECT_EQ(one->checkCollision(two), c.hit) << "dx " << c.dx;
        EXPECT_EQ(two->checkCollision(one), c.hit) << "dx " << c.dx;
    }
}

}  // namespace
