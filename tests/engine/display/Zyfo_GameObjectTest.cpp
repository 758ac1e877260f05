/*
 * Exercises a game object's component list, its coordinate conversions and its collider, then a
 * sprite's layer handling, pixel lookup and bounds. The component tests hang journal-writing
 * components on one object and compare a single shared string, which checks the order and the
 * number of calls together. Tests that need layers first reset the runtime and add a root with
 * layers; the others work on bare objects that stand on no stage. The pixel lookup is driven by a
 * table in which each row poses the same small picture differently and names the pixel expected
 * under a stage point.
 */
#include "engine/stage_root.h"
#include "engine/display/sprite/Zyfo_GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Zyfo_Make.h"
#include "engine/display/sprite/Zyfo_AbstractComponent.h"
#include "engine/display/sprite/Zyfo_AbstractSprite.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/log_capture.h"
#include "platform/runtime.h"

namespace {

// Writes what happens to it into a shared journal.
class JournalComponent : public Zyfo_AbstractComponent {
public:
    // Keeps only a raw pointer to the journal. The string belongs to the test and must still exist
    // whenever update or destroy runs.
    JournalComponent(int type, std::string name, std::string* journal)
        : Zyfo_AbstractComponent(type), _name(std::move(name)), _journal(journal) {}
    // The sign is read at the moment of the call, so the journal shows that an inactive component
    // was still updated, and in which state.
    void update() override { *_journal += _name + (active() ? "+" : "-") + " "; }
    void destroy() override { *_journal += "~" + _name + " "; }

private:
    std::string _name;
    std::string* _journal;
};

TEST(GameObject, ComponentIdsAreNeverReused) {
    auto go = zyfo::make<Zyfo_GameObject>();
    std::string j;
    auto a = std::make_shared<JournalComponent>(7, "a", &j);
    auto b = std::make_shared<JournalComponent>(7, "b", &j);
    // Ids count up from 0. The refused null below answers -1 and uses up no number, and removing
    // id 0 frees none, so the third component gets 2.
    EXPECT_EQ(go->addComponent(a), 0);
    EXPECT_EQ(go->addComponent(b), 1);
    EXPECT_EQ(go->addComponent(nullptr), -1);
    EXPECT_TRUE(a->active());
    EXPECT_EQ(a->gameObject(), go);
    go->removeComponentById(0);
    // Removal calls destroy on the component at once, not at the next update.
    EXPECT_EQ(j, "~a ");
    auto c = std::make_shared<JournalComponent>(8, "c", &j);
    EXPECT_EQ(go->addComponent(c), 2);
    EXPECT_EQ(go->getComponentById(2), c);
    EXPECT_EQ(go->getComponentById(0), nullptr);
    EXPECT_EQ(c->id(), 2);
}

TEST(GameObject, ComponentsByTypeAndInactiveOnesStillUpdate) {
    auto go = zyfo::make<Zyfo_GameObject>();
    std::string j;
    // Ids follow the order of adding: a is 0, b is 1, c is 2 and d is 3. Only c has type 2; the
    // other three share type 1.
    for (auto name : {"a", "b", "c", "d"})
        go->addComponent(std::make_shared<JournalComponent>(name[0] == 'c' ? 2 : 1, name, &j));
    EXPECT_EQ(go->getComponentByType(1).size(), 3u);
    EXPECT_TRUE(go->getComponentByType(9).empty());
    go->deactivateComponentByType(1);
    // Id 1 is b, which the line before had just switched off with its type, so only a and d stay
    // inactive.
    go->activateComponentById(1);
    go->update();
    EXPECT_EQ(j, "a- b+ c+ d- ");
    j.clear();
    go->removeComponentByType(1);  // from the end of the list
    EXPECT_EQ(j, "~d ~b ~a ");
    j.clear();
    go->update();
    EXPECT_EQ(j, "c+ ");
    j.clear();
    go->destroy();
    EXPECT_EQ(j, "~c ");
    // destroy has emptied the list, so this update must leave the journal as it was.
    go->update();
    EXPECT_EQ(j, "~c ");
}

TEST(GameObject, ComponentRefusesANullOwner) {
    auto go = zyfo::make<Zyfo_GameObject>();
    std::string j;
    auto a = std::make_shared<JournalComponent>(1, "a", &j);
    go->addComponent(a);
    LogCapture log;
    // A null owner is refused with a log entry, and the component keeps the owner it had.
    a->setGameObject(nullptr);
    EXPECT_EQ(a->gameObject(), go);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Zyfo_AbstractComponent::gameObject (setter);gameObject "
                                                        "param is null;Framework Error"}));
}

TEST(GameObject, PositionRelativeToAnAncestorIgnoresScale) {
    auto top = std::make_shared<rt::Sprite>();
    auto mid = std::make_shared<rt::Sprite>();
    auto go = zyfo::make<Zyfo_GameObject>();
    top->setX(1000);
    top->addChild(mid);
    mid->addChild(go);
    mid->setX(10);
    mid->setY(20);
    // Had this scale counted, go would stand at 10 + 3 * 1 = 13 within top. The offsets are simply
    // added instead, which gives 11.
    mid->setScaleX(3);
    go->setX(1);
    go->setY(2);
    auto same = [](rt::Point p, rt::Point q) { return p.x == q.x && p.y == q.y; };
    EXPECT_TRUE(same(go->getPositionRelativeTo(mid.get()), {1, 2}));
    // The ancestor's own offset is left out: 1 + 10 and 2 + 20, without top's 1000.
    EXPECT_TRUE(same(go->getPositionRelativeTo(top.get()), {11, 22}));
    // With null the sum runs to the last parent and takes in its offset too: 1 + 10 + 1000.
    EXPECT_TRUE(same(go->getPositionRelativeTo(nullptr), {1011, 22}));
    EXPECT_TRUE(same(go->worldPosition(), {1011, 22}));  // not on a layer yet

    auto stranger = std::make_shared<rt::Sprite>();
    try {
        go->getPositionRelativeTo(stranger.get());
        ADD_FAILURE() << "no error raised";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The display object passed is not an ancestor of this game object");
    }
    // An object without a parent can never meet the ancestor, so it ends in the same kind of error
    // as a stranger does.
    auto loose = zyfo::make<Zyfo_GameObject>();
    EXPECT_THROW(loose->getPositionRelativeTo(top.get()), std::invalid_argument);
}

TEST(GameObject, GlobalPositionGoesThroughTheParents) {
    auto parent = std::make_shared<rt::Sprite>();
    parent->setX(100);
    parent->setScaleX(2);
    auto go = zyfo::make<Zyfo_GameObject>();
    parent->addChild(go);
    go->setX(5);
    // Unlike the relative position above, this one applies the parent's scale: 100 + 2 * 5 = 110.
    EXPECT_DOUBLE_EQ(go->getGlobalPosition().x, 110);
    // The setter runs the conversion backwards: (120 - 100) / 2 = 10, while y has neither offset
    // nor scale and stays 7.
    go->setGlobalPosition({120, 7});
    EXPECT_DOUBLE_EQ(go->x(), 10);
    EXPECT_DOUBLE_EQ(go->y(), 7);
}

TEST(GameObject, ColliderSourceAndDestroyWithoutStage) {
    auto go = zyfo::make<Zyfo_GameObject>();
    EXPECT_EQ(go->colliderSource(), go);
    auto box = std::make_shared<rt::Sprite>();
    box->graphics().beginFill(0);
    box->graphics().drawRect(2, 3, 4, 5);
    go->addChild(box);
    go->setColliderSource(box);
    EXPECT_EQ(go->colliderRect(), (rt::Rectangle{2, 3, 4, 5}));
    // Null does not clear the source but puts it back to the object itself. Only destroy leaves it
    // null.
    go->setColliderSource(nullptr);
    EXPECT_EQ(go->colliderSource(), go);
    // Set again so that destroy has a source other than the object itself to let go of.
    go->setColliderSource(box);
    go->destroy();
    EXPECT_EQ(go->colliderSource(), nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(go->spriteCollider(), nullptr);
    // A second destroy must pass without error although the collider is already gone.
    go->destroy();
}

TEST(GameObject, DebugColliderStandsOnTheSystemLayer) {
    // The runtime is one instance shared by all tests, so it is reset before the layers are built
    // to keep out what an earlier test left on the stage.
    rt::Runtime::instance().resetForTests();
    testutil::addRootWithLayers();
    auto go = zyfo::make<Zyfo_GameObject>();
    go->graphics().beginFill(0);
    go->graphics().drawRect(0, 0, 8, 8);
    Zyfo_Stage::addElement(go, Zyfo_StageLayerTypes::MIDDLE);
    go->setX(30);
    // Held in a local because spriteCollider() answers null after destroy, while the last two
    // checks still need the drawing.
    auto drawing = go->spriteCollider();
    go->setDebugCollider(true);
    EXPECT_EQ(drawing->parent(), Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM).get());
    go->update();
    // The drawing stands on another layer than the object, so its box is in stage coordinates: the
    // 8 by 8 box at 0, 0 of an object at x 30 appears at 30, 0.
    EXPECT_EQ(drawing->graphics().bounds(), (rt::Rectangle{30, 0, 8, 8}));
    go->destroy();
    EXPECT_EQ(drawing->parent(), nullptr);
    EXPECT_TRUE(drawing->graphics().empty());
}

TEST(AbstractSprite, AddedToALayerItStopsUsingTheMouse) {
    rt::Runtime::instance().resetForTests();
    testutil::addRootWithLayers();
    auto s = zyfo::make<Zyfo_AbstractSprite>();
    // Switched on first, so that the check below proves that joining the layer switched it off.
    s->setUseMouse(true);
    Zyfo_Stage::addElement(s, Zyfo_StageLayerTypes::INTERFACE);
    EXPECT_FALSE(s->useMouse());
    EXPECT_EQ(s->stageLayer(), Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::INTERFACE));
    s->setX(7);
    EXPECT_DOUBLE_EQ(s->worldPosition().x, 7);
    s->destroy();
}

// A 4x2 picture whose pixel (x, y) has blue 16 * y + x and alpha 255.
std::shared_ptr<Zyfo_AbstractSprite> pictureSprite() {
    auto s = zyfo::make<Zyfo_AbstractSprite>();
    auto data = rt::BitmapData::create(4, 2, true, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) data->setPixel32(x, y, 0xFF000000u | uint32_t(16 * y + x));
    s->bitmap()->setBitmapData(data);
    s->setX(100);
    s->setY(50);
    return s;
}

// One row of the pixel table: the pose given to the picture, the stage point asked for and the
// pixel that should lie there.
struct PixelCase {
    const char* name;
    double scaleX, scaleY, rotation;
    rt::Point stagePoint;
    int expected;  // blue 16 * y + x of the picture's pixel, -1 for the answer 0
};
// GoogleTest finds this overload by its name and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class GetPixel32Table : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GetPixel32Table, ReadsThePictureUnderAStagePoint) {
    const auto& c = GetParam();
    auto s = pictureSprite();
    s->setScaleX(c.scaleX);
    s->setScaleY(c.scaleY);
    s->setRotation(c.rotation);
    uint32_t got = s->getPixel32(c.stagePoint);
    if (c.expected < 0)
        EXPECT_EQ(got, 0u);
    else
        EXPECT_EQ(got, 0xFF000000u | uint32_t(c.expected));
}

// The picture's origin is at 100, 50, and the stage point is taken back through the pose to a
// pixel. In scaledTwice (103.5 - 100) / 2 = 1.75 and (52.5 - 50) / 2 = 1.25, so column 1 of row 1.
// In mirroredX 96.5 lies 3.5 left of the origin, hence column 3. In rotatedQuarter the point is
// 1.5 left and 2.5 below, which turns back to 2.5, 1.5: column 2 of row 1. A scale of 0 cannot be
// undone and answers 0.
INSTANTIATE_TEST_SUITE_P(
    Pixels, GetPixel32Table,
    ::testing::Values(PixelCase{"plain", 1, 1, 0, {101.5, 50.5}, 1},
                      PixelCase{"plainSecondRow", 1, 1, 0, {103.5, 51.5}, 16 + 3},
                      PixelCase{"outside", 1, 1, 0, {104.5, 50.5}, -1},
                      PixelCase{"scaledTwice", 2, 2, 0, {103.5, 52.5}, 16 + 1},
                      PixelCase{"mirroredX", -1, 1, 0, {96.5, 50.5}, 3},
                      PixelCase{"mirroredXRight", -1, 1, 0, {99.5, 50.5}, 0},
                      PixelCase{"mirroredY", 1, -1, 0, {100.5, 48.5}, 16},
                      PixelCase{"mirroredYBottom", 1, -1, 0, {100.5, 49.5}, 0},
                      PixelCase{"scaleZero", 0, 1, 0, {100, 50}, -1},
                      PixelCase{"rotatedQuarter", 1, 1, 90, {98.5, 52.5}, 16 + 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbstractSprite, GetPixel32WithoutAPictureLogs) {
    auto s = zyfo::make<Zyfo_AbstractSprite>();
    LogCapture log;
    // Without a picture the answer is the same 0 as for a point outside it; only the log entry
    // tells the two apart.
    EXPECT_EQ(s->getPixel32({0, 0}), 0u);
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Zyfo_AbstractSprite::getPixel32;bitmapData is null;Framework Error"}));
}

TEST(AbstractSprite, BoundsOnTheStageOfAMirroredAndARotatedObject) {
    auto parent = std::make_shared<rt::Sprite>();
    parent->setX(10);
    auto s = pictureSprite();
    parent->addChild(s);
    s->setScaleX(-2);
    // The parent is at 10 and the sprite at 100, so the origin is at 110. A scale of -2 makes the
    // 4 wide picture 8 wide and lays it to the left, from 102 to 110.
    EXPECT_EQ(s->getObjectBounds(), (rt::Rectangle{102, 50, 8, 2}));
    s->setScaleX(1);
    s->setRotation(90);  // own matrix only: the parent's offset is not applied
    rt::Rectangle r = s->getObjectBounds();
    // The quarter turn lays the 4 by 2 picture left of and below its origin at 100, 50, so it
    // covers 98 to 100 and 50 to 54. The sine and cosine behind it are rounded, hence the
    // tolerance.
    EXPECT_NEAR(r.x, 98, 1e-9);
    EXPECT_NEAR(r.y, 50, 1e-9);
    EXPECT_NEAR(r.width, 2, 1e-9);
    EXPECT_NEAR(r.height, 4, 1e-9);
}

}  // namespace
