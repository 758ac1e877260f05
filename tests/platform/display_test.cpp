/*
 * Checks the display tree: child lists, stage events, transforms, bounds, hit tests and bitmap
 * pixels. Much of it is driven by tables whose rows hold an operation and the expected numbers,
 * with small helpers to build named sprites and filled boxes. Geometry is compared with a small
 * tolerance because rotations go through sine and cosine. Two tests use the runtime's shared stage
 * and take their top object off it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/trace_capture.h"

using namespace rt;

namespace {

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// The names from index 0 up, so the first letter is the bottom child.
std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (const auto& ch : c.children()) s += ch->name();
    return s;
}

// Filled without a stroke, so the bounds are exactly the rectangle given, with nothing added
// around it.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

void expectRect(const Rectangle& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.width, w, 1e-9) << what;
    EXPECT_NEAR(r.height, h, 1e-9) << what;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Child list

struct ChildCase {
    const char* name;
    // Runs with a, b and c already in p, in that order, and other still empty.
    std::function<void(Sprite& p, Sprite& a, Sprite& b, Sprite& c, Sprite& other)> op;
    const char* expected;       // order of p's children after the operation
    const char* otherExpected;  // order of other's children
};
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ChildList : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildList, Operations) {
    const auto& c = GetParam();
    auto p = named("p"), a = named("a"), b = named("b"), cc = named("c"), other = named("o");
    p->addChild(a);
    p->addChild(b);
    p->addChild(cc);
    c.op(*p, *a, *b, *cc, *other);
    EXPECT_EQ(order(*p), c.expected) << c.name;
    EXPECT_EQ(order(*other), c.otherExpected) << c.name;
    // The child list and the parent pointers have to agree after each operation, in both
    // containers.
    for (const auto& ch : p->children()) EXPECT_EQ(ch->parent(), p.get());
    for (const auto& ch : other->children()) EXPECT_EQ(ch->parent(), other.get());
}

// Each row starts again from "abc". Adding a child that is already there moves it rather than
// listing it twice, so a goes to the top and gives "bca"; adding b to another parent takes it out
// of p, which leaves "ac".
INSTANTIATE_TEST_SUITE_P(
    Table, ChildList,
    ::testing::Values(
        ChildCase{"addChild_again_puts_on_top", [](Sprite& p, Sprite& a, Sprite&, Sprite&, Sprite&) { p.addChild(a.shared()); }, "bca", ""},
        ChildCase{"addChild_reparents", [](Sprite&, Sprite&, Sprite& b, Sprite&, Sprite& o) { o.addChild(b.shared()); }, "ac", "b"},
        ChildCase{"addChildAt_0", [](Sprite& p, Sprite&, Sprite&, Sprite& c, Sprite&) { p.addChildAt(c.shared(), 0); }, "cab", ""},
        ChildCase{"addChildAt_from_other_parent", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite& o) {
            // x belongs to o first, so inserting it into p must also take it out of o, whose
            // expected list is empty.
            auto x = std::make_shared<Sprite>(); x->setName("x"); o.addChild(x); p.addChildAt(x, 1); }, "axbc", ""},
        ChildCase{"addChildAt_out_of_range_refused", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite&) {
            // Index 4 is past the end of a list of three, so null comes back and the list stays as
            // it was.
            auto x = std::make_shared<Sprite>(); x->setName("x"); EXPECT_EQ(p.addChildAt(x, 4), nullptr); }, "abc", ""},
        ChildCase{"removeChild", [](Sprite& p, Sprite&, Sprite& b, Sprite&, Sprite&) {
            EXPECT_EQ(p.removeChild(&b).get(), &b); EXPECT_EQ(b.parent(), nullptr); }, "ac", ""},
        ChildCase{"removeChild_of_non_child", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite& o) {
            // o is not a child of p, so there is nothing to return and nothing to remove.
            EXPECT_EQ(p.removeChild(&o), nullptr); }, "abc", ""},
        ChildCase{"removeChildAt", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite&) {
            // The second call uses an index that does not exist: it returns null and takes nothing
            // more out.
            EXPECT_EQ(p.removeChildAt(0)->name(), "a"); EXPECT_EQ(p.removeChildAt(7), nullptr); }, "bc", ""},
        ChildCase{"removeChildren", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite&) { p.removeChildren(); }, "", ""},
        ChildCase{"setChildIndex", [](Sprite& p, Sprite& a, Sprite&, Sprite&, Sprite&) {
            // The index is the place the child has after the move: a goes from 0 to 2, which gives
            // b, c, a. With three children the last place is 2, so 3 is refused.
            EXPECT_TRUE(p.setChildIndex(&a, 2)); EXPECT_FALSE(p.setChildIndex(&a, 3)); }, "bca", ""},
        ChildCase{"swapChildren", [](Sprite& p, Sprite& a, Sprite&, Sprite& c, Sprite&) { EXPECT_TRUE(p.swapChildren(&a, &c)); }, "cba", ""},
        ChildCase{"swapChildrenAt", [](Sprite& p, Sprite&, Sprite&, Sprite&, Sprite&) {
            // Both indexes must exist. The refused second call leaves the result of the first,
            // "bac".
            EXPECT_TRUE(p.swapChildrenAt(0, 1)); EXPECT_FALSE(p.swapChildrenAt(0, 5)); }, "bac", ""},
        ChildCase{"queries", [](Sprite& p, Sprite& a, Sprite& b, Sprite& c, Sprite& o) {
            EXPECT_EQ(p.numChildren(), 3);
            EXPECT_EQ(p.getChildAt(1).get(), &b);
            EXPECT_EQ(p.getChildAt(3), nullptr);
            EXPECT_EQ(p.getChildAt(-1), nullptr);
            EXPECT_EQ(p.getChildIndex(&c), 2);
            EXPECT_EQ(p.getChildIndex(&o), -1);
            EXPECT_EQ(p.getChildByName("a").get(), &a);
            EXPECT_EQ(p.getChildByName("zz"), nullptr);
            // g is a grandchild of p, so contains has to look below the direct children. It also
            // counts the object itself, as the second check shows.
            auto g = std::make_shared<Shape>(); a.addChild(g);
            EXPECT_TRUE(p.contains(g.get()));
            EXPECT_TRUE(p.contains(&p));
            EXPECT_FALSE(p.contains(&o));
            EXPECT_FALSE(a.contains(&b));
            a.removeChild(g.get()); }, "abc", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    int which;  // 0 null, 1 self, 2 parent, 3 grandparent
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AddChildRefused : public ::testing::TestWithParam<RefusedCase> {};

// With the chain top > mid > low, giving low to itself or giving it one of its ancestors would
// close a loop, and a walk up the parents would have no end. Each refusal returns null, leaves the
// chain whole and writes one trace line.
TEST_P(AddChildRefused, WithADebugLine) {
    TraceCapture tc;
    auto top = named("top"), mid = named("mid"), low = named("low");
    top->addChild(mid);
    mid->addChild(low);
    // low is the container under test, so 1 is the object itself, 2 its parent and 3 its
    // grandparent.
    DisplayObjectPtr arg = GetParam().which == 0 ? nullptr : GetParam().which == 1 ? low : GetParam().which == 2 ? mid : top;
    EXPECT_EQ(low->addChild(arg), nullptr);
    EXPECT_EQ(low->numChildren(), 0);
    EXPECT_EQ(mid->parent(), top.get());
    EXPECT_EQ(low->parent(), mid.get());
    EXPECT_EQ(tc.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, AddChildRefused,
                         ::testing::Values(RefusedCase{"null", 0}, RefusedCase{"self", 1}, RefusedCase{"parent", 2},
                                           RefusedCase{"grandparent", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildEvents, AddedAndStageEventsInOrder) {
    auto stage = Runtime::instance().stage();
    auto holder = named("holder"), kid = named("kid"), grandkid = named("grandkid");
    kid->addChild(grandkid);
    std::string log;
    // Used for its address alone, as the listeners' key.
    int key;
    for (auto* o : {holder.get(), kid.get(), grandkid.get()})
        for (const char* t : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
            o->addEventListener(t, &key, [&, o](Event& e) {
                // Counts an event just at its own target, so one that also reaches a parent is not
                // logged twice. The suffix records whether the object had a stage at that moment.
                if (e.target() == o) log += o->name() + "." + e.type() + (o->stage() ? "(on) " : "(off) ");
            });
    holder->addChild(kid);  // not on the stage: no stage events
    EXPECT_EQ(log, "kid.added(off) ");
    log.clear();
    stage->addChild(holder);
    // "added" goes to the object that was added, here holder, while "addedToStage" reaches the
    // whole subtree from the top down.
    EXPECT_EQ(log, "holder.added(on) holder.addedToStage(on) kid.addedToStage(on) grandkid.addedToStage(on) ");
    log.clear();
    stage->removeChild(holder.get());
    // Removal events come while the object is still on the stage.
    EXPECT_EQ(log, "holder.removed(on) holder.removedFromStage(on) kid.removedFromStage(on) grandkid.removedFromStage(on) ");
    log.clear();
    // Re-parenting from one parent to another: removed from the old, added to the new.
    auto other = named("other");
    // kid still has holder as its parent; addChild does the removal itself, so no removeChild is
    // needed before it.
    other->addChild(kid);
    EXPECT_EQ(log, "kid.removed(off) kid.added(off) ");
}

// ---------------------------------------------------------------------------------------
// Transform and bounds

TEST(Transform, ComponentsAndMatrixAgree) {
    Sprite s;
    s.setX(10);
    s.setY(20);
    s.setScaleX(2);
    s.setScaleY(3);
    s.setRotation(90);
    Matrix m = s.matrix();
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_NEAR(m.b, 2, 1e-12);
    EXPECT_NEAR(m.c, -3, 1e-12);
    EXPECT_NEAR(m.d, 0, 1e-12);
    // The order is scale, then rotate, then move: (1, 1) is scaled to (2, 3), turned by 90 degrees
    // to (-3, 2), and moved by (10, 20) to (7, 22).
    Point p = m.transformPoint({1, 1});
    EXPECT_NEAR(p.x, 7, 1e-12);
    EXPECT_NEAR(p.y, 22, 1e-12);

    // Angles are read back in the range above -180 up to 180: 270 becomes -90, 540 becomes 180,
    // 725 becomes 5, and -180 reads as 180.
    struct { double set, got; } rot[] = {{270, -90}, {180, 180}, {-180, 180}, {540, 180}, {-45, -45}, {725, 5}};
    for (auto r : rot) {
        s.setRotation(r.set);
        EXPECT_NEAR(s.rotation(), r.got, 1e-9) << r.set;
    }

    Sprite t;
    double c = std::cos(0.5), sn = std::sin(0.5);
    // Built from scales 2 and 1.5 and a turn of 0.5 radians, so taking the matrix apart must give
    // back those scales and about 28.65 degrees.
    t.setMatrix({2 * c, 2 * sn, -1.5 * sn, 1.5 * c, 5, 6});
    EXPECT_NEAR(t.scaleX(), 2, 1e-12);
    EXPECT_NEAR(t.scaleY(), 1.5, 1e-12);
    EXPECT_NEAR(t.rotation(), 0.5 * 180 / 3.14159265358979323846, 1e-9);
    EXPECT_EQ(t.x(), 5);
    EXPECT_EQ(t.y(), 6);
    // NaN and infinity leave the transform as it was.
    Matrix before = t.matrix();
    t.setX(std::nan(""));
    t.setScaleY(INFINITY);
    t.setRotation(-INFINITY);
    // One bad number is enough to refuse the whole matrix; the good ones are not taken over
    // either.
    t.setMatrix({std::nan(""), 0, 0, 1, 0, 0});
    EXPECT_EQ(t.matrix(), before);
    EXPECT_EQ(t.x(), 5);
    t.setMatrix({-1, 0, 0, 1, 0, 0});  // mirrored
    EXPECT_EQ(t.matrix(), (Matrix{-1, 0, 0, 1, 0, 0}));
    // A mirror can be split as scaleX -1, or as scaleY -1 with a turn of 180 degrees. So just the
    // size of scaleX is checked, while the matrix itself must come back exactly.
    EXPECT_NEAR(std::abs(t.scaleX()), 1, 1e-12);
    Point q = t.matrix().transformPoint({3, 4});
    EXPECT_NEAR(q.x, -3, 1e-12);
    EXPECT_NEAR(q.y, 4, 1e-12);
}

struct BoundsCase {
    const char* name;
    std::function<void(Sprite& outer, Sprite& inner, Shape& shape)> setup;
    Rectangle inOuter;   // shape's subtree bounds seen from outer: outer->getBounds(outer)
    Rectangle inParent;  // outer's bounds in its parent's space (x/y/width/height)
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class Bounds : public ::testing::TestWithParam<BoundsCase> {};

// outer > inner > shape (a 10x20 box at (0,0)), outer in a root sprite.
TEST_P(Bounds, NestedScaledRotated) {
    const auto& c = GetParam();
    auto root = named("root"), outer = named("outer"), inner = named("inner");
    auto shape = box(0, 0, 10, 20);
    root->addChild(outer);
    outer->addChild(inner);
    inner->addChild(shape);
    c.setup(*outer, *inner, *shape);
    expectRect(outer->getBounds(outer.get()), c.inOuter.x, c.inOuter.y, c.inOuter.width, c.inOuter.height,
               std::string(c.name) + " in outer");
    // Without a target space the result is in the object's own space, the same as passing the
    // object itself.
    expectRect(outer->getBounds(nullptr), c.inOuter.x, c.inOuter.y, c.inOuter.width, c.inOuter.height,
               std::string(c.name) + " null space");
    expectRect(outer->getBounds(root.get()), c.inParent.x, c.inParent.y, c.inParent.width, c.inParent.height,
               std::string(c.name) + " in root");
    // width and height are measured in the parent's space, so they include the object's own scale
    // and rotation.
    EXPECT_NEAR(outer->width(), c.inParent.width, 1e-9) << c.name;
    EXPECT_NEAR(outer->height(), c.inParent.height, 1e-9) << c.name;
}

// Bounds are the upright box around the transformed corners. Turned by 90 degrees, the 10x20 box
// covers x from -20 to 0 and y from 0 to 10, hence {-20, 0, 20, 10}. With scaleX -2 it covers x
// from -20 to 0, so the width stays positive.
INSTANTIATE_TEST_SUITE_P(
    Table, Bounds,
    ::testing::Values(
        BoundsCase{"plain", [](Sprite&, Sprite&, Shape&) {}, {0, 0, 10, 20}, {0, 0, 10, 20}},
        BoundsCase{"moved", [](Sprite& o, Sprite& i, Shape&) { o.setX(5); o.setY(7); i.setX(1); }, {1, 0, 10, 20}, {6, 7, 10, 20}},
        BoundsCase{"inner_scaled", [](Sprite&, Sprite& i, Shape&) { i.setScaleX(2); i.setScaleY(0.5); }, {0, 0, 20, 10}, {0, 0, 20, 10}},
        BoundsCase{"outer_scaled", [](Sprite& o, Sprite&, Shape&) { o.setScaleX(3); }, {0, 0, 10, 20}, {0, 0, 30, 20}},
        BoundsCase{"outer_rotated_90", [](Sprite& o, Sprite&, Shape&) { o.setRotation(90); }, {0, 0, 10, 20}, {-20, 0, 20, 10}},
        BoundsCase{"inner_rotated_180_moved", [](Sprite&, Sprite& i, Shape& s) { i.setRotation(180); s.setX(-5); },
                   {-5, -20, 10, 20}, {-5, -20, 10, 20}},
        BoundsCase{"negative_scale", [](Sprite& o, Sprite&, Shape&) { o.setScaleX(-2); }, {0, 0, 10, 20}, {-20, 0, 20, 20}},
        BoundsCase{"two_children_united", [](Sprite&, Sprite& i, Shape&) {
            // The second box covers x 30 to 34 and y -10 to -6. Together with the first, 0 to 10
            // by 0 to 20, that makes x 0 to 34 and y -10 to 20.
            auto b = box(0, 0, 4, 4); b->setX(30); b->setY(-10); i.addChild(b); }, {0, -10, 34, 30}, {0, -10, 34, 30}},
        BoundsCase{"rotated_45", [](Sprite& o, Sprite&, Shape& s) {
            // The 10x20 box is replaced by a 2x2 square around the origin. Its corners lie the
            // square root of 2 from the centre, so after the turn that is how far the bounds reach
            // each way.
            s.graphics().clear(); s.graphics().beginFill(0); s.graphics().drawRect(-1, -1, 2, 2); o.setRotation(45); },
                   {-1, -1, 2, 2}, {-std::sqrt(2.0), -std::sqrt(2.0), 2 * std::sqrt(2.0), 2 * std::sqrt(2.0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bounds, GetBoundsInAnotherBranchAndSetWidthHeight) {
    auto root = named("root"), a = named("a"), b = named("b");
    root->addChild(a);
    root->addChild(b);
    a->setX(100);
    b->setX(10);
    b->setScaleX(2);
    auto s = box(0, 0, 10, 10);
    a->addChild(s);
    // In root the box covers x 100 to 110. Going into b takes off its x of 10 and divides by its
    // scale of 2, which gives 45 to 50.
    expectRect(s->getBounds(b.get()), 45, 0, 5, 10, "a's box seen from b");

    // Setting width/height scales; an empty object keeps its scale.
    s->setWidth(25);
    EXPECT_NEAR(s->scaleX(), 2.5, 1e-12);
    EXPECT_NEAR(s->width(), 25, 1e-12);
    s->setHeight(5);
    EXPECT_NEAR(s->scaleY(), 0.5, 1e-12);
    s->setScaleX(-1);
    // The present width is 10, so 20 asks for a factor of 2, and applying it to the scale of -1
    // gives -2.
    s->setWidth(20);
    EXPECT_NEAR(s->scaleX(), -2, 1e-12);  // the mirror stays
    Sprite empty;
    // An empty object has width 0, and no scale could turn that into 50.
    empty.setWidth(50);
    EXPECT_EQ(empty.scaleX(), 1);
    EXPECT_EQ(empty.width(), 0);
    // Rotated: width is measured in the parent's space.
    auto r = box(0, 0, 10, 20);
    r->setRotation(90);
    EXPECT_NEAR(r->width(), 20, 1e-9);
    // Turned by 90 degrees, the width seen by the parent comes from the box's own height of 20. A
    // scale worked out from the unturned width of 10 would miss the 40.
    r->setWidth(40);
    EXPECT_NEAR(r->width(), 40, 1e-9);
}

// A stroke reaches half its thickness beyond the outline: thickness 2 turns a 10x10 rectangle into
// {-1, -1, 12, 12}. A line of thickness 4 also grows by 2 past both its ends, so its box is 14 by
// 4.
TEST(Bounds, GraphicsIncludeHalfTheStroke) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        // A negative size is turned round: from (10, 10) with -4 and -2, the box starts at (6, 8).
        // The curve's box follows the curve and not its control point: with the control point at y
        // 10, the curve peaks halfway at 2 * 0.5 * 0.5 * 10 = 5.
        Rectangle expected;
    } cases[] = {
        {"rect", [](Graphics& g) { g.beginFill(1); g.drawRect(1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"stroked rect", [](Graphics& g) { g.lineStyle(2); g.drawRect(0, 0, 10, 10); }, {-1, -1, 12, 12}},
        {"negative size rect", [](Graphics& g) { g.beginFill(1); g.drawRect(10, 10, -4, -2); }, {6, 8, 4, 2}},
        {"circle", [](Graphics& g) { g.beginFill(1); g.drawCircle(5, 5, 3); }, {2, 2, 6, 6}},
        {"line", [](Graphics& g) { g.lineStyle(4); g.moveTo(0, 0); g.lineTo(10, 0); }, {-2, -2, 14, 4}},
        {"curve", [](Graphics& g) { g.beginFill(1); g.moveTo(0, 0); g.curveTo(5, 10, 10, 0); }, {0, 0, 10, 5}},
        {"line off", [](Graphics& g) { g.lineStyle(4); g.lineStyle(0); g.beginFill(1); g.drawEllipse(0, 0, 8, 2); }, {0, 0, 8, 2}},
        {"round rect and ellipse", [](Graphics& g) { g.beginFill(1); g.drawRoundRect(0, 0, 4, 4, 1, 1); g.drawEllipse(10, 10, 2, 2); }, {0, 0, 12, 12}},
        {"nothing", [](Graphics&) {}, {0, 0, 0, 0}},
    };
    for (auto& c : cases) {
        Shape s;
        c.draw(s.graphics());
        expectRect(s.getBounds(&s), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
    }
}

TEST(Transform, LocalGlobalAndHitTestPoint) {
    auto stage = Runtime::instance().stage();
    auto outer = named("outer");
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setRotation(90);
    stage->addChild(outer);
    auto s = box(0, 0, 10, 10);
    outer->addChild(s);
    // (5, 1) is scaled to (10, 1), turned to (-1, 10), and moved by (100, 50) to (99, 60).
    // globalToLocal must undo this exactly.
    Point g = s->localToGlobal({5, 1});
    EXPECT_NEAR(g.x, 99, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    Point l = s->globalToLocal(g);
    EXPECT_NEAR(l.x, 5, 1e-9);
    EXPECT_NEAR(l.y, 1, 1e-9);
    // On the stage the box covers x 90 to 100 and y 50 to 70, so 95 is inside and 101 just
    // outside.
    EXPECT_TRUE(s->hitTestPoint(95, 55));
    EXPECT_FALSE(s->hitTestPoint(101, 55));
    EXPECT_TRUE(outer->hitTestPoint(95, 55, true));
    // With its one child hidden, outer has nothing left to hit at the same point.
    s->setVisible(false);
    EXPECT_FALSE(outer->hitTestPoint(95, 55, true));
    // The stage is shared by the whole program, so the object must not stay on it for other tests.
    stage->removeChild(outer.get());
}

// ---------------------------------------------------------------------------------------
// Pictures

TEST(BitmapDataPixels, CreateFillSetAndRead) {
    auto b = BitmapData::create(4, 3, true, 0x80FF0000);
    EXPECT_EQ(b->width(), 4);
    EXPECT_EQ(b->height(), 3);
    // Alpha 0x80 is 128 of 255, so red 255 is stored as 128, or 0x80. Reading divides by alpha
    // again and gives back 0xFF.
    EXPECT_EQ(b->data()[0], 0x80800000u);  // stored premultiplied
    EXPECT_EQ(b->getPixel32(0, 0), 0x80FF0000u);
    // Reading outside the picture gives 0, on either side, and is no error.
    EXPECT_EQ(b->getPixel32(4, 0), 0u);
    EXPECT_EQ(b->getPixel32(-1, 0), 0u);

    // With alpha 0 the stored colour is multiplied down to nothing, so 0x00FFFFFF reads back as 0.
    // At alpha 0x40, white is stored as 64 per channel and comes back whole.
    struct { uint32_t set, get; } px[] = {
        {0xFF123456, 0xFF123456}, {0x00FFFFFF, 0x00000000}, {0x40FFFFFF, 0x40FFFFFF}, {0xFF000000, 0xFF000000}};
    for (auto p : px) {
        b->setPixel32(1, 1, p.set);
        EXPECT_EQ(b->getPixel32(1, 1), p.get) << std::hex << p.set;
    }

    // Without an alpha channel the alpha given is dropped, both on creation and when setting a
    // pixel, and reading returns 0xFF.
    auto opaque = BitmapData::create(2, 2, false, 0x00336699);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF336699u);  // no alpha channel
    opaque->setPixel32(1, 1, 0x10FFFFFF);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(opaque->getPixel(1, 1), 0xFFFFFFu);

    // Each side is held between 1 and 8192, so 0 becomes 1 and 100000 becomes 8192.
    auto big = BitmapData::create(0, 100000);
    EXPECT_EQ(big->width(), 1);
    EXPECT_EQ(big->height(), 8192);
}

TEST(BitmapDataPixels, FillRectCloneDispose) {
    auto b = BitmapData::create(5, 5, true, 0);
    // The version must go up when pixels change, so anyone who kept the old number can tell the
    // picture is different.
    uint64_t v = b->version();
    b->fillRect({3, 3, 10, 10}, 0xFF00FF00);  // clipped to the picture
    EXPECT_GT(b->version(), v);
    EXPECT_EQ(b->getPixel32(2, 2), 0u);
    EXPECT_EQ(b->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(4, 4), 0xFF00FF00u);
    b->fillRect({-5, -5, 2, 2}, 0xFFFFFFFF);  // wholly outside: nothing
    // Turning NaN, infinity or 1e300 into an int is undefined in C++, so such values have to be
    // dealt with before any conversion; here nothing may be painted at (0, 0).
    b->fillRect({std::nan(""), 0, INFINITY, 1e300}, 0xFFFFFFFF);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);

    // The clone has pixels of its own, so the later write to b must not show in it.
    auto c = b->clone();
    b->setPixel32(3, 3, 0xFF0000FF);
    EXPECT_EQ(c->getPixel32(3, 3), 0xFF00FF00u);

    // The object stays usable after dispose: reads give 0, writes do nothing, and a second dispose
    // does no harm.
    b->dispose();
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(b->getPixel32(3, 3), 0u);
    b->setPixel32(0, 0, 0xFFFFFFFF);
    b->fillRect({0, 0, 5, 5}, 0xFFFFFFFF);
    b->dispose();
    // Threshold 0 accepts even clear pixels, so false here means that there are no pixels left to
    // ask.
    EXPECT_FALSE(b->hitTestPoint({0, 0}, 0, {0, 0}));
    Bitmap shown(b);
    EXPECT_TRUE(shown.contentBounds().isEmpty());
}

TEST(BitmapDataPixels, HitTestFamily) {
    // a: 4x4, only pixel (1,1) opaque, (2,2) at alpha 0x40.
    auto a = BitmapData::create(4, 4, true, 0);
    a->setPixel32(1, 1, 0xFFFFFFFF);
    a->setPixel32(2, 2, 0x40FFFFFF);
    auto solid = BitmapData::create(2, 2, true, 0xFF000000);
    struct Case {
        const char* name;
        // Worked out while the table is built; the loop below merely compares. A pixel counts when
        // its alpha is at least the threshold, so the faint one at 0x40 passes 0x40 and fails
        // 0x41.
        bool got;
        // Points are taken relative to the placement: with a at (10, 10), the point (11, 11) is
        // pixel (1, 1). A NaN coordinate of the placement counts as 0, so that same pixel is
        // found. Two pictures hit where one shared pixel passes both thresholds: solid at (2, 2)
        // lies over the faint pixel, where 0x40 passes 0x10 and 0xFF passes 0xFF.
        bool want;
    } cases[] = {
        {"point on opaque", a->hitTestPoint({0, 0}, 0xFF, {1.5, 1.5}), true},
        {"point on clear", a->hitTestPoint({0, 0}, 1, {0, 0}), false},
        {"threshold 0 counts clear pixels", a->hitTestPoint({0, 0}, 0, {0, 0}), true},
        {"point on faint below threshold", a->hitTestPoint({0, 0}, 0x41, {2, 2}), false},
        {"point on faint at threshold", a->hitTestPoint({0, 0}, 0x40, {2, 2}), true},
        {"point with placement", a->hitTestPoint({10, 10}, 0xFF, {11, 11}), true},
        {"point outside", a->hitTestPoint({0, 0}, 0, {4, 0}), false},
        {"rect over opaque", a->hitTestRect({0, 0}, 0xFF, {0, 0, 2, 2}), true},
        {"rect beside", a->hitTestRect({0, 0}, 0xFF, {2, 0, 2, 2}), false},
        {"pictures overlap on opaque", a->hitTest({0, 0}, 0xFF, *solid, {1, 1}, 0xFF), true},
        {"pictures overlap on clear", a->hitTest({0, 0}, 0xFF, *solid, {2, 0}, 0xFF), false},
        {"second threshold too high", a->hitTest({0, 0}, 0x10, *solid, {2, 2}, 0xFF), true},
        {"pictures apart", a->hitTest({0, 0}, 0, *solid, {4, 0}, 0), false},
        {"placement shifts both", a->hitTest({5, 5}, 0xFF, *solid, {6, 6}, 0xFF), true},
        {"far-off point", a->hitTestPoint({0, 0}, 0, {1e300, -1e300}), false},
        {"NaN placement", a->hitTestPoint({std::nan(""), 0}, 0xFF, {1, 1}), true},
        {"huge rect", a->hitTestRect({0, 0}, 0xFF, {-1e300, -1e300, INFINITY, INFINITY}), true},
        {"far-off second picture", a->hitTest({0, 0}, 0, *solid, {-1e200, 1e200}, 0), false},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(BitmapView, ContentBoundsAndHitByAlpha) {
    auto d = BitmapData::create(3, 2, true, 0);
    d->setPixel32(2, 1, 0xFF000000);
    Bitmap b(d);
    expectRect(b.contentBounds(), 0, 0, 3, 2, "bitmap");
    // (2.5, 1.5) falls in pixel (2, 1), the one opaque pixel. The next point is inside the bounds
    // but on a clear pixel, and the last is past the width of 3.
    EXPECT_TRUE(b.hitContent({2.5, 1.5}));
    EXPECT_FALSE(b.hitContent({0.5, 0.5}));
    EXPECT_FALSE(b.hitContent({3.5, 1.5}));
    // A bitmap without a picture has empty bounds and is hit nowhere, rather than failing.
    Bitmap none;
    EXPECT_TRUE(none.contentBounds().isEmpty());
    EXPECT_FALSE(none.hitContent({0, 0}));
}

TEST(Formats, ColorTransformTintAndTextFormatMerge) {
    ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    // Sets the colour multipliers to 0 and puts the channels in the offsets, so the old colour is
    // lost and 0x33, 0x66, 0x99 take its place. The alpha multiplier set before must stay at 0.5.
    ct.setColor(0x336699);
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.redOffset, 0x33);
    EXPECT_EQ(ct.greenOffset, 0x66);
    EXPECT_EQ(ct.blueOffset, 0x99);
    EXPECT_EQ(ct.alphaMultiplier, 0.5);
    EXPECT_FALSE(ct.isIdentity());

    TextFormat base;
    base.font = "A";
    base.size = 12;
    base.bold = true;
    TextFormat over;
    over.size = 20;
    over.color = 0xFF0000;
    // A field that is set in over wins, so the size goes from 12 to 20. One that is unset there
    // keeps the value in base, and italic, unset in both, stays without a value.
    base.merge(over);
    EXPECT_EQ(base.font, "A");
    EXPECT_EQ(base.size, 20);
    EXPECT_EQ(base.color, 0xFF0000u);
    EXPECT_EQ(base.bold, true);
    EXPECT_FALSE(base.italic.has_value());
}

// Hits follow the painted area and not the box around it: (5.5, 5.5) is inside the circle's box
// but about 6.36 from the centre, beyond the radius of 5. Without a fill just the stroke counts:
// thickness 2 on radius 5 covers distances 4 to 6, so (15.5, 10) at 5.5 hits and the centre does
// not.
TEST(GraphicsHit, PaintedAreasAndStrokes) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        Point p;
        // The filled triangle is hit at (2, 2) although its last side was not drawn, so a fill
        // closes the path by itself. The line of thickness 4 reaches 2 to each side, which puts
        // 1.9 on it and 2.1 off it.
        bool hit;
    } cases[] = {
        {"inside circle", [](Graphics& g) { g.beginFill(1); g.drawCircle(10, 10, 5); }, {12, 12}, true},
        {"circle's box corner", [](Graphics& g) { g.beginFill(1); g.drawCircle(10, 10, 5); }, {5.5, 5.5}, false},
        {"unfilled circle inside", [](Graphics& g) { g.lineStyle(2); g.drawCircle(10, 10, 5); }, {10, 10}, false},
        {"unfilled circle on stroke", [](Graphics& g) { g.lineStyle(2); g.drawCircle(10, 10, 5); }, {15.5, 10}, true},
        {"rect", [](Graphics& g) { g.beginFill(1); g.drawRect(0, 0, 10, 10); }, {9.9, 0}, true},
        {"after endFill", [](Graphics& g) { g.beginFill(1); g.endFill(); g.drawRect(0, 0, 10, 10); }, {5, 5}, false},
        {"round rect corner", [](Graphics& g) { g.beginFill(1); g.drawRoundRect(0, 0, 20, 20, 10, 10); }, {0.5, 0.5}, false},
        {"round rect edge", [](Graphics& g) { g.beginFill(1); g.drawRoundRect(0, 0, 20, 20, 10, 10); }, {0.5, 10}, true},
        {"ellipse", [](Graphics& g) { g.beginFill(1); g.drawEllipse(0, 0, 20, 10); }, {19, 5}, true},
        {"triangle path inside", [](Graphics& g) { g.beginFill(1); g.moveTo(0, 0); g.lineTo(10, 0); g.lineTo(0, 10); }, {2, 2}, true},
        {"triangle path outside", [](Graphics& g) { g.beginFill(1); g.moveTo(0, 0); g.lineTo(10, 0); g.lineTo(0, 10); g.endFill(); }, {8, 8}, false},
        {"line near", [](Graphics& g) { g.lineStyle(4); g.moveTo(0, 0); g.lineTo(10, 0); }, {5, 1.9}, true},
        {"line far", [](Graphics& g) { g.lineStyle(4); g.moveTo(0, 0); g.lineTo(10, 0); }, {5, 2.1}, false},
    };
    for (auto& c : cases) {
        // A new shape for each row, so no fill, stroke or path is carried over from the one
        // before.
        Shape s;
        c.draw(s.graphics());
        EXPECT_EQ(s.hitContent(c.p), c.hit) << c.name;
    }
}
