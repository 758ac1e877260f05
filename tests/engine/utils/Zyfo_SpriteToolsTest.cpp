/*
 * Checks how a clip becomes a list of prerendered frames, how a single object is drawn into a
 * bitmap, and the helpers that sort and clear children. Most cases sit in two parameter tables,
 * one of timeline labels and one of picture sizes, each run by a single TEST_P body. For the label
 * table, describe reads a finished sequence back as text such as "1 2 3 3", so that a case can
 * state its result as a list of timeline frames. Tests that look at log output create their
 * LogCapture before calling createSecuence, since the messages are written during that call.
 */
#include "engine/utils/Zyfo_SpriteTools.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/display/FakeClips.h"
#include "engine/log_capture.h"

using fakeclips::colourClip;
using fakeclips::sourceFrame;

namespace {

struct Rendered {
    std::string sources;  // timeline frame of each entry, space separated
    // Starts true and is only ever cleared, so one mismatched pair of entries is enough to fail
    // the case.
    bool sharingMatchesSources = true;
};

// Which timeline frame each entry shows, and whether entries share one frame object
// exactly when they show the same timeline frame (every timeline frame is rendered at
// most once, so a repeat must be a reference, never a new picture).
Rendered describe(const Zyfo_StructSecuence& seq) {
    Rendered r;
    const auto& list = seq.frameSecuence();
    std::ostringstream out;
    for (size_t i = 0; i < list.size(); ++i) out << (i ? " " : "") << sourceFrame(list[i]);
    r.sources = out.str();
    // Every pair is compared in both directions: equal sources with different objects mean a frame
    // was rendered twice, and different sources with one object mean a wrong reference.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j)
            if ((sourceFrame(list[i]) == sourceFrame(list[j])) != (list[i] == list[j])) r.sharingMatchesSources = false;
    return r;
}

struct PrerenderCase {
    const char* name;
    int frames;
    // Label text and the 1-based timeline frame it sits on. The text reads as
    // command_id:parameter, and the id ties a loopIn or skipIn to its Out label.
    std::vector<std::pair<std::string, int>> labels;
    // Expected entries in order, in the form describe writes. Their number can differ from frames:
    // loop passes may run past the end of the clip, and an entry without a picture is left out.
    const char* sources;
    std::vector<std::string> logs;  // "message;type" of the createSecuence origin or addFrame
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PrerenderCase& c, std::ostream* os) { *os << c.name; }

class PrerenderTable : public ::testing::TestWithParam<PrerenderCase> {};

TEST_P(PrerenderTable, EntriesShowTheseTimelineFrames) {
    const auto& c = GetParam();
    auto clip = colourClip(c.frames, c.labels);
    LogCapture log;
    auto seq = Zyfo_SpriteTools::createSecuence(clip);
    Rendered r = describe(*seq);
    EXPECT_EQ(r.sources, c.sources);
    EXPECT_TRUE(r.sharingMatchesSources);
    std::vector<std::string> logs;
    // A captured message reads origin;message;type. Cutting through the first semicolon drops the
    // origin, so the table need not say which method logged.
    for (auto& m : log.messages()) logs.push_back(m.substr(m.find(';') + 1));
    EXPECT_EQ(logs, c.logs);
}

// Expected where a frame has no picture to refer to. Nothing is added for it, so
// "idemWithoutParameter" gets three entries from four frames and timeline frame 4 moves up to
// third place.
const char* NULL_FRAME = "NULL parameter!.;Framework Error";

// In "loop" the body 3 to 5 gets two extra passes: 6 entries take the place of timeline frames 6
// to 11, and rendering goes on at 12. With only 8 frames the passes still run in full and nothing
// follows. In "skip" frames 4 to 7 repeat frame 3, the one before skipIn; a skip from frame 1 has
// none before it and repeats frame 1. In "reuseLoop" entries 5 and 6 refer to loop frames 2 and 3,
// then rendering goes on at 7. An idem or reuse whose target is not there leaves the frame to
// render itself.
INSTANTIATE_TEST_SUITE_P(
    Labels, PrerenderTable,
    ::testing::Values(
        PrerenderCase{"plain", 4, {}, "1 2 3 4", {}},
        PrerenderCase{"loop", 12, {{"loopIn_1:2", 3}, {"loopOut_1", 5}}, "1 2 3 4 5 3 4 5 3 4 5 12", {}},
        PrerenderCase{"loopLongerThanClip", 8, {{"loopIn_1:2", 3}, {"loopOut_1", 5}}, "1 2 3 4 5 3 4 5 3 4 5", {}},
        PrerenderCase{"loopWithoutCount", 4, {{"loopIn_1", 2}, {"loopOut_1", 3}}, "1 2 3 4", {}},
        PrerenderCase{"loopOutAlone", 3, {{"loopOut_1", 2}}, "1 2 3", {}},
        PrerenderCase{"skip", 10, {{"skipIn_1", 4}, {"skipOut_1", 7}}, "1 2 3 3 3 3 3 8 9 10", {}},
        PrerenderCase{"skipFromFirstFrame", 5, {{"skipIn_1", 1}, {"skipOut_1", 4}}, "1 1 1 1 5", {}},
        PrerenderCase{"skipOutAlone", 4, {{"skipOut_1", 3}}, "1 2 4", {NULL_FRAME, NULL_FRAME, NULL_FRAME}},
        PrerenderCase{"idem", 7, {{"idem_1:2", 6}}, "1 2 3 4 5 2 7", {}},
        PrerenderCase{"idemWithoutParameter", 4, {{"idem_1", 3}}, "1 2 4", {NULL_FRAME}},
        PrerenderCase{"idemOfALaterFrame", 4, {{"idem_1:9", 3}}, "1 2 3 4", {}},
        PrerenderCase{"reuseLoop", 9, {{"loopIn_1", 2}, {"loopOut_1", 3}, {"reuseLoop_a:1", 5}},
                      "1 2 3 4 2 3 7 8 9", {}},
        // The first reuse now counts as the loop's latest start, after its end: the
        // second one renders its own frame.
        PrerenderCase{"doubleReuseLoop", 9,
                      {{"loopIn_1", 2}, {"loopOut_1", 3}, {"reuseLoop_a:1", 5}, {"reuseLoop_b:1", 7}},
                      "1 2 3 4 2 3 7 8 9", {}},
        PrerenderCase{"reuseOfUnknownLoop", 4, {{"reuseLoop_a:7", 3}}, "1 2 3 4", {}},
        PrerenderCase{"unknownCommandsRender", 4, {{"foo_1:3", 2}, {"plainLabel", 3}}, "1 2 3 4", {}},
        PrerenderCase{"malformedCount", 4, {{"loopIn_1:abc", 2}, {"loopOut_1", 3}}, "1 2 3 4", {}},
        PrerenderCase{"countWithBlanksAndSign", 6, {{"loopIn_1: +1", 2}, {"loopOut_1", 3}}, "1 2 3 2 3 6",
                      {}},
        // A negative count would move the render backwards for ever; it counts as 0.
        PrerenderCase{"negativeCount", 4, {{"loopIn_1:-5", 2}, {"loopOut_1", 3}}, "1 2 3 4",
                      {"Loop count out of range, limited: loopIn_1:-5;Warning"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prerender, HugeLoopCountIsLimitedAndLogged) {
    auto clip = colourClip(3, {{"loopIn_1:99999999999", 1}, {"loopOut_1", 2}});
    LogCapture log;
    auto seq = Zyfo_SpriteTools::createSecuence(clip);
    // The loop body is 2 frames: one first pass plus MAX_LOOP_REPEAT further passes. Timeline
    // frame 3 is missing because the repeats already run past the end of the clip.
    const int n = 2 + 2 * Zyfo_SpriteTools::MAX_LOOP_REPEAT;
    ASSERT_EQ(seq->frameSecuence().size(), size_t(n));
    // getFrame counts from 1 and n is even, so the last two entries must be the very objects of
    // timeline frames 1 and 2.
    EXPECT_EQ(seq->getFrame(n - 1), seq->getFrame(1));
    EXPECT_EQ(seq->getFrame(n), seq->getFrame(2));
    EXPECT_TRUE(log.logged(
        "Zyfo_SpriteTools::createSecuence;Loop count out of range, limited: loopIn_1:99999999999;Warning"));
}

TEST(Prerender, LabelsOffRendersEveryFrameOnce) {
    // The same kinds of label would change the sequence if they were read; with the last argument
    // false they must have no effect.
    auto clip = colourClip(5, {{"loopIn_1:2", 2}, {"loopOut_1", 3}, {"idem_1:1", 5}});
    auto seq = Zyfo_SpriteTools::createSecuence(clip, 3, false);
    EXPECT_EQ(describe(*seq).sources, "1 2 3 4 5");
}

TEST(Prerender, LoopedFramesAreNeverDrawnAndClipStaysAtLastVisitedFrame) {
    auto clip = colourClip(12, {{"loopIn_1:2", 3}, {"loopOut_1", 5}});
    std::vector<int> entered;
    // The scripts record each frame the playhead enters. The repeats add no entries here because
    // they reuse finished frames, and the playhead jumps from 5 straight to 12.
    for (int f = 1; f <= 12; ++f) clip->addFrameScript(f, [&entered, f] { entered.push_back(f); });
    Zyfo_SpriteTools::createSecuence(clip);
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4, 5, 12}));  // frame 1 was already showing
    EXPECT_EQ(clip->currentFrame(), 12);
}

// A nested clip first met on outer frame 5 starts there at its own frame 1, advances one
// frame per outer frame, wraps after its last, and is put back at frame 1 afterwards.
TEST(Prerender, NestedClipKeepsThePhaseOfItsFirstAppearance) {
    // Outer frames 5 to 9 also show a nested clip of 3 frames at x = 20, whose frame g
    // paints frameColor(g + 20).
    auto lib = fakeclips::library(
        fakeclips::colourClipXml("Nested", 3, {}, 20) +
        fakeclips::colourClipXml("Outer", 9, {}, 0,
                                 "<place frames=\"5-9\" depth=\"2\" x=\"20\"><clip class=\"Nested\"/></place>"));
    auto outer = lib->createClip("Outer");
    auto seq = Zyfo_SpriteTools::createSecuence(outer);
    ASSERT_EQ(seq->frameSecuence().size(), 9u);
    std::vector<int> nestedShown;
    for (int i = 5; i <= 9; ++i) {
        auto f = seq->getFrame(i);
        // The registration point is where the object's own origin lies in the bitmap. Adding (25,
        // 5) to it samples 5 pixels inside the nested clip, which is placed at x = 20.
        rt::Point reg = f->point();
        uint32_t c = f->bData()->getPixel32(int(reg.x) + 25, int(reg.y) + 5);
        // The red byte divided by 10 gives the colour index, and taking off the offset of 20
        // leaves the nested frame: a red of 220 gives 22, so nested frame 2.
        nestedShown.push_back(int((c >> 16) & 0xFF) / 10 - 20);
    }
    EXPECT_EQ(nestedShown, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(describe(*seq).sources, "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(outer->currentFrame(), 9);
    // The nested clip was placed at depth 2, above the outer picture, so it is the last child. The
    // outer clip still stands on frame 9, where the nested one is on display.
    auto nested = std::dynamic_pointer_cast<rt::MovieClip>(outer->getChildAt(outer->numChildren() - 1));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->currentFrame(), 1);
}

TEST(Prerender, NullClipGivesAnEmptySequence) {
    EXPECT_TRUE(Zyfo_SpriteTools::createSecuence(nullptr)->frameSecuence().empty());
}

// processBitmap: size = bounds + 2 * margin, truncated; registration = (-ox, -oy).
struct PictureCase {
    const char* name;
    rt::Rectangle rect;  // drawn in the object's own space; empty: nothing drawn
    double scale;
    // With nullopt the function uses its own margin, which the expected sizes below put at 3
    // pixels on each side.
    std::optional<rt::Point> margin;
    int width, height;
    rt::Point registration;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class ProcessBitmapTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ProcessBitmapTable, SizeAndRegistrationPoint) {
    const auto& c = GetParam();
    auto obj = std::make_shared<rt::Sprite>();
    if (!c.rect.isEmpty()) {
        obj->graphics().beginFill(0xFF0000);
        obj->graphics().drawRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        obj->graphics().endFill();
    }
    obj->setScaleX(c.scale);
    obj->setScaleY(c.scale);
    auto f = Zyfo_SpriteTools::processBitmap(obj, c.margin);
    ASSERT_TRUE(f && f->bData());
    EXPECT_EQ(f->bData()->width(), c.width);
    EXPECT_EQ(f->bData()->height(), c.height);
    EXPECT_DOUBLE_EQ(f->point().x, c.registration.x);
    EXPECT_DOUBLE_EQ(f->point().y, c.registration.y);
}

// In "negativeBounds" the width is 40 + 2 * 3 = 46 and the left edge is -20 - 3 = -23, hence
// registration x 23. Scale counts before the margin: 40 * 2 + 6 = 86. A margin smaller than the
// object's offset gives a negative registration, as 5 - 1 = 4 gives -4. Fractions are cut after
// the margin is added, 10.7 + 6 to 16. An empty object without margin would be 0 by 0, so the size
// is raised to one pixel.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ProcessBitmapTable,
    ::testing::Values(PictureCase{"negativeBounds", {-20, -10, 40, 30}, 1, std::nullopt, 46, 36, {23, 13}},
                      PictureCase{"scaled", {-20, -10, 40, 30}, 2, std::nullopt, 86, 66, {43, 23}},
                      PictureCase{"ownMargin", {5, 5, 10, 10}, 1, rt::Point{1, 2}, 12, 14, {-4, -3}},
                      PictureCase{"fractionalSizeIsTruncated", {0, 0, 10.7, 5.2}, 1, std::nullopt, 16, 11, {3, 3}},
                      PictureCase{"emptyObject", {}, 1, std::nullopt, 6, 6, {3, 3}},
                      PictureCase{"emptyObjectWithoutMarginIsOnePixel", {}, 1, rt::Point{0, 0}, 1, 1, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessBitmap, ObjectIsDrawnFromTheMarginAndTheRestIsFill) {
    auto obj = std::make_shared<rt::Sprite>();
    obj->graphics().beginFill(0x0000FF);
    obj->graphics().drawRect(-20, -10, 40, 30);
    obj->graphics().endFill();
    auto clear = Zyfo_SpriteTools::processBitmap(obj, std::nullopt);
    // The 40 by 30 picture starts right after the 3 pixel margin, so its corners are (3, 3) and
    // (42, 32). One pixel further out on either corner must be fully transparent.
    EXPECT_EQ(clear->bData()->getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(clear->bData()->getPixel32(42, 32), 0xFF0000FFu);
    EXPECT_EQ(clear->bData()->getPixel32(2, 2) >> 24, 0u);
    EXPECT_EQ(clear->bData()->getPixel32(43, 33) >> 24, 0u);
    // With the last argument false the margin is filled with opaque white instead. Pixel (23, 13)
    // is the object's origin, inside the drawn rectangle.
    auto opaque = Zyfo_SpriteTools::getBitmapFromSource(obj, std::nullopt, false);
    EXPECT_EQ(opaque->bData()->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(opaque->bData()->getPixel32(23, 13), 0xFF0000FFu);
}

TEST(SpriteTools, DeepSortOrdersByYAndKeepsTiesInOrder) {
    auto box = std::make_shared<rt::Sprite>();
    std::vector<std::pair<std::string, double>> kids = {{"a", 30}, {"b", 10}, {"c", 30}, {"d", 0}, {"e", 10}};
    for (auto& [name, y] : kids) {
        auto s = std::make_shared<rt::Sprite>();
        s->setName(name);
        s->setY(y);
        box->addChild(s);
    }
    Zyfo_SpriteTools::deepSort(box);
    std::string order;
    // Expected by y: d at 0, b and e at 10, a and c at 30. Within each tie the order of adding
    // decides, so an unstable sort could fail here.
    for (auto& ch : box->children()) order += ch->name();
    EXPECT_EQ(order, "dbeac");
}

TEST(SpriteTools, CleanChildsRemovesEveryChildAndIgnoresNull) {
    auto box = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 3; ++i) box->addChild(std::make_shared<rt::Sprite>());
    Zyfo_SpriteTools::cleanChildsMovieclip(box);
    EXPECT_EQ(box->numChildren(), 0);
    // Nothing to compare: the check is that the call returns.
    Zyfo_SpriteTools::cleanChildsMovieclip(nullptr);
}

TEST(SpriteTools, BitmapFromDisplayObjectCutsNegativeContent) {
    auto obj = std::make_shared<rt::Sprite>();
    obj->graphics().beginFill(0x00FF00);
    obj->graphics().drawRect(-5, 0, 10, 4);
    obj->graphics().endFill();
    auto bmp = Zyfo_SpriteTools::getBitmapFromDisplayObject(obj);
    ASSERT_TRUE(bmp->bitmapData());
    // The bitmap is as wide as the object, but the drawing is not shifted to fit. Of x from -5 to
    // 5 only the right half lands in columns 0 to 4, and columns 5 to 9 stay transparent.
    EXPECT_EQ(bmp->bitmapData()->width(), 10);
    EXPECT_EQ(bmp->bitmapData()->getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(bmp->bitmapData()->getPixel32(7, 2) >> 24, 0u);
}

}  // namespace
