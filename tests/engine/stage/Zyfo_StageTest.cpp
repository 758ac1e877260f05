/*
 * These tests pin how the static Zyfo_Stage manages an application root and its seven layers:
 * adding, removing and finding elements, pointer flags, device size and the list of mouse capture
 * objects. The fixture gives each of its tests a fresh runtime whose root already has its layers,
 * while the first test works without any root. Refusals are checked through both the return value
 * and the console, where a LogTap made just before the calls collects only the messages that
 * follow. Several cases expect silence, so an extra message fails them too.
 */
#include "engine/stage/Zyfo_Stage.h"

#include <gtest/gtest.h>

#include "engine/display/sprite/Zyfo_GameObject.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/stage/Zyfo_StageContainer.h"
#include "engine/stage/Zyfo_StageLayerTypes.h"
#include "engine/stage/StageTestSupport.h"

using namespace stagetest;

namespace {
const char* FE = "Framework Error";
// Builds a row in the "origin;message;type" form of LogTap::lines, with the one message type that
// these tests expect.
std::string line(const std::string& origin, const std::string& message) { return origin + ";" + message + ";" + FE; }
}  // namespace

TEST(Zyfo_StageBeforeInit, RefusesWithStageIsNullAndReadsNothing) {
    // The reset leaves no root, so this test must not use the fixture, whose SetUp would add one.
    rt::Runtime::instance().resetForTests();
    LogTap tap;
    auto e = std::make_shared<rt::Sprite>();
    EXPECT_FALSE(Zyfo_Stage::addElement(e, 4));
    EXPECT_FALSE(Zyfo_Stage::removeElement(e));
    EXPECT_EQ(Zyfo_Stage::stage(), nullptr);
    EXPECT_EQ(Zyfo_Stage::getLayerById(0), nullptr);
    EXPECT_EQ(Zyfo_Stage::stageWidth(), 0);
    EXPECT_EQ(Zyfo_Stage::stageHeight(), 0);
    EXPECT_EQ(Zyfo_Stage::deviceWidth(), 0);
    EXPECT_TRUE(Zyfo_Stage::getMouseObjects().empty());
    EXPECT_EQ(e->parent(), nullptr);
    // Only adding and removing report the missing stage. The getters in between return null, 0 or
    // an empty list without a message, so exactly two rows are expected.
    EXPECT_EQ(tap.lines(), (std::vector<std::string>{line("Zyfo_Stage::addElement", "stage is null"),
                                                     line("Zyfo_Stage::removeElement", "stage is null")}));
}

class Zyfo_StageTest : public StageFixture {};

TEST_F(Zyfo_StageTest, InitBuildsSevenLayersAboveWhatTheRootHeld) {
    // A second root shows the layers go on top of earlier children.
    auto r = std::make_shared<rt::Sprite>();
    auto earlier = std::make_shared<rt::Sprite>();
    r->addChild(earlier);
    stage->addChild(r);
    // Calling initStage again moves the static stage over to this root, so the layers looked up
    // below belong to it and not to the fixture's root.
    Zyfo_Stage::initStage(r, 960, 640);

    // One earlier child and seven layers make 8, which puts the layer with a given id at child
    // index id + 1.
    ASSERT_EQ(r->numChildren(), 8);
    EXPECT_EQ(r->getChildAt(0), earlier);
    // Only layers 0, 1 and 4 start out as sources of mouse capture objects.
    const bool capture[7] = {true, true, false, false, true, false, false};
    for (int id = 0; id < 7; ++id) {
        auto layer = Zyfo_Stage::getLayerById(id);
        ASSERT_NE(layer, nullptr) << id;
        EXPECT_EQ(r->getChildAt(id + 1), layer) << id;
        EXPECT_EQ(layer->mouseCaptureEnabled(), capture[id]) << id;
        // A layer is no pointer target itself but lets its children be, so an empty spot on an
        // upper layer does not take the click.
        EXPECT_FALSE(layer->mouseEnabled()) << id;
        EXPECT_TRUE(layer->mouseChildren()) << id;
    }
    EXPECT_EQ(Zyfo_Stage::getLayerById(-1), nullptr);
    EXPECT_EQ(Zyfo_Stage::getLayerById(7), nullptr);
    EXPECT_EQ(Zyfo_Stage::stage(), r);
    EXPECT_EQ(Zyfo_StageLayerTypes::SYSTEM, 6u);
}

// Each operation against ids in and out of its range. The element starts on layer 3.
TEST_F(Zyfo_StageTest, LayerIdRangePerOperation) {
    enum Op { ADD, REMOVE, BY_NAME };
    // A refused operation must leave the element where it was, so layerAfter is 3 in every failing
    // case. A value of -1 means that the element is on no layer.
    struct Case {
        Op op;
        int id;
        bool ok;
        int layerAfter;  // where the element stands afterwards
        std::string log; // "" for none
    };
    const std::string range = "layerId is out of range";
    // A negative id means something different to each operation: adding refuses it, while removing
    // and looking up take it as a search through all layers. An id of 7 is out of range for all
    // three.
    const Case cases[] = {
        {ADD, -1, false, 3, line("Zyfo_Stage::addElement", range)},
        {ADD, 7, false, 3, line("Zyfo_Stage::addElement", range)},
        {ADD, 0, true, 0, ""},
        {ADD, 6, true, 6, ""},
        {REMOVE, 7, false, 3, line("Zyfo_Stage::removeElement", range)},
        {REMOVE, -1, true, -1, ""},   // searches every layer
        {REMOVE, -5, true, -1, ""},
        {REMOVE, 3, true, -1, ""},
        {REMOVE, 4, false, 3, ""},    // wrong layer: silent, stays
        {REMOVE, 0, false, 3, ""},
        {BY_NAME, 7, false, 3, line("Zyfo_Stage::getElementByName", range)},
        {BY_NAME, -1, true, 3, ""},
        {BY_NAME, 3, true, 3, ""},
        {BY_NAME, 2, false, 3, line("Zyfo_Stage::getElementByName", "Element doesn't exist")},
    };
    for (const auto& c : cases) {
        auto e = element("e");
        ASSERT_TRUE(Zyfo_Stage::addElement(e, 3));
        // The tap is made after the preparing add, so only messages of the operation under test
        // are counted.
        LogTap tap;
        bool ok = false;
        switch (c.op) {
            case ADD: ok = Zyfo_Stage::addElement(e, c.id); break;
            case REMOVE: ok = Zyfo_Stage::removeElement(e, c.id); break;
            case BY_NAME: ok = Zyfo_Stage::getElementByName("e", c.id) == e; break;
        }
        SCOPED_TRACE("op " + std::to_string(c.op) + " id " + std::to_string(c.id));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(layerOf(*e), c.layerAfter);
        EXPECT_EQ(tap.lines(), c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
        // Every case uses the name "e", so an element left behind could be found by a later lookup
        // in place of that case's own.
        if (e->parent()) e->parent()->removeChild(e.get());
    }
}

TEST_F(Zyfo_StageTest, CaptureFlagOperationsRefuseIdsFromSeven) {
    LogTap tap;
    Zyfo_Stage::setLayerMouseCaptureEnabled(7, false);
    EXPECT_FALSE(Zyfo_Stage::getLayerMouseCaptureEnabled(7));
    // Layer 6 answers true here although its own mouseCaptureEnabled is false after init. The two
    // are separate flags: this one governs the runtime's pointer routing, the other the list of
    // capture objects.
    EXPECT_TRUE(Zyfo_Stage::getLayerMouseCaptureEnabled(6));
    EXPECT_EQ(tap.lines(), (std::vector<std::string>{
                               line("Zyfo_Stage::setLayerMouseCaptureEnabled", "layerId is out of range"),
                               line("Zyfo_Stage::getLayerMouseCaptureEnabled", "layerId is out of range")}));
}

TEST_F(Zyfo_StageTest, AddSetsBothPointerFlagsAndPutsOnTop) {
    for (bool mouse : {false, true}) {
        auto e = element();
        // Both flags start at the opposite value, so the checks pass only if adding really writes
        // them.
        e->setMouseEnabled(!mouse);
        e->setMouseChildren(!mouse);
        ASSERT_TRUE(Zyfo_Stage::addElement(e, Zyfo_StageLayerTypes::INTERFACE, mouse));
        EXPECT_EQ(e->mouseEnabled(), mouse);
        EXPECT_EQ(e->mouseChildren(), mouse);
    }
    // The default is pure decoration.
    auto deco = element();
    Zyfo_Stage::addElement(deco, 4);
    EXPECT_FALSE(deco->mouseEnabled());
    EXPECT_FALSE(deco->mouseChildren());

    auto layer = Zyfo_Stage::getLayerById(4);
    auto a = element("a"), b = element("b");
    Zyfo_Stage::addElement(a, 4);
    Zyfo_Stage::addElement(b, 4);
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), b);
    // Added again to its own layer: moves to the top, listed once.
    Zyfo_Stage::addElement(a, 4);
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), a);
    // The five are the two elements of the loop, the decoration, a and b; adding a twice did not
    // list it twice.
    EXPECT_EQ(layer->numChildren(), 5);
    // Added to another layer: leaves the old one.
    Zyfo_Stage::addElement(a, 1);
    EXPECT_EQ(layer->getChildIndex(a.get()), -1);
    EXPECT_EQ(layerOf(*a), 1);
}

TEST_F(Zyfo_StageTest, GameObjectLearnsItsLayerAndKeepsItOnRemoval) {
    auto go = zyfo::make<Zyfo_GameObject>();
    ASSERT_TRUE(Zyfo_Stage::addElement(go, Zyfo_StageLayerTypes::MIDDLE));
    // The object is told its layer when it is added. The refused id 9 must not disturb that, and
    // removal does not clear it, so a set stageLayer is no proof that the object is still on the
    // stage.
    EXPECT_EQ(go->stageLayer(), Zyfo_Stage::getLayerById(2));
    EXPECT_FALSE(Zyfo_Stage::addElement(go, 9));
    EXPECT_EQ(go->stageLayer(), Zyfo_Stage::getLayerById(2));
    ASSERT_TRUE(Zyfo_Stage::removeElement(go, 2));
    EXPECT_EQ(go->stageLayer(), Zyfo_Stage::getLayerById(2));
    go->destroy();
}

TEST_F(Zyfo_StageTest, NullAndNestedElements) {
    auto holder = element("holder");
    auto nested = element("nested");
    holder->addChild(nested);
    Zyfo_Stage::addElement(holder, 2);
    LogTap tap;
    EXPECT_FALSE(Zyfo_Stage::addElement(nullptr, 2));
    EXPECT_FALSE(Zyfo_Stage::removeElement(nullptr, 2));
    EXPECT_FALSE(Zyfo_Stage::removeElement(nullptr));
    EXPECT_FALSE(Zyfo_Stage::removeElement(nested, 2));  // not a direct child: silent
    EXPECT_FALSE(Zyfo_Stage::removeElement(nested));
    EXPECT_EQ(nested->parent(), holder.get());
    EXPECT_EQ(Zyfo_Stage::getElementByName("nested"), nullptr);  // direct children only
    // With a layer id, a null element is reported by the layer itself; without one, the search
    // through all layers ends in the stage's own message. The nested element is silent with an id
    // and reported without one. Seven calls thus give five messages, the two silent ones being the
    // add of the holder's child list aside, the removal with an id and the check of the parent.
    EXPECT_EQ(tap.lines(), (std::vector<std::string>{
                               line("Zyfo_Layer::addElement", "The element to be added can not be null"),
                               line("Zyfo_Layer::removeElement", "The element to be removed can not be null"),
                               line("Zyfo_Stage::removeElement", "the element doesn't exist"),
                               line("Zyfo_Stage::removeElement", "the element doesn't exist"),
                               line("Zyfo_Stage::getElementByName", "Element doesn't exist")}));
}

TEST_F(Zyfo_StageTest, LookupByName) {
    auto on1 = element("x"), on4 = element("x"), other = element("y");
    Zyfo_Stage::addElement(on4, 4);
    Zyfo_Stage::addElement(other, 1);
    Zyfo_Stage::addElement(on1, 1);
    // Without an id the search starts at the lowest layer, so the element on layer 1 wins although
    // the one on layer 4 was added first.
    EXPECT_EQ(Zyfo_Stage::getElementByName("x"), on1);
    EXPECT_EQ(Zyfo_Stage::getElementByName("x", 4), on4);
    EXPECT_EQ(Zyfo_Stage::getElementByName("y", 1), other);

    for (const char* bad : {"", "   "}) {
        LogTap tap;
        EXPECT_EQ(Zyfo_Stage::getElementByName(bad), nullptr);
        EXPECT_EQ(tap.lines(),
                  std::vector<std::string>{line("Zyfo_Stage::getElementByName", "Element name isn't a valid name")});
    }
    // Tabs count as content: a valid name that nothing carries.
    LogTap tap;
    EXPECT_EQ(Zyfo_Stage::getElementByName("\t"), nullptr);
    EXPECT_EQ(tap.lines(), std::vector<std::string>{line("Zyfo_Stage::getElementByName", "Element doesn't exist")});
}

TEST_F(Zyfo_StageTest, DeviceSizeFollowsTheDesignOrientation) {
    struct Case {
        int designW, designH, fullW, fullH;
        bool portrait;
        int deviceW, deviceH;
    };
    const Case cases[] = {
        {960, 640, 768, 1024, false, 1024, 768}, {960, 640, 1024, 768, false, 1024, 768},
        {640, 960, 768, 1024, true, 768, 1024},  {640, 960, 1024, 768, true, 768, 1024},
        {640, 640, 800, 600, false, 800, 600},   // square design counts as landscape
    };
    for (const auto& c : cases) {
        // The screen size is set before initStage, and the same root is initialised again for each
        // case, so later cases also cover a repeated init.
        stage->setFullScreenSize(c.fullW, c.fullH);
        Zyfo_Stage::initStage(root, c.designW, c.designH);
        SCOPED_TRACE(std::to_string(c.designW) + "x" + std::to_string(c.designH) + " on " + std::to_string(c.fullW) +
                     "x" + std::to_string(c.fullH));
        EXPECT_EQ(Zyfo_Stage::stageWidth(), c.designW);
        EXPECT_EQ(Zyfo_Stage::stageHeight(), c.designH);
        EXPECT_EQ(Zyfo_Stage::isPortrait(), c.portrait);
        // The device's longer side becomes the width for a landscape design and the height for a
        // portrait one, however the device reports them: 768 by 1024 under a 960 by 640 design
        // reads as 1024 by 768.
        EXPECT_EQ(Zyfo_Stage::deviceWidth(), c.deviceW);
        EXPECT_EQ(Zyfo_Stage::deviceHeight(), c.deviceH);
    }
    // Read at every call, not once.
    stage->setFullScreenSize(1280, 720);
    // The last design was the square one, treated as landscape, so the longer side, 1280, is the
    // width.
    EXPECT_EQ(Zyfo_Stage::deviceWidth(), 1280);
}

TEST_F(Zyfo_StageTest, MouseObjectsComeFromCapturingLayersTopmostFirst) {
    Journal j;
    // Adding an element switches its mouse use off, so the wanted value has to be set after
    // addElement; set earlier, it would be lost.
    auto make = [&](const std::string& name, int layer, bool useMouse) {
        auto c = std::make_shared<FakeCapture>(name, &j);
        Zyfo_Stage::addElement(c, layer);
        EXPECT_FALSE(c->useMouse());  // adding switches it off
        c->setUseMouse(useMouse);
        return c;
    };
    auto a0 = make("a0", 0, true);
    auto a1 = make("a1", 1, true);
    auto off1 = make("off1", 1, false);
    auto m2 = make("m2", 2, true);  // layer 2 does not capture
    auto a4 = make("a4", 4, true);
    auto b4 = make("b4", 4, true);
    // A stage container is searched as though its children stood on the layer; a plain
    // container is not.
    auto sc = std::make_shared<Zyfo_StageContainer>();
    auto inner = std::make_shared<FakeCapture>("inner", &j);
    // Here the flag may be set before the container is added, because addElement switches off only
    // the element it is given and not the children inside it.
    inner->setUseMouse(true);
    sc->addChild(inner);
    Zyfo_Stage::addElement(sc, 4);
    auto plain = element();
    auto hidden = std::make_shared<FakeCapture>("hidden", &j);
    hidden->setUseMouse(true);
    plain->addChild(hidden);
    Zyfo_Stage::addElement(plain, 4);

    std::vector<IMouseCapture*> got;
    for (const auto& c : Zyfo_Stage::getMouseObjects()) got.push_back(c.get());
    // Layers run from 4 down to 0, and within a layer the last added comes first. Missing are
    // off1, whose mouse use is off, m2, whose layer does not capture, and hidden, which sits in a
    // plain container.
    const std::vector<IMouseCapture*> want = {inner.get(), b4.get(), a4.get(), a1.get(), a0.get()};
    EXPECT_EQ(got, want);

    // The platform flag of a layer changes what the runtime routes, not the capture list.
    auto button = element();
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 10, 10);
    // At x 500 the button is clear of the 50 by 40 capture boxes at the origin, so the point (505,
    // 5) can meet only the button among the elements added here.
    button->setX(500);
    Zyfo_Stage::addElement(button, 4, true);
    EXPECT_EQ(stage->hitTarget(505, 5), button.get());
    Zyfo_Stage::setLayerMouseCaptureEnabled(4, false);
    EXPECT_FALSE(Zyfo_Stage::getLayerMouseCaptureEnabled(4));
    // The check says only that the button is no longer hit, and leaves open what the runtime
    // reports in its place.
    EXPECT_NE(stage->hitTarget(505, 5), button.get());
    EXPECT_EQ(Zyfo_Stage::getMouseObjects().size(), want.size());
}
