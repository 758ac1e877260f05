/*
 * Checks the display object helpers on small objects built in memory: copying an object, stopping
 * and playing nested clips, drawing an object into a bitmap, and finding and scripting frames. The
 * snapshot test reads single pixels to prove which part of the drawing was kept. Null arguments
 * are tried on most helpers and give null, 0 or no effect.
 */
#include "engine/utils/Zyfo_DisplayObjectTools.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/stage/StageTestSupport.h"
#include "platform/library.h"

using T = Zyfo_DisplayObjectTools;
using stagetest::LogTap;

namespace {
// The rectangle is drawn at x, y inside the shape's own coordinates, while the shape stays at 0,
// 0. A negative x therefore puts content to the left of the origin.
std::shared_ptr<rt::Shape> box(double x, double y, double w, double h, uint32_t rgb = 0xFF0000) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Builds a clip from a bare definition that has a frame count and labels but no art, which is
// enough for looking up labels and moving between frames.
std::shared_ptr<rt::MovieClip> clipWithLabels(std::vector<rt::FrameLabel> labels, int frames = 10) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->className = "";
    def->totalFrames = frames;
    def->labels = std::move(labels);
    return std::make_shared<rt::MovieClip>(def);
}
}  // namespace

TEST(Zyfo_DisplayObjectTools, DuplicateKeepsClassAndLookButNotPlace) {
    // One object of each class, so that a copy made as a common base class would fail the typeid
    // check.
    const std::vector<rt::DisplayObjectPtr> originals = {std::make_shared<rt::Sprite>(),
                                                         std::make_shared<rt::MovieClip>(), box(0, 0, 5, 5),
                                                         std::make_shared<rt::Bitmap>()};
    for (const auto& o : originals) {
        auto parent = std::make_shared<rt::Sprite>();
        // The original gets a parent so that the copy's missing parent, checked below, means
        // something.
        parent->addChild(o);
        o->setX(12);
        o->setY(-3);
        o->setScaleX(2);
        o->setRotation(30);
        o->setAlpha(0.5);
        o->colorTransform.setColor(0x336699);
        o->filters = {rt::Filter{rt::Filter::GLOW, 0x00FF00}};
        o->cacheAsBitmap = true;
        o->opaqueBackground = 0x112233;

        auto copy = T::duplicateDisplayObject(o);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, o);
        // typeid on the dereferenced pointers gives the class of the object itself, not of the
        // pointer.
        EXPECT_EQ(typeid(*copy), typeid(*o));
        EXPECT_EQ(copy->parent(), nullptr);
        // The matrix holds position, scale and rotation, so the copy keeps these although it
        // belongs to no container.
        EXPECT_EQ(copy->matrix(), o->matrix());
        EXPECT_EQ(copy->alpha(), 0.5);
        EXPECT_EQ(copy->colorTransform, o->colorTransform);
        EXPECT_EQ(copy->filters, o->filters);
        EXPECT_TRUE(copy->cacheAsBitmap);
        EXPECT_EQ(copy->opaqueBackground, std::optional<uint32_t>(0x112233));
    }
    EXPECT_EQ(T::duplicateDisplayObject(nullptr), nullptr);
}

TEST(Zyfo_DisplayObjectTools, StopAndPlayReachEveryClipBelowTheContainer) {
    auto top = std::make_shared<rt::MovieClip>();
    auto child = std::make_shared<rt::MovieClip>();
    auto grandchild = std::make_shared<rt::MovieClip>();
    // A sprite has no frames itself, but the walk has to go through it to reach the clip below.
    auto plain = std::make_shared<rt::Sprite>();
    auto underPlain = std::make_shared<rt::MovieClip>();
    top->addChild(child);
    child->addChild(grandchild);
    top->addChild(plain);
    plain->addChild(underPlain);

    T::stopAllChildMovieClips(top);
    EXPECT_TRUE(top->isPlaying());  // the container itself is left alone
    for (auto& c : {child, grandchild, underPlain}) EXPECT_FALSE(c->isPlaying());
    // Stopped by hand, so that the check after playing can show the container was not started
    // either.
    top->stop();
    T::playAllChildMovieClips(top);
    EXPECT_FALSE(top->isPlaying());
    for (auto& c : {child, grandchild, underPlain}) EXPECT_TRUE(c->isPlaying());
    // Nothing to compare: the call just has to return.
    T::stopAllChildMovieClips(nullptr);
}

TEST(Zyfo_DisplayObjectTools, SnapshotIsTheParentSizeDrawnFromTheOrigin) {
    struct Case {
        const char* name;
        double x, y, w, h, scaleX;
        int bw, bh;
        // Pixels that must be filled and pixels that must be see-through.
        std::vector<std::pair<int, int>> opaque, clear;
    };
    // Scaled: 10 * 2 makes the picture 20 wide, but the box fills columns 0 to 9, so 10 and 19 are
    // clear. Left of origin: a box from -4 to 6 leaves columns 0 to 5 filled and 6 to 9 clear.
    // Fraction: 10.7 by 5.9 becomes 10 by 5.
    const Case cases[] = {
        {"plain box", 0, 0, 10, 5, 1, 10, 5, {{0, 0}, {9, 4}}, {}},
        // The own scale sizes the picture, but the drawing is unscaled.
        {"scaled", 0, 0, 10, 5, 2, 20, 5, {{9, 2}}, {{10, 2}, {19, 2}}},
        // Content left of the origin is cut off.
        {"left of origin", -4, 0, 10, 5, 1, 10, 5, {{0, 0}, {5, 4}}, {{6, 0}, {9, 4}}},
        {"fraction cut off", 0, 0, 10.7, 5.9, 1, 10, 5, {{9, 4}}, {}},
    };
    for (const auto& c : cases) {
        auto s = box(c.x, c.y, c.w, c.h);
        s->setScaleX(c.scaleX);
        s->setX(100);  // its own position plays no part
        auto bmp = T::getBitmapFromDisplayObject(s);
        ASSERT_NE(bmp, nullptr) << c.name;
        const auto& d = bmp->bitmapData();
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->width(), c.bw) << c.name;
        EXPECT_EQ(d->height(), c.bh) << c.name;
        EXPECT_TRUE(d->transparent()) << c.name;
        // Full alpha in the top byte, then the default red of the box.
        for (auto [x, y] : c.opaque) EXPECT_EQ(d->getPixel32(x, y), 0xFFFF0000u) << c.name << " " << x << "," << y;
        // Shifting by 24 leaves the alpha alone, as the colour of a clear pixel does not matter.
        for (auto [x, y] : c.clear) EXPECT_EQ(d->getPixel32(x, y) >> 24, 0u) << c.name << " " << x << "," << y;
    }
    LogTap tap;
    // An empty sprite has no size to draw, so the result is null with one log line.
    EXPECT_EQ(T::getBitmapDataFromDisplayObject(std::make_shared<rt::Sprite>()), nullptr);
    EXPECT_EQ(tap.lines().size(), 1u);
    EXPECT_EQ(T::getBitmapDataFromDisplayObject(nullptr), nullptr);
}

TEST(Zyfo_DisplayObjectTools, FrameLabelsAndInjectedScripts) {
    // The label intro stands on frames 3 and 9, and the lookup has to return the first.
    auto clip = clipWithLabels({{"intro", 3}, {"loop", 7}, {"intro", 9}});
    EXPECT_EQ(T::getFrameNumberFromLabel(clip, "intro"), 3);
    EXPECT_EQ(T::getFrameNumberFromLabel(clip, "loop"), 7);
    // 0 can mean "not found" because frame numbers start at 1.
    EXPECT_EQ(T::getFrameNumberFromLabel(clip, "outro"), 0);
    EXPECT_EQ(T::getFrameNumberFromLabel(nullptr, "intro"), 0);

    std::vector<std::string> ran;
    T::injectFrame(clip, 4, [&] { ran.push_back("first"); });
    T::injectFrame(clip, 4, [&] { ran.push_back("second"); });  // replaces
    clip->gotoAndStop(4);
    EXPECT_TRUE(ran.empty());
    clip->gotoAndStop(5);  // frame index 4 is frame number 5
    // Leaving frame 5 and coming back enters it again, so the replaced script runs twice in total.
    clip->gotoAndStop(1);
    clip->gotoAndStop(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}
