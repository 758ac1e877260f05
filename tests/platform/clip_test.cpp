/*
 * Checks movie clip timelines: jumps, labels, frame scripts, and the children that come and go as
 * the frame changes. Most tests build a clip from the same ten-frame definition and compare its
 * child list as a string of names. They step the clip by hand, with advanceTimeline or a goto
 * call; the last two put it on the runtime's stage instead. Those two reset the shared runtime
 * before and after, so nothing left on the stage passes from one test to another.
 */
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/trace_capture.h"
#include "factory_guard.h"

using namespace rt;

namespace {

using testutil::FactoryGuard;

// Both first and last belong to the span: with 1-3 and 4-6 at one depth, frame 3 shows the first
// placement and frame 4 the second. The x value differs per placement, so two children with the
// same name can be told apart.
Placement placement(int first, int last, int depth, const std::string& name, double x = 0) {
    Placement p;
    p.firstFrame = first;
    p.lastFrame = last;
    p.depth = depth;
    p.name = name;
    p.matrix = Matrix::translation(x, 0);
    return p;
}

// Ten frames, labels on 1, 4 and 8; "a" spans 1-10 at depth 1, "b" 1-3 at depth 2 and
// a new "b" 4-6 at the same depth, "c" 5-10 at depth 0 (under "a").
std::shared_ptr<ClipDefinition> tenFrames() {
    auto d = std::make_shared<ClipDefinition>();
    d->className = "TenFrames";
    d->totalFrames = 10;
    d->labels = {{"start", 1}, {"middle", 4}, {"end", 8}};
    // The list is not in depth order: "c" stands last but has the lowest depth, so the child order
    // must come from depth and not from this list.
    d->placements = {placement(1, 10, 1, "a", 1), placement(1, 3, 2, "b", 2), placement(4, 6, 2, "b", 3),
                     placement(5, 10, 0, "c", 4)};
    return d;
}

// Reads the children from index 0 up, so the bottom one comes first; a child without a name shows
// as "?".
std::string names(const DisplayObjectContainer& c) {
    std::string s;
    for (const auto& ch : c.children()) s += ch->name().empty() ? "?" : ch->name();
    return s;
}

}  // namespace

// One jump and the state it must leave. The act runs on a clip stopped at frame 6, and traced
// tells whether it must write a trace line.
struct GotoCase {
    const char* name;
    std::function<void(MovieClip&)> act;
    int frame;
    bool playing;
    const char* label;
    bool traced;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class ClipGoto : public ::testing::TestWithParam<GotoCase> {};

TEST_P(ClipGoto, FramesLabelsAndClamping) {
    const auto& c = GetParam();
    TraceCapture tc;
    auto clip = make<MovieClip>(tenFrames());
    // Frame 6 has no label and is neither end of the timeline, so a call that changes nothing can
    // be told from one that lands on frame 1 or 10.
    clip->gotoAndStop(6);
    // Drops what building the clip and the first jump may have traced, so the check below concerns
    // the act alone.
    tc.lines.clear();
    c.act(*clip);
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.name;
    EXPECT_EQ(clip->isPlaying(), c.playing) << c.name;
    EXPECT_EQ(clip->currentLabel(), c.label) << c.name;
    EXPECT_EQ(!tc.lines.empty(), c.traced) << c.name;
}

// Numbers outside 1 to 10 are clamped without a trace: 0 and -5 give 1, and 99 gives 10. An
// unknown label leaves both the frame and the play state alone, which is why "unknown_label_stop"
// is still playing afterwards. The names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipGoto,
    ::testing::Values(
        GotoCase{"stop_at_number", [](MovieClip& m) { m.gotoAndStop(4); }, 4, false, "middle", false},
        GotoCase{"play_at_number", [](MovieClip& m) { m.gotoAndPlay(2); }, 2, true, "", false},
        GotoCase{"below_one_is_one", [](MovieClip& m) { m.gotoAndStop(0); }, 1, false, "start", false},
        GotoCase{"negative_is_one", [](MovieClip& m) { m.gotoAndPlay(-5); }, 1, true, "start", false},
        GotoCase{"above_total_is_last", [](MovieClip& m) { m.gotoAndStop(99); }, 10, false, "", false},
        GotoCase{"label", [](MovieClip& m) { m.gotoAndStop("end"); }, 8, false, "end", false},
        GotoCase{"label_play", [](MovieClip& m) { m.gotoAndPlay("middle"); }, 4, true, "middle", false},
        GotoCase{"unknown_label_changes_nothing", [](MovieClip& m) { m.gotoAndPlay("nowhere"); }, 6, false, "", true},
        GotoCase{"unknown_label_stop", [](MovieClip& m) { m.play(); m.gotoAndStop("nowhere"); }, 6, true, "", true},
        GotoCase{"next_frame_stops", [](MovieClip& m) { m.play(); m.nextFrame(); }, 7, false, "", false},
        GotoCase{"next_frame_at_end_stays", [](MovieClip& m) { m.gotoAndStop(10); m.nextFrame(); }, 10, false, "", false},
        GotoCase{"prev_frame", [](MovieClip& m) { m.prevFrame(); }, 5, false, "", false},
        GotoCase{"prev_frame_at_start_stays", [](MovieClip& m) { m.gotoAndStop(1); m.prevFrame(); }, 1, false, "start", false},
        GotoCase{"label_only_on_its_own_frame", [](MovieClip& m) { m.gotoAndStop(5); }, 5, false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clip, LabelsAndTotals) {
    auto clip = make<MovieClip>(tenFrames());
    EXPECT_EQ(clip->totalFrames(), 10);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentLabels().size(), 3u);
    EXPECT_EQ(clip->currentLabels()[1], (FrameLabel{"middle", 4}));
    EXPECT_EQ(clip->frameOfLabel("end"), 8);
    // Frames count from 1, so 0 is free to mean that there is no such label.
    EXPECT_EQ(clip->frameOfLabel("none"), 0);
    EXPECT_EQ(clip->className(), "TenFrames");

    MovieClip code;  // made in code: one empty frame
    EXPECT_EQ(code.totalFrames(), 1);
    EXPECT_TRUE(code.currentLabels().empty());
    // With one frame in total, 5 is clamped to 1, and the step below has nowhere else to go.
    code.gotoAndStop(5);
    EXPECT_EQ(code.currentFrame(), 1);
    code.play();
    code.advanceTimeline();
    EXPECT_EQ(code.currentFrame(), 1);
}

// A child belongs to its placement, not to its name. As long as the frame stays within the span,
// the same object is kept with all that code has set on it; when another placement takes over the
// depth, a new object is made.
TEST(Clip, ChildrenKeepIdentityAcrossFramesAndNewPlacementsMakeNewObjects) {
    auto clip = make<MovieClip>(tenFrames());
    EXPECT_EQ(names(*clip), "ab");
    auto a = clip->getChildByName("a");
    // Holding the first "b" here keeps it alive after it leaves the clip, so its address can't be
    // reused and the comparisons with later objects mean something.
    auto b1 = clip->getChildByName("b");
    ASSERT_TRUE(a && b1);
    EXPECT_EQ(a->x(), 1);
    a->setY(42);  // state set by code survives the frames it spans
    a->setAlpha(0.5);

    struct Step {
        int frame;
        // The list skips frames and ends with a jump back from 10 to 1. "a" spans all ten, so it
        // must come through each jump as the same object.
        const char* children;
    } steps[] = {{2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "cab"}, {7, "ca"}, {10, "ca"}, {1, "ab"}};
    DisplayObjectPtr b2;
    for (auto s : steps) {
        clip->gotoAndStop(s.frame);
        EXPECT_EQ(names(*clip), s.children) << "frame " << s.frame;
        EXPECT_EQ(clip->getChildByName("a"), a) << "frame " << s.frame;
        EXPECT_EQ(a->y(), 42);
        EXPECT_EQ(a->alpha(), 0.5);
        if (s.frame == 2 || s.frame == 3) {
            EXPECT_EQ(clip->getChildByName("b"), b1);
        }
        if (s.frame == 4) {
            b2 = clip->getChildByName("b");
            EXPECT_NE(b2, b1);  // a new placement at the depth is a new object
            EXPECT_EQ(b2->x(), 3);
            EXPECT_EQ(b1->parent(), nullptr);
        }
        if (s.frame == 5) {
            EXPECT_EQ(clip->getChildByName("b"), b2);
        }
    }
    // Coming back to frame 1 makes the first "b" placement again, as a new object.
    EXPECT_NE(clip->getChildByName("b"), b1);
}

TEST(Clip, ChildrenAddedByCodeKeepTheirPlace) {
    auto clip = make<MovieClip>(tenFrames());
    auto mine = std::make_shared<Sprite>();
    mine->setName("m");
    clip->addChild(mine);
    auto low = std::make_shared<Sprite>();
    low->setName("l");
    clip->addChildAt(low, 0);
    EXPECT_EQ(names(*clip), "labm");
    clip->gotoAndStop(5);  // c enters under a, b is replaced
    // Timeline children are ordered by depth among themselves, while those added by code stay put:
    // "l" at the bottom, "m" on top. "c" at depth 0 goes right under "a", and the second "b" takes
    // the place of the first above it.
    EXPECT_EQ(names(*clip), "lcabm");
    clip->gotoAndStop(8);
    // Frame 8 is past the second "b", which ends at 6. The timeline takes out its own child and
    // leaves "l" and "m" alone.
    EXPECT_EQ(names(*clip), "lcam");
    EXPECT_EQ(mine->parent(), clip.get());
    EXPECT_EQ(low->parent(), clip.get());
}

TEST(Clip, FrameScriptsAndArtActions) {
    auto def = tenFrames();
    def->actions[3] = "stop";
    auto clip = make<MovieClip>(def);
    std::string log;
    clip->addFrameScript(2, [&] { log += "2 "; });
    clip->addFrameScript(3, [&] {
        log += "3 ";
        EXPECT_FALSE(clip->isPlaying());  // the art's "stop" runs first
    });
    clip->addFrameScript(10, [&] { log += "10 "; });
    TraceCapture tc;
    // Frame 11 is past the last of ten, so the script is refused with one trace line, and its text
    // turns up in no later log.
    clip->addFrameScript(11, [&] { log += "never "; });
    EXPECT_EQ(tc.lines.size(), 1u);

    // The first two steps reach frame 3, where "stop" holds the clip; the other three neither move
    // it nor run the script again.
    for (int i = 0; i < 5; ++i) clip->advanceTimeline();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(log, "2 3 ");
    clip->play();
    for (int i = 0; i < 8; ++i) clip->advanceTimeline();  // 4..10, then wraps to 1
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(log, "2 3 10 ");
    // A null function takes the script off frame 2, so the step from 1 to 2 adds nothing to the
    // log.
    clip->addFrameScript(2, nullptr);
    clip->advanceTimeline();
    EXPECT_EQ(log, "2 3 10 ");
    // A jump runs the script of the frame it lands on before the call returns, without waiting for
    // a step.
    clip->gotoAndPlay(10);
    EXPECT_EQ(log, "2 3 10 10 ");

    // "stop" on frame 1 stops the clip as it starts.
    auto d2 = tenFrames();
    d2->actions[1] = "stop";
    auto stopped = make<MovieClip>(d2);
    EXPECT_FALSE(stopped->isPlaying());
    stopped->advanceTimeline();
    EXPECT_EQ(stopped->currentFrame(), 1);
}

TEST(Clip, ThrowingFrameScriptIsTraced) {
    TraceCapture tc;
    auto clip = make<MovieClip>(tenFrames());
    // The exception must not escape advanceTimeline: the clip still arrives on frame 2 and the
    // message goes to the trace.
    clip->addFrameScript(2, [] { throw std::runtime_error("script broke"); });
    clip->advanceTimeline();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(tc.contains("script broke"));
}

TEST(Clip, PlacementsUseTheRegisteredFactory) {
    auto def = tenFrames();
    def->placements[0].kind = Placement::BITMAP;
    def->placements[1].kind = Placement::CLIP;
    std::vector<std::string> asked;
    // Declared outside the block so that the clip outlives the guard, whose factory is needed just
    // while the clip is built.
    std::shared_ptr<MovieClip> clip;
    {
        FactoryGuard guard([&](const Placement& p, const ClipDefinition& d) -> DisplayObjectPtr {
            asked.push_back(p.name + "@" + d.className);
            if (p.kind == Placement::BITMAP) return std::make_shared<Bitmap>(BitmapData::create(2, 2));
            return nullptr;
        });
        clip = make<MovieClip>(def);
    }
    // The nested clip of a definition without a library is an empty clip.
    EXPECT_EQ(asked, (std::vector<std::string>{"a@TenFrames"}));
    // The factory was asked for "a" alone. "b" is a nested clip and is made without it, and the
    // placements that start on frames 4 and 5 are not made before their frame comes.
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_NE(dynamic_cast<Bitmap*>(clip->getChildByName("a").get()), nullptr);
    // The placement's matrix is applied to what the factory returned; the bitmap itself was made
    // without a position.
    EXPECT_EQ(clip->getChildByName("a")->x(), 1);
    EXPECT_NE(dynamic_cast<MovieClip*>(clip->getChildByName("b").get()), nullptr);
    def->placements[0].kind = Placement::SVG;  // no factory: a placeholder shape
    FactoryGuard none(nullptr);
    auto plain = make<MovieClip>(def);
    EXPECT_NE(dynamic_cast<Shape*>(plain->getChildByName("a").get()), nullptr);
}

TEST(Clip, TimelinesAdvanceOnlyOnTheStageAndNestedClipsByHand) {
    Runtime::instance().resetForTests();
    auto onStage = make<MovieClip>(tenFrames());
    auto offStage = make<MovieClip>(tenFrames());
    auto nested = make<MovieClip>(tenFrames());
    onStage->addChild(nested);
    Runtime::instance().stage()->addChild(onStage);
    // Each runFrame steps the clips that hang under the stage once, nested ones included, so two
    // calls take both from frame 1 to 3.
    Runtime::instance().runFrame();
    Runtime::instance().runFrame();
    EXPECT_EQ(onStage->currentFrame(), 3);
    EXPECT_EQ(nested->currentFrame(), 3);
    EXPECT_EQ(offStage->currentFrame(), 1);
    nested->gotoAndStop(9);  // set by hand, it stays
    Runtime::instance().runFrame();
    EXPECT_EQ(nested->currentFrame(), 9);
    EXPECT_EQ(onStage->currentFrame(), 4);
    Runtime::instance().resetForTests();
}

TEST(Clip, TimelineChildrenOnTheStageHearStageEvents) {
    Runtime::instance().resetForTests();
    std::string log;
    // The value is not read; its address serves as the key the listeners are registered under.
    int k;
    FactoryGuard guard([&](const Placement& p, const ClipDefinition&) -> DisplayObjectPtr {
        auto s = std::make_shared<Sprite>();
        // Adding the first frame to the name keeps the two "b" placements apart as b1 and b4.
        std::string n = p.name + std::to_string(p.firstFrame);
        s->addEventListener(Event::ADDED_TO_STAGE, &k, [&log, n](Event&) { log += "+" + n + " "; });
        s->addEventListener(Event::REMOVED_FROM_STAGE, &k, [&log, n](Event&) { log += "-" + n + " "; });
        return s;
    });
    auto clip = make<MovieClip>(tenFrames());
    // The children of frame 1 exist by now, but the clip is not on the stage, so they have heard
    // nothing.
    EXPECT_EQ(log, "");
    Runtime::instance().stage()->addChild(clip);
    EXPECT_EQ(log, "+a1 +b1 ");
    log.clear();
    clip->gotoAndStop(5);  // the first "b" leaves; "c" and the second "b" enter, by depth
    EXPECT_EQ(log, "-b1 +c5 +b4 ");
    log.clear();
    Runtime::instance().stage()->removeChild(clip.get());
    // On the way out the children hear the event in list order from the bottom up, which is c, a,
    // b.
    EXPECT_EQ(log, "-c5 -a1 -b4 ");
    Runtime::instance().resetForTests();
}
