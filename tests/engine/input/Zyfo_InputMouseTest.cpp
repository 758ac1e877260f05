#include "engine/system/input/Zyfo_InputMouse.h"

#include <gtest/gtest.h>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/stage/StageTestSupport.h"

using namespace stagetest;

namespace {

// A stage and move subscriber that writes "<name>.down(x,y)" and so on.
class Recorder : public rt::Object, public IMouseStage, public IMouseMove {
public:
    Recorder(std::string name, Journal& j) : name(std::move(name)), journal(j) {}
    void mouseDownStage(rt::Point p) override {
        journal.push_back(name + ".down" + fmt(p));
        if (onDown) onDown();
    }
    void mouseUpStage(rt::Point p) override { journal.push_back(name + ".up" + fmt(p)); }
    void mouseMove(rt::Point p) override { journal.push_back(name + ".move" + fmt(p)); }
    std::string name;
    Journal& journal;
    std::function<void()> onDown;
};

// Stands in for a button: a 40 by 40 box that takes pointer events and stops every one it
// handles.
class FakeControl : public rt::Sprite {
public:
    explicit FakeControl(Journal& j) : journal(j) {
        graphics().beginFill(0x00FF00);
        graphics().drawRect(0, 0, 40, 40);
        graphics().endFill();
    }
    void listen() {
        for (const char* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_MOVE,
                                 rt::MouseEvent::DOUBLE_CLICK, rt::MouseEvent::MOUSE_WHEEL}) {
            std::string t = type;
            addEventListener(type, this, [this, t](rt::Event& e) {
                if (t != rt::MouseEvent::MOUSE_MOVE) journal.push_back("K." + t);
                e.stopPropagation();
            });
        }
    }
    Journal& journal;
};

class PointerFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        mouse = Zyfo_InputMouse::getInstance();
        mouse->init(stage);
        a = std::make_shared<Recorder>("A", journal);
        b = std::make_shared<Recorder>("B", journal);
        for (auto& r : {a, b}) {
            ASSERT_TRUE(mouse->suscribeStage(r));
            ASSERT_TRUE(mouse->suscribeMove(r));
        }
        // Capture object C: a 50 by 40 box at (100, 100) on INTERFACE.
        capture = std::make_shared<FakeCapture>("C", &journal);
        Zyfo_Stage::addElement(capture, 4);
        capture->setUseMouse(true);
        capture->setX(100);
        capture->setY(100);
        // Control K: 40 by 40 at (300, 300) on INTERFACE.
        control = std::make_shared<FakeControl>(journal);
        control->listen();
        Zyfo_Stage::addElement(control, 4, true);
        control->setX(300);
        control->setY(300);
    }
    void TearDown() override {
        capture->detach();  // the dispatcher may keep it as its hover focus
        for (auto& r : {a, b}) {
            mouse->unsuscribeStage(r);
            mouse->unsuscribeMove(r);
        }
    }

    Zyfo_InputMouse* mouse = nullptr;
    Journal journal;
    std::shared_ptr<Recorder> a, b;
    std::shared_ptr<FakeCapture> capture;
    std::shared_ptr<FakeControl> control;
};

// One scripted step: m move, d press, u release, c click (press and release), w wheel,
// s logic step (update), p pause, r resume, k place C at (x, y), l note the last known
// position.
struct Step {
    char op;
    double x = 0, y = 0;
};

struct PointerCase {
    const char* name;
    std::vector<Step> script;
    Journal expected;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerScript : public PointerFixture, public ::testing::WithParamInterface<PointerCase> {
protected:
    void run(const std::vector<Step>& script) {
        for (const auto& s : script) {
            switch (s.op) {
                case 'm': stage->injectMouseMove(s.x, s.y); break;
                case 'd': stage->injectMouseDown(s.x, s.y); break;
                case 'u': stage->injectMouseUp(s.x, s.y); break;
                case 'c': stage->injectMouseDown(s.x, s.y); stage->injectMouseUp(s.x, s.y); break;
                case 'w': stage->injectMouseWheel(s.x, s.y, 1); break;
                case 's': mouse->update(); break;
                case 'p': mouse->pause(); break;
                case 'r': mouse->unpause(); break;
                case 'k': capture->setX(s.x); capture->setY(s.y); break;
                case 'l': {
                    auto last = mouse->lastMousePosition();
                    journal.push_back(last ? "last" + fmt(*last) : "last()");
                    break;
                }
            }
        }
    }
};

}  // namespace

TEST_P(PointerScript, DeliversWhatEachSubscriberShouldHear) {
    run(GetParam().script);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerScript,
    ::testing::Values(
        PointerCase{"TwoMovesBetweenStepsDeliverTheSecondOnce",
                    {{'m', 10, 10}, {'m', 20, 25.5}, {'s'}, {'s'}},
                    {"A.move(20,25.5)", "B.move(20,25.5)"}},
        PointerCase{"MovesWaitForTheStep", {{'m', 10, 10}, {'l'}, {'s'}, {'l'}},
                    {"last()", "A.move(10,10)", "B.move(10,10)", "last(10,10)"}},
        PointerCase{"StillPointerDeliversNothingMore",
                    {{'m', 10, 10}, {'s'}, {'s'}, {'m', 10, 10}, {'s'}, {'s'}},
                    {"A.move(10,10)", "B.move(10,10)"}},
        PointerCase{"PressAndReleaseAtOnceInSubscriptionOrder",
                    {{'d', 5, 6}, {'u', 7, 8}},
                    {"A.down(5,6)", "B.down(5,6)", "A.up(7,8)", "B.up(7,8)"}},
        // A press moves the last known position, so the stored move differs again.
        PointerCase{"StoredMoveIsDeliveredAgainAfterAPressElsewhere",
                    {{'m', 10, 10}, {'s'}, {'d', 30, 30}, {'s'}, {'s'}},
                    {"A.move(10,10)", "B.move(10,10)", "A.down(30,30)", "B.down(30,30)", "A.move(10,10)",
                     "B.move(10,10)"}},
        PointerCase{"PressOnAControlReachesNoStageSubscriber",
                    {{'d', 310, 310}, {'u', 310, 310}, {'l'}, {'m', 320, 320}, {'s'}},
                    {"K.mouseDown", "K.mouseUp", "last()"}},
        PointerCase{"DoubleClickNeverReachesStageSubscribers",
                    {{'c', 5, 5}, {'c', 5, 5}},
                    {"A.down(5,5)", "B.down(5,5)", "A.up(5,5)", "B.up(5,5)", "A.down(5,5)", "B.down(5,5)",
                     "A.up(5,5)", "B.up(5,5)"}},
        PointerCase{"DoubleClickReachesTheFocusOnly",
                    {{'c', 110, 110}, {'c', 110, 110}},
                    {"C.over", "C.mouseDown", "A.down(110,110)", "B.down(110,110)", "C.mouseUp", "A.up(110,110)",
                     "B.up(110,110)", "C.mouseDown", "A.down(110,110)", "B.down(110,110)", "C.mouseUp",
                     "A.up(110,110)", "B.up(110,110)", "C.doubleClick"}},
        PointerCase{"WheelNeverReachesStageSubscribers",
                    {{'w', 5, 5}, {'w', 120, 120}, {'l'}},
                    {"C.over", "C.wheel", "last(120,120)"}},
        PointerCase{"EverythingIsDroppedWhilePaused",
                    {{'p'}, {'m', 10, 10}, {'d', 5, 5}, {'u', 5, 5}, {'w', 110, 110}, {'s'}, {'l'}, {'r'}, {'s'},
                     {'m', 20, 20}, {'s'}},
                    {"last()", "A.move(20,20)", "B.move(20,20)"}},
        PointerCase{"MoveStoredBeforeAPauseWaitsForTheResume",
                    {{'m', 10, 10}, {'p'}, {'s'}, {'m', 40, 40}, {'r'}, {'s'}},
                    {"A.move(10,10)", "B.move(10,10)"}},
        // The hover focus is tested again in every step under a still pointer.
        PointerCase{"ObjectSlidingUnderAStillPointerGetsOverAndOut",
                    {{'m', 200, 200}, {'s'}, {'k', 180, 180}, {'s'}, {'s'}, {'k', 400, 400}, {'s'}},
                    {"A.move(200,200)", "B.move(200,200)", "C.over", "C.out"}},
        PointerCase{"MoveOntoAndOffTheCaptureObject",
                    {{'m', 110, 110}, {'s'}, {'m', 10, 10}, {'s'}},
                    {"A.move(110,110)", "B.move(110,110)", "C.over", "A.move(10,10)", "B.move(10,10)", "C.out"}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

// Hit test of capture object C (box 100..150 by 100..140) against one press.
TEST_F(PointerFixture, HitTestEdgesOfTheBoxAndOfAlpha) {
    struct Case {
        double x, y;
        bool boxOnly;
        uint32_t threshold, pixelAlpha;
        bool hit;
    };
    const Case cases[] = {
        {100, 100, true, 255, 0, true},     // top-left corner is inside
        {149.9, 139.9, true, 255, 0, true},
        {150, 120, true, 255, 255, false},  // right edge is outside
        {120, 140, true, 255, 255, false},  // bottom edge is outside
        {99.9, 120, true, 255, 255, false},
        {120, 120, false, 128, 127, false},
        {120, 120, false, 128, 128, true},
        {120, 120, false, 255, 254, false},  // the sprite default: opaque pixels only
        {120, 120, false, 0, 0, true},       // threshold 0: every point in the box
        {150, 120, false, 0, 255, false},    // alpha never widens the box
    };
    for (const auto& c : cases) {
        capture->setUseMouseWithBoundingBox(c.boxOnly);
        capture->setAlphaOpacity(c.threshold);
        capture->pixelAlpha = c.pixelAlpha;
        journal.clear();
        stage->injectMouseDown(c.x, c.y);
        const bool hit = std::find(journal.begin(), journal.end(), "C.mouseDown") != journal.end();
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y << " box " << c.boxOnly << " threshold " << c.threshold
                              << " alpha " << c.pixelAlpha;
        stage->injectMouseUp(c.x, c.y);
        stage->injectMouseDown(800, 600);  // off C, so the next case starts without focus
        stage->injectMouseUp(800, 600);
    }
}

TEST_F(PointerFixture, SubscriptionAnswers) {
    auto c = std::make_shared<Recorder>("C2", journal);
    EXPECT_FALSE(mouse->suscribeStage(a));  // already listed
    EXPECT_FALSE(mouse->suscribeMove(a));
    EXPECT_FALSE(mouse->suscribeStage(nullptr));
    EXPECT_FALSE(mouse->unsuscribeStage(nullptr));
    EXPECT_FALSE(mouse->unsuscribeStage(c));
    EXPECT_FALSE(mouse->unsuscribeMove(c));
    EXPECT_TRUE(mouse->suscribeMove(c));
    EXPECT_TRUE(mouse->unsuscribeMove(c));
    stage->injectMouseDown(1, 2);
    EXPECT_EQ(journal, (Journal{"A.down(1,2)", "B.down(1,2)"}));  // a duplicate hears it once
}

// A handler that changes the lists: one removed meanwhile is skipped, one added meanwhile
// first hears the next press, and the removed one stays alive through the delivery.
TEST_F(PointerFixture, DeliveryRunsOverASnapshot) {
    auto d = std::make_shared<Recorder>("D", journal);
    std::weak_ptr<Recorder> weakB = b;
    mouse->unsuscribeMove(b);
    a->onDown = [&] {
        mouse->unsuscribeStage(b);
        b.reset();
        mouse->suscribeStage(d);
        mouse->unsuscribeStage(a);  // itself, mid-delivery
        mouse->suscribeStage(a);    // back at the end
    };
    stage->injectMouseDown(3, 4);
    EXPECT_EQ(journal, (Journal{"A.down(3,4)"}));
    EXPECT_TRUE(weakB.expired());
    a->onDown = nullptr;
    journal.clear();
    stage->injectMouseDown(5, 6);
    EXPECT_EQ(journal, (Journal{"D.down(5,6)", "A.down(5,6)"}));
    mouse->unsuscribeStage(d);
}

TEST_F(PointerFixture, LoopPauseAndPlayReachTheDispatcher) {
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    loop->pause();
    EXPECT_TRUE(mouse->paused());
    stage->injectMouseDown(5, 5);
    EXPECT_TRUE(journal.empty());
    loop->play();
    EXPECT_FALSE(mouse->paused());
    stage->injectMouseDown(5, 5);
    EXPECT_EQ(journal, (Journal{"A.down(5,5)", "B.down(5,5)"}));
    loop->destroy();
}
