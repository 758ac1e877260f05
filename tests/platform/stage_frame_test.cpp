// The stage's picture kept between frames: a frame that changes nothing draws nothing, a
// change is drawn around itself only, and every picture is the one a whole redraw gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/stage_frame.h"
#include "factory_guard.h"
#include "test_out.h"

using namespace rt;

namespace {

// The random test redraws and compares all 76800 pixels after each of its 900 frames, so its
// running time grows with this size.
constexpr int W = 320, H = 240;

// The rectangle is drawn at the shape's own origin and moved by x and y, so scaling and rotation
// work from its top left corner. The alpha belongs to the fill and not to the object.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Cells are 3 pixels wide and high and the colours carry alpha. Pixel (0,0) gives 0 and takes b;
// pixel (3,0) gives 1 and takes a.
std::shared_ptr<BitmapData> checker(int w, int h, uint32_t a, uint32_t b) {
    auto bd = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bd->setPixel32(x, y, ((x / 3 + y / 3) % 2) ? a : b);
    return bd;
}

std::shared_ptr<TextField> label(const std::string& text, double x, double y) {
    auto tf = make<TextField>();
    TextFormat f;
    f.size = 14;
    f.color = 0xFFFF00;
    tf->setDefaultTextFormat(f);
    tf->setWidth(90);
    tf->setHeight(22);
    tf->setX(x);
    tf->setY(y);
    tf->setText(text);
    return tf;
}

// Ten frames: depth 1 shows a red box on frames 1-4 and a green one, further right, on
// 5-10. Placements are made by a factory the test installs.
std::shared_ptr<ClipDefinition> twoBoxClip() {
    auto d = std::make_shared<ClipDefinition>();
    d->className = "TwoBoxes";
    d->totalFrames = 10;
    Placement a;
    a.firstFrame = 1;
    a.lastFrame = 4;
    a.depth = 1;
    a.name = "red";
    // Copying a keeps depth 1, so going from frame 4 to 5 replaces one object by another in the
    // same place of the stack.
    Placement b = a;
    b.firstFrame = 5;
    b.lastFrame = 10;
    b.name = "green";
    // The red box covers x 0 to 12 and the green one 6 to 18: a redraw has to clear the strip the
    // red one leaves as well as paint the new one.
    b.matrix = Matrix::translation(6, 0);
    d->placements = {a, b};
    return d;
}

// The name alone picks the colour. The placement's offset is not used here, so it has to be
// applied by whoever places the object.
PlacementFactory boxPlacements() {
    return [](const Placement& p, const ClipDefinition&) -> DisplayObjectPtr {
        return box(0, 0, 12, 10, p.name == "red" ? 0xE53935 : 0x43A047);
    };
}

// The reference for the comparisons. It starts from a fresh opaque black bitmap on each call and
// takes nothing from the kept picture, so an error in what was kept cannot hide in both. The kept
// picture has to use the same background, or uncovered pixels would differ.
std::shared_ptr<BitmapData> wholeRedraw(const Stage& stage) {
    auto b = BitmapData::create(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000);
    renderDisplayObject(stage, *b, Matrix{}, true, true);
    return b;
}

// Where two pictures of one size first differ; empty when they are the same.
std::string firstDifference(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "the sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Pixels lie row by row: in a picture 320 wide, (2,1) is element 322.
            uint32_t p = a.data()[size_t(y) * a.width() + x], q = b.data()[size_t(y) * b.width() + x];
            if (p != q) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "at %d,%d kept %08X, whole redraw %08X", x, y, p, q);
                return buf;
            }
        }
    return "";
}

PixelRect grown(const Rectangle& r, int by) {
    int x0 = int(std::floor(r.x)) - by, y0 = int(std::floor(r.y)) - by;
    return {x0, y0, int(std::ceil(r.right())) + by - x0, int(std::ceil(r.bottom())) + by - y0};
}

// Right and bottom are the first coordinates past the rectangle, so touching edges still count as
// inside.
bool inside(const PixelRect& r, const PixelRect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}

// A stage with a backdrop, some neighbours and the object under test.
class StageFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backdrop covers the whole stage. The other two keep clear of the area near (100,80)
        // that the tests use; one of them is translucent, so painting it again over itself without
        // clearing would change its colour.
        stage->addChild(box(0, 0, W, H, 0x203040));
        stage->addChild(box(200, 150, 60, 40, 0x8080FF, 0.7));
        stage->addChild(label("Score: 10", 210, 20));
    }
    // Declared before the stage, so the factory is there before the first clip is made and goes
    // only after the stage has gone.
    testutil::FactoryGuard placements{boxPlacements()};

    // Draws the stage, and again with nothing changed.
    void settle() {
        // With no kept picture yet, the first update has to draw everything. The second makes sure
        // that whatever a later update draws comes from the test's change. A failed ASSERT leaves
        // only this function, and the calling test runs on.
        ASSERT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
        ASSERT_EQ(frame.update(*stage), StageFrame::Drawn::NOTHING);
        EXPECT_TRUE(frame.area().empty());
    }
    void expectSameAsWholeRedraw() {
        // Comparing the text with an empty string, rather than testing a bool, puts the first
        // differing pixel into the failure message.
        EXPECT_EQ(firstDifference(*frame.picture(), *wholeRedraw(*stage)), "");
    }

    std::shared_ptr<Stage> stage = make<Stage>(W, H);
    StageFrame frame;
};

// One kind of change for the parameterised test. Building and changing are separate functions
// because the stage has to be drawn and settled between them.
struct ChangeCase {
    const char* name;
    // Puts the object under test on the stage at about (100, 80) and answers it.
    std::function<DisplayObjectPtr(Stage&)> build;
    std::function<void(DisplayObject&, Stage&)> change;
    // Larger for the filter cases, as a glow or a shadow paints outside the box that casts it.
    int reach;  // how far beyond the object's bounds the change may be drawn
};
// GoogleTest finds this through the type's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class StageFrameChange : public StageFrameTest, public ::testing::WithParamInterface<ChangeCase> {};

DisplayObjectPtr aBox(Stage& st) { return st.addChild(box(100, 80, 30, 20, 0xFFA000)); }
DisplayObjectPtr aBitmap(Stage& st) {
    auto b = make<Bitmap>(checker(24, 18, 0xFF00FFFF, 0x80FF0000), true);
    // Fractions of a pixel, so the bitmap's edges fall between pixels and the area to draw has to
    // be rounded outwards.
    b->setX(100.5);
    b->setY(80.25);
    return st.addChild(b);
}
DisplayObjectPtr aText(Stage& st) { return st.addChild(label("Hello", 100, 80)); }
DisplayObjectPtr aClip(Stage& st) {
    auto c = make<MovieClip>(twoBoxClip());
    // Stopped in the red box's span; the ClipFrame case then goes to frame 5, where the green one
    // takes over.
    c->gotoAndStop(1);
    c->setX(100);
    c->setY(80);
    return st.addChild(c);
}
// The two boxes share the square from (10,10) to (20,20), so swapping them or removing the lower
// one changes visible pixels.
DisplayObjectPtr aGroup(Stage& st) {
    auto s = make<Sprite>();
    s->setX(100);
    s->setY(80);
    s->addChild(box(0, 0, 20, 20, 0x00C853));
    s->addChild(box(10, 10, 20, 20, 0xD500F9));
    return st.addChild(s);
}

TEST_P(StageFrameChange, TheNextFrameIsDrawnAroundTheChangeOnly) {
    const auto& c = GetParam();
    auto obj = c.build(*stage);
    settle();
    // Measured before the change, since the place an object leaves has to be redrawn too.
    Rectangle before = obj->getBounds(stage.get());
    c.change(*obj, *stage);
    // An object taken off the stage has no parent and no new place, so its old bounds stand for
    // both.
    Rectangle after = obj->parent() ? obj->getBounds(stage.get()) : before;
    ASSERT_EQ(frame.update(*stage), StageFrame::Drawn::PART);
    ASSERT_FALSE(frame.area().empty());
    // In the Position case the box goes from x 100-130 to 107.5-137.5. The two together round to
    // 100-138, and a reach of 6 allows drawing from 94 to 144.
    PixelRect around = grown(before.united(after), c.reach);
    for (const auto& r : frame.area())
        EXPECT_TRUE(inside(r, around)) << "drawn " << r.x << "," << r.y << " " << r.w << "x" << r.h << " beyond "
                                       << around.x << "," << around.y << " " << around.w << "x" << around.h;
    expectSameAsWholeRedraw();
    // A change must be used up by the update that draws it, or a still stage would go on being
    // drawn.
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::NOTHING);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, StageFrameChange,
    ::testing::Values(
        ChangeCase{"Position", aBox, [](DisplayObject& o, Stage&) { o.setX(o.x() + 7.5); }, 6},
        ChangeCase{"Scale", aBox, [](DisplayObject& o, Stage&) { o.setScaleY(1.6); }, 6},
        ChangeCase{"Rotation", aBox, [](DisplayObject& o, Stage&) { o.setRotation(33); }, 6},
        ChangeCase{"Alpha", aBox, [](DisplayObject& o, Stage&) { o.setAlpha(0.4); }, 6},
        ChangeCase{"Visibility", aBox, [](DisplayObject& o, Stage&) { o.setVisible(false); }, 6},
        ChangeCase{"ColourTransform", aBox, [](DisplayObject& o, Stage&) { o.colorTransform.setColor(0x00FF00); },
                   6},
        ChangeCase{"OpaqueBackground", aText, [](DisplayObject& o, Stage&) { o.opaqueBackground = 0x101010; }, 6},
        ChangeCase{"Filter", aBox,
                   [](DisplayObject& o, Stage&) {
                       // With a blur of 6 the glow spreads beyond the box, which itself does not
                       // change.
                       Filter glow;
                       glow.kind = Filter::GLOW;
                       glow.color = 0xFFFFFF;
                       glow.blur = 6;
                       o.filters = {glow};
                   },
                   20},
        ChangeCase{"DropShadowMoves", aBox,
                   [](DisplayObject& o, Stage&) {
                       // Only the distance is set here; kind and the other values stay at their
                       // defaults.
                       Filter shadow;
                       shadow.distance = 9;
                       o.filters = {shadow};
                   },
                   30},
        ChangeCase{"Mask", aGroup,
                   [](DisplayObject& o, Stage&) {
                       auto& g = static_cast<Sprite&>(o);
                       auto m = g.addChild(box(4, 4, 14, 22, 0xFFFFFF));
                       // The new child becomes the mask of the second box. In the group's
                       // coordinates the mask covers (4,4) to (18,26) and the box (10,10) to
                       // (30,30), so (10,10) to (18,26) is left showing.
                       g.getChildAt(1)->mask = m;
                   },
                   6},
        ChangeCase{"Graphics", aBox,
                   [](DisplayObject& o, Stage&) {
                       auto& g = static_cast<Shape&>(o).graphics();
                       g.lineStyle(3, 0x000000);
                       // With half the 3 pixel line the circle reaches 9.5 from (15,10), which
                       // stays within the 30 by 20 box. The bounds do not change, so the new
                       // drawing itself has to be noticed.
                       g.drawCircle(15, 10, 8);
                   },
                   6},
        ChangeCase{"BitmapPixels", aBitmap,
                   [](DisplayObject& o, Stage&) {
                       // Writes into the pixels without calling the Bitmap, so the change has to
                       // be noticed through the shared data.
                       static_cast<Bitmap&>(o).bitmapData()->fillRect({2, 2, 5, 5}, 0xFF0000FF);
                   },
                   6},
        ChangeCase{"BitmapPicture", aBitmap,
                   [](DisplayObject& o, Stage&) {
                       // The same size as before: nothing but the exchanged picture tells that
                       // there is something to draw.
                       static_cast<Bitmap&>(o).setBitmapData(checker(24, 18, 0xFFFFFFFF, 0xFF000000));
                   },
                   6},
        ChangeCase{"Text", aText, [](DisplayObject& o, Stage&) { static_cast<TextField&>(o).setText("World"); }, 6},
        ChangeCase{"TextFormat", aText,
                   [](DisplayObject& o, Stage&) {
                       // The text stays as it is; only its look changes.
                       TextFormat f;
                       f.color = 0x00FFFF;
                       f.bold = true;
                       static_cast<TextField&>(o).setTextFormat(f);
                   },
                   6},
        ChangeCase{"ClipFrame", aClip, [](DisplayObject& o, Stage&) { static_cast<MovieClip&>(o).gotoAndStop(5); },
                   6},
        ChangeCase{"ChildAdded", aGroup,
                   [](DisplayObject& o, Stage&) { static_cast<Sprite&>(o).addChild(box(5, 5, 8, 8, 0xFFFFFF)); }, 6},
        ChangeCase{"ChildRemoved", aGroup,
                   [](DisplayObject& o, Stage&) { static_cast<Sprite&>(o).removeChildAt(0); }, 6},
        ChangeCase{"StackingOrder", aGroup,
                   [](DisplayObject& o, Stage&) { static_cast<Sprite&>(o).swapChildrenAt(0, 1); }, 6},
        ChangeCase{"TakenOffTheStage", aBox, [](DisplayObject& o, Stage& st) { st.removeChild(&o); }, 6}),
    [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

TEST_F(StageFrameTest, WholeFramesForTheStageTheWindowAndTheSwitch) {
    auto obj = aBox(*stage);
    settle();
    // A change over most of the screen is drawn whole.
    stage->getChildAt(0)->setAlpha(0.9);
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
    expectSameAsWholeRedraw();
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::NOTHING);
    // No object has changed, but a property of the stage itself also calls for a whole frame.
    stage->scaleMode = "showAll";
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
    frame.invalidate();  // what the picture was shown on was lost
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
    stage->setStageSize(200, 100);
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
    // The kept picture has to take the new stage size, and the reported area has to cover all of
    // it.
    EXPECT_EQ(frame.picture()->width(), 200);
    ASSERT_EQ(frame.area().size(), 1u);
    EXPECT_EQ(frame.area()[0], (PixelRect{0, 0, 200, 100}));
    expectSameAsWholeRedraw();
    frame.setFullFrames(true);
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::WHOLE);
    // The picture was kept up to date while full frames were on, so switching them off leaves
    // nothing to draw.
    frame.setFullFrames(false);
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::NOTHING);
    // The box reached from y 80 to 100, exactly the height of the smaller stage; it now sticks out
    // by one pixel and must still be drawn as a part.
    obj->setY(obj->y() + 1);
    EXPECT_EQ(frame.update(*stage), StageFrame::Drawn::PART);
}

TEST(StageFrameRects, MergeOverlapsAndKeepTheCountBounded) {
    // The first two overlap and become their common bounds, 15 by 15. The far one stays alone, and
    // the last, with no width, is dropped.
    std::vector<PixelRect> r{{0, 0, 10, 10}, {5, 5, 10, 10}, {200, 200, 4, 4}, {0, 0, 0, 5}};
    StageFrame::mergeRects(r, 8);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (PixelRect{0, 0, 15, 15}));
    EXPECT_EQ(r[1], (PixelRect{200, 200, 4, 4}));
    std::vector<PixelRect> many;
    // No two of these overlap: x repeats after 20 steps, and by then y has moved on by 140.
    // Getting down to 5 therefore means joining rectangles that lie apart.
    for (int i = 0; i < 40; ++i) many.push_back({i * 50 % 1000, i * 37 % 600, 3, 3});
    StageFrame::mergeRects(many, 5);
    EXPECT_EQ(many.size(), 5u);
    for (int i = 0; i < 40; ++i) {
        // Must be the same formula as above. Joined rectangles may cover more than the originals
        // but must not lose one, or a changed area would stay undrawn.
        PixelRect p{i * 50 % 1000, i * 37 % 600, 3, 3};
        bool covered = false;
        for (const auto& m : many) covered = covered || inside(p, m);
        EXPECT_TRUE(covered) << i;
    }
}

// Thousands of mixed changes to a scene of clips, texts, bitmaps, shapes, masks and
// filters; after each frame the kept picture must equal a whole redraw, pixel for pixel,
// and a frame without a change must draw nothing.
TEST_F(StageFrameTest, RandomChangesKeepThePictureExact) {
    // A fixed seed makes a failure repeatable with the same standard library. An added or removed
    // draw shifts all the random choices after it.
    std::mt19937 rng(20261227);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    std::vector<std::shared_ptr<Sprite>> groups;
    std::vector<DisplayObjectPtr> things;
    // Shared by all the bitmaps in the scene: one fill changes each place where that picture is
    // shown. One has fully clear cells and the other half-clear ones, so what lies behind matters.
    std::vector<std::shared_ptr<BitmapData>> pictures{checker(16, 16, 0xFFFF8000, 0x00000000),
                                                     checker(9, 23, 0xC0FFFFFF, 0xFF0000A0)};
    auto makeThing = [&]() -> DisplayObjectPtr {
        switch (pick(5)) {
            case 0: {
                auto s = box(0, 0, uni(4, 40), uni(4, 40), uint32_t(rng()) & 0xFFFFFF, uni(0.3, 1));
                if (pick(3) == 0) {
                    s->graphics().lineStyle(uni(0.5, 5), uint32_t(rng()) & 0xFFFFFF);
                    s->graphics().drawCircle(uni(0, 20), uni(0, 20), uni(2, 15));
                }
                return s;
            }
            case 1: return make<Bitmap>(pictures[size_t(pick(2))], pick(2) == 0);
            case 2: return label(pick(2) ? "Level 3" : "123", 0, 0);
            case 3: {
                auto c = make<MovieClip>(twoBoxClip());
                c->gotoAndStop(1 + pick(10));
                return c;
            }
            default: {
                auto g = make<Sprite>();
                g->addChild(box(0, 0, 18, 12, 0x00E5FF));
                g->addChild(box(6, 4, 12, 18, 0xFF1744, 0.8));
                // Listed as a group too, so that later things can be nested inside it.
                groups.push_back(g);
                return g;
            }
        }
    };
    // Masks may point both ways between two siblings: let go of them all at the end.
    struct DropMasks {
        std::vector<DisplayObjectPtr>& things;
        std::vector<std::shared_ptr<Sprite>>& groups;
        // A destructor also runs when FAIL leaves the test early. The object is declared after
        // both lists and so is destroyed before them, while its references still hold.
        ~DropMasks() {
            for (auto& t : things) t->mask = nullptr;
            for (auto& g : groups) g->mask = nullptr;
        }
    } dropMasks{things, groups};
    auto place = [&](const DisplayObjectPtr& o) {
        // Relative to the group. Below a top-level group, which lies at 0 to 160, this gives -20
        // to 320 on the stage, so some things hang over the edge and have to be cut.
        o->setX(uni(-20, W / 2));
        o->setY(uni(-20, H / 2));
        things.push_back(o);
    };
    for (int i = 0; i < 4; ++i) {
        auto g = make<Sprite>();
        g->setX(uni(0, W / 2));
        g->setY(uni(0, H / 2));
        stage->addChild(g);
        // These four go into groups but not into things, so changes made through anyThing pass
        // them by and the stage keeps its base.
        groups.push_back(g);
    }
    for (int i = 0; i < 40; ++i) {
        auto o = makeThing();
        place(o);
        groups[size_t(pick(int(groups.size())))]->addChild(o);
    }
    // Mostly one on the stage; now and then one that was taken off.
    auto anyThing = [&]() -> DisplayObject& {
        // Off-stage things change no pixel, so up to eight picks look for one on the stage; the
        // last pick is taken as it comes.
        for (int tries = 0; tries < 8; ++tries) {
            auto& t = *things[size_t(pick(int(things.size())))];
            if (t.stage()) return t;
        }
        return *things[size_t(pick(int(things.size())))];
    };
    // One of that kind, on the stage when there is one.
    auto anyOf = [&]<class T>(T*) -> T* {
        // The argument is a null pointer that only tells the compiler the type; it is never read.
        // The result is null when there is no thing of that kind, and callers check for it.
        std::vector<T*> on, off;
        for (auto& t : things)
            if (auto* x = dynamic_cast<T*>(t.get())) (t->stage() ? on : off).push_back(x);
        auto& from = on.empty() ? off : on;
        return from.empty() ? nullptr : from[size_t(pick(int(from.size())))];
    };
    // Each entry is one change and may be called at any time in any state, so it checks for itself
    // that it can act. An entry may also end up changing nothing, such as swapping a child with
    // itself.
    const std::vector<std::function<void()>> changes{
        [&] { anyThing().setX(anyThing().x() + uni(-12, 12)); },
        [&] { anyThing().setY(anyThing().y() + uni(-12, 12)); },
        [&] { anyThing().setScaleX(uni(0.2, 2)); },
        [&] { anyThing().setRotation(uni(-180, 180)); },
        [&] { anyThing().setAlpha(pick(4) ? uni(0, 1) : 1); },
        [&] {
            auto& o = anyThing();
            o.setVisible(!o.visible());
        },
        [&] {
            auto& o = anyThing();
            // Written straight into the object without a setter call, as are filters, mask and
            // opaqueBackground, so the frame has to find such changes by itself.
            o.colorTransform.redOffset = o.colorTransform.redOffset != 0 ? 0 : uni(-100, 100);
        },
        [&] {
            auto& o = anyThing();
            if (!o.filters.empty()) {
                o.filters.clear();
                return;
            }
            Filter f;
            f.kind = pick(2) ? Filter::GLOW : Filter::DROP_SHADOW;
            f.blur = uni(0, 8);
            // A negative distance throws the shadow to the opposite side, so the area to draw has
            // to follow the sign.
            f.distance = uni(-6, 6);
            f.angle = uni(0, 360);
            o.filters = {f};
        },
        [&] {
            // A group masked by one of its own children, or unmasked.
            auto& g = *groups[size_t(pick(int(groups.size())))];
            if (g.numChildren() < 2) return;
            auto target = g.getChildAt(pick(g.numChildren()));
            auto mk = g.getChildAt(pick(g.numChildren()));
            // Picking the same child twice, or one that already has a mask, removes the mask, so
            // no child ever becomes its own.
            target->mask = (target->mask || mk == target) ? nullptr : mk;
        },
        [&] {
            if (auto* s = anyOf((Shape*)nullptr)) {
                s->graphics().beginFill(uint32_t(rng()) & 0xFFFFFF, uni(0.2, 1));
                // Added to what the shape already holds, since nothing is cleared; drawings and
                // their bounds can grow with each call.
                s->graphics().drawEllipse(uni(-5, 20), uni(-5, 20), uni(2, 30), uni(2, 30));
                s->graphics().endFill();
            }
        },
        [&] {
            auto& p = *pictures[size_t(pick(2))];
            // The corner may be the last pixel, so the 3 by 2 rectangle can run past the edge and
            // has to be cut there. Setting bit 30 keeps alpha at 0x40 or more, so the fill is
            // never fully clear.
            p.fillRect({double(pick(p.width())), double(pick(p.height())), 3, 2}, uint32_t(rng()) | 0x40000000u);
        },
        [&] {
            if (auto* b = anyOf((Bitmap*)nullptr)) b->setBitmapData(pictures[size_t(pick(2))]);
        },
        [&] {
            if (auto* t = anyOf((TextField*)nullptr)) t->setText(std::to_string(pick(100000)));
        },
        [&] {
            if (auto* t = anyOf((TextField*)nullptr)) {
                TextFormat f;
                f.color = uint32_t(rng()) & 0xFFFFFF;
                f.size = uni(8, 20);
                t->setTextFormat(f);
            }
        },
        [&] {
            if (auto* c = anyOf((MovieClip*)nullptr)) c->gotoAndStop(1 + pick(10));
        },
        [&] {
            auto o = makeThing();
            place(o);
            auto& g = *groups[size_t(pick(int(groups.size())))];
            // One more than the number of children, so the new thing can also go on top of them
            // all.
            g.addChildAt(o, pick(g.numChildren() + 1));
        },
        [&] {
            auto& g = *groups[size_t(pick(int(groups.size())))];
            // A thing removed here stays in the things list, so it lives on off the stage and can
            // still be changed.
            if (g.numChildren() > 0) g.removeChildAt(pick(g.numChildren()));
        },
        [&] {
            auto& g = *groups[size_t(pick(int(groups.size())))];
            if (g.numChildren() > 1) g.swapChildrenAt(pick(g.numChildren()), pick(g.numChildren()));
        },
        [&] {
            auto& o = anyThing();
            if (o.opaqueBackground) o.opaqueBackground.reset();
            else o.opaqueBackground = uint32_t(rng()) & 0xFFFFFF;
        },
    };
    // Indexed by the value of Drawn, so its three results have to be numbered 0 to 2.
    int counts[3] = {0, 0, 0}, applied = 0;
    for (int f = 0; f < 900; ++f) {
        // One frame in ten gets no change and the others 1 to 7, four on average. Over 900 frames
        // that is about 3240 changes and 90 still frames, a little above the limits checked at the
        // end.
        int n = pick(10) == 0 ? 0 : 1 + pick(7);
        for (int i = 0; i < n; ++i) changes[size_t(pick(int(changes.size())))]();
        applied += n;
        StageFrame::Drawn d = frame.update(*stage);
        ++counts[int(d)];
        // The first frame has no kept picture and is drawn whole even without a change.
        if (n == 0 && f > 0) {
            EXPECT_EQ(d, StageFrame::Drawn::NOTHING) << "frame " << f;
        }
        // Compared after each frame and not once at the end, so that an error is reported at the
        // frame that caused it, before later drawing covers it.
        std::string diff = firstDifference(*frame.picture(), *wholeRedraw(*stage));
        if (!diff.empty()) {
            // Both pictures are saved for comparison by eye. FAIL then ends the test, so they show
            // the first frame that went wrong.
            if (auto out = testutil::testOutFile("stage_frame_kept.png")) writePNG(*frame.picture(), *out);
            if (auto out = testutil::testOutFile("stage_frame_whole.png")) writePNG(*wholeRedraw(*stage), *out);
            std::string drawn;
            for (const auto& r : frame.area())
                drawn += " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                         std::to_string(r.h);
            FAIL() << "frame " << f << " (" << int(d) << "): " << diff << "; drawn:" << drawn;
        }
    }
    EXPECT_GE(applied, 3000);
    // Most changes are drawn in part: the comparison is not made on whole frames only.
    EXPECT_GT(counts[int(StageFrame::Drawn::PART)], 300) << counts[0] << " " << counts[1] << " " << counts[2];
    // Lower than the roughly 90 still frames expected, to leave room for chance.
    EXPECT_GT(counts[int(StageFrame::Drawn::NOTHING)], 60);
}

}  // namespace

// The window shows a frame only when the stage changed, or when everything is drawn.
TEST(SdlBackendFrames, AFrameThatChangesNothingIsNotShown) {
    Runtime& rtm = Runtime::instance();
    rtm.resetForTests(W, H);
    {
        // Lives in a block of its own, so the window is closed before the runtime is reset below.
        SdlBackend backend("frames", W, H);
        if (!backend.ok()) GTEST_SKIP() << "no SDL video";
        // Gives frames of 4 ms, which keeps the wait for them short.
        rtm.stage()->setFrameRate(250);
        auto runFrames = [&](int n) {
            // Counts the runtime's frames and not the pumps, because a pump may come before the
            // next frame is due. The loop also ends when pump answers false.
            uint64_t until = rtm.frameCount() + uint64_t(n);
            while (rtm.frameCount() < until && backend.pump()) {
            }
        };
        auto moving = rtm.stage()->addChild(box(10, 10, 20, 20, 0xFFFFFF));
        int enterFrames = 0;
        rtm.stage()->addEventListener(Event::ENTER_FRAME, &enterFrames, [&](Event&) { ++enterFrames; });
        runFrames(3);
        // How often the window was shown while starting up is left open; the exact checks below
        // count from here.
        uint64_t shown = backend.shownFrames();
        EXPECT_GE(shown, 1u);
        runFrames(6);
        EXPECT_EQ(backend.shownFrames(), shown) << "a still stage is not shown again";
        EXPECT_GE(enterFrames, 9) << "the frames' logic still runs";
        moving->setX(40);
        runFrames(1);
        EXPECT_EQ(backend.shownFrames(), shown + 1);
        // An exposed or resized window is shown again, though the stage did not change.
        for (Uint8 what : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_SIZE_CHANGED)}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            SDL_PushEvent(&e);
            // Two frames for each event: one has to show the window again and the other must not.
            runFrames(2);
        }
        // One for the move and one for each of the two events.
        EXPECT_EQ(backend.shownFrames(), shown + 3);
        backend.setFullFrames(true);
        runFrames(3);
        // With full frames on, each of the three frames is shown although nothing changed: 3 + 3.
        EXPECT_EQ(backend.shownFrames(), shown + 6);
    }
    rtm.resetForTests();
}
