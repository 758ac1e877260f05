// The state preload and the default loading view, driven through the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/stage_root.h"
#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_AbstractState.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/loader/LoaderTestSupport.h"
#include "engine/loader/Zyfo_DefaultLoaderProgress.h"
#include "engine/loader/Zyfo_Loader.h"
#include "engine/log_capture.h"
#include "engine/stage/Zyfo_Stage.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace {

using loadertest::addFake;
using loadertest::FakeItem;
constexpr int COMPLETE = Zyfo_ItemStatusTypes::COMPLETE;
constexpr int ERROR = Zyfo_ItemStatusTypes::ERROR;

// What the view looked like when the completion hook ran.
struct HookSeen {
    // The defaults are values that the checks on a finished preload reject, so a hook that never
    // ran cannot pass for a good one.
    int calls = 0;
    bool viewOnLayer = true;
    int loopElements = -1;
    int state = -1;
};
// Global because the loop creates the state from its class, which leaves the test no way to hand
// in a recorder. SetUp() clears it.
HookSeen g_hook;

// Opens the protected view to the tests and records what the completion hook finds.
class PreloadState : public Zyfo_AbstractState {
public:
    using Zyfo_AbstractState::Zyfo_AbstractState;
    std::shared_ptr<Zyfo_AbstractLoaderProgress> view() const { return _loaderProgress; }

protected:
    // The values are taken here because only the hook itself can show that the view was gone and
    // the state READY before it ran; later checks could not tell the order.
    void loadResourcesComplete() override {
        ++g_hook.calls;
        auto view = std::dynamic_pointer_cast<Zyfo_DefaultLoaderProgress>(_loaderProgress);
        // True only for a default view that still has a clip with a parent. A missing view or a
        // destroyed one without a clip gives false.
        g_hook.viewOnLayer = view && view->clip() && view->clip()->parent();
        g_hook.loopElements = Zyfo_AbstractGameLoop::elementCount();
        g_hook.state = state();
    }
};

// A view that counts what is asked of it.
class CountingView : public Zyfo_AbstractLoaderProgress {
public:
    // Only counts the calls, and leaves the percentage to the base class, where the tests can read
    // it back.
    void show() override { ++shows; }
    void destroy() override { ++destroys; }
    int shows = 0;
    int destroys = 0;
};

class StatePreloadTest : public ::testing::Test {
protected:
    // The order matters: the runtime gets its 960 by 640 stage before the layers are added, and
    // the state exists only after the frame step that carries out changeState(). If the last check
    // fails, the test body is not run.
    void SetUp() override {
        g_hook = {};
        rt::Runtime::instance().resetForTests(960, 640);
        root = testutil::addRootWithLayers();
        loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
        loop->changeState(stateClassOf<PreloadState>());
        loop->nextFrame();
        state = std::dynamic_pointer_cast<PreloadState>(loop->currentStateObject());
        ASSERT_NE(state, nullptr);
    }
    // The element count is read through a static call and a later test without this fixture
    // expects 0, so a test must not leave its loop behind.
    void TearDown() override { loop->destroy(); }

    // Null when there is no view or when the state uses a view of another kind.
    std::shared_ptr<Zyfo_DefaultLoaderProgress> defaultView() const {
        return std::dynamic_pointer_cast<Zyfo_DefaultLoaderProgress>(state->view());
    }
    // Usable only while the default view is present and still has its clip.
    int shownFrame() const { return defaultView()->clip()->currentFrame(); }
    static int loaderLayerChildren() { return Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::LOADER)->numChildren(); }

    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<Zyfo_AbstractGameLoop> loop;
    std::shared_ptr<PreloadState> state;
};

TEST_F(StatePreloadTest, DefaultViewFollowsTheMeanPercentage) {
    auto a = addFake("a");
    auto b = addFake("b");
    state->loadResources({0, 1}, true);
    EXPECT_EQ(state->state(), Zyfo_StateTypes::LOADING);
    auto view = defaultView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->clip(), nullptr);
    EXPECT_EQ(view->clip()->totalFrames(), 100);
    EXPECT_EQ(view->clip()->parent(), Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::LOADER).get());
    // Half of the 960 by 640 stage, so the view stands in the middle.
    EXPECT_EQ(view->clip()->x(), 480);
    EXPECT_EQ(view->clip()->y(), 320);
    EXPECT_EQ(shownFrame(), 1);

    // Both items total 1000 bytes, so the mean in percent is the two loaded counts added and
    // divided by 20: 758 + 0 gives 37.9 and frame 37. A mean of 0 still shows frame 1, because
    // frames count from 1.
    struct Step {
        int aLoaded, bLoaded;  // of 1000 each
        int frame;
    };
    // Means of 37.9, 0, 99.95, 100 and above 100 (the frame stays).
    for (const Step& s : {Step{758, 0, 37}, Step{0, 0, 1}, Step{1000, 999, 99}, Step{1000, 1000, 100},
                          Step{2000, 1000, 100}, Step{500, 0, 25}, Step{3000, 0, 25}}) {
        a->setBytes(s.aLoaded, 1000);
        b->setBytes(s.bLoaded, 1000);
        // New byte counts reach the view only with a loop step, so the frame must not be read
        // before it.
        loop->nextFrame();
        EXPECT_EQ(shownFrame(), s.frame) << s.aLoaded << "+" << s.bLoaded;
    }
    // The last pair is 300 and 0 percent. The view keeps their mean of 150 as its percentage,
    // although its clip stays on frame 25.
    EXPECT_EQ(view->percent(), 150u);
}

TEST_F(StatePreloadTest, ViewIsOffTheLayerAndTheLoopBeforeTheHookRuns) {
    auto a = addFake("a");
    auto b = addFake("b");
    // Taken with the loop and state already in place, so the one element added below is the view.
    const int elementsBefore = Zyfo_AbstractGameLoop::elementCount();
    state->loadResources({0, 1}, true);
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), elementsBefore + 1);
    a->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 0);
    EXPECT_EQ(state->state(), Zyfo_StateTypes::LOADING);
    // The last finish ends the preload within this call; no frame step is needed for the hook to
    // run.
    b->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
    EXPECT_FALSE(g_hook.viewOnLayer);
    EXPECT_EQ(g_hook.loopElements, elementsBefore);
    EXPECT_EQ(g_hook.state, Zyfo_StateTypes::READY);
    EXPECT_EQ(loaderLayerChildren(), 0);
    // Later announcements and steps change nothing.
    auto c = addFake("c");
    // Item 2 never belonged to the preload. Its finish must not run the hook a second time.
    Zyfo_Loader::getInstance()->loadResources({2});
    c->end(COMPLETE);
    loop->nextFrame();
    EXPECT_EQ(g_hook.calls, 1);
}

TEST_F(StatePreloadTest, WithoutAViewNothingIsShownAndTheHookStillRuns) {
    auto a = addFake("a");
    auto view = zyfo::make<CountingView>();
    // The false flag wins over the view passed in: it is neither shown nor kept by the state.
    state->loadResources({0}, false, view);
    EXPECT_EQ(view->shows, 0);
    EXPECT_EQ(state->view(), nullptr);
    EXPECT_EQ(loaderLayerChildren(), 0);
    loop->nextFrame();
    a->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
}

TEST_F(StatePreloadTest, GivenViewIsShownAndDestroyedAtTheEnd) {
    auto a = addFake("a");
    auto view = zyfo::make<CountingView>();
    state->loadResources({0}, true, view);
    EXPECT_EQ(view->shows, 1);
    // 379 of 1000 bytes is 37.9 percent, which the view receives as 37.
    a->setBytes(379, 1000);
    loop->nextFrame();
    EXPECT_EQ(view->percent(), 37u);
    a->end(COMPLETE);
    EXPECT_EQ(view->destroys, 1);
    EXPECT_EQ(g_hook.calls, 1);
}

TEST_F(StatePreloadTest, FreshItemThatFailsKeepsThePreloadLoading) {
    auto a = addFake("a");
    auto b = addFake("b");
    state->loadResources({0, 1}, true);
    // The item had not finished before the preload began, so its error does not count as done. The
    // state keeps waiting for a later load to complete it.
    a->end(ERROR);
    b->end(COMPLETE);
    loop->nextFrame();
    EXPECT_EQ(state->state(), Zyfo_StateTypes::LOADING);
    EXPECT_EQ(g_hook.calls, 0);
    // The view stays up as long as the preload does.
    EXPECT_EQ(loaderLayerChildren(), 1);
    // Loaded again and completed, it ends the preload.
    Zyfo_Loader::getInstance()->loadResources({0});
    a->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
}

TEST_F(StatePreloadTest, InvalidIdKeepsThePreloadLoading) {
    auto a = addFake("a");
    LogCapture log;
    // Id 9 is logged and can never become complete, so finishing the valid item is not enough to
    // end the preload.
    state->loadResources({0, 9}, false);
    a->end(COMPLETE);
    loop->nextFrame();
    EXPECT_EQ(state->state(), Zyfo_StateTypes::LOADING);
    EXPECT_TRUE(log.logged("Zyfo_Loader::loadResources;Item loader ID 9 is out of range;Framework Error"));
}

TEST_F(StatePreloadTest, CompleteItemsAreLoadedAgainBeforeThePreloadEnds) {
    auto a = addFake("a");
    // The status is left over from an earlier load. The preload starts the item again and must
    // wait for that new load, not for the old result.
    a->setStatus(COMPLETE);
    state->loadResources({0}, true);
    EXPECT_EQ(a->starts, 1);
    loop->nextFrame();
    EXPECT_EQ(g_hook.calls, 0);
    a->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
}

// Fault mended: ids that had all finished when the preload started, some with an error,
// used to keep it LOADING for ever. Such a preload now ends once each item has finished
// again, failed or not; the hook reads the statuses.
TEST_F(StatePreloadTest, PreloadOfFinishedItemsWithAnErrorEnds) {
    auto a = addFake("a");
    auto b = addFake("b");
    a->setStatus(COMPLETE);
    b->setStatus(ERROR);
    state->loadResources({0, 1}, true);
    // The other item still shows its old ERROR, but its new load has not finished, so the preload
    // goes on.
    a->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 0);
    b->end(ERROR);
    EXPECT_EQ(g_hook.calls, 1);
    EXPECT_EQ(state->state(), Zyfo_StateTypes::READY);
    EXPECT_EQ(loaderLayerChildren(), 0);
    EXPECT_EQ(Zyfo_Loader::getInstance()->getStatusById(1), ERROR);
}

// Items that begin nothing when started again (a local item that keeps its content)
// never announce anything, so the preload ends at the next logic step.
TEST_F(StatePreloadTest, NothingToWaitForEndsAtTheNextStep) {
    struct Case {
        const char* name;
        std::vector<int> ids;
    };
    auto kept = addFake("kept");
    // COMPLETE together with a start that begins nothing imitates an item that keeps its content.
    kept->setStatus(COMPLETE);
    kept->beginsLoad = false;
    auto failed = addFake("failed");
    failed->setStatus(ERROR);
    failed->beginsLoad = false;
    for (const Case& c : {Case{"empty list", {}}, Case{"complete and kept", {0}}, Case{"kept and failed", {0, 1}}}) {
        // The cases run one after another on the same state, so the hook record is cleared each
        // time. This also shows that a READY state can preload again.
        g_hook = {};
        state->loadResources(c.ids, true);
        EXPECT_EQ(state->state(), Zyfo_StateTypes::LOADING) << c.name;
        EXPECT_EQ(g_hook.calls, 0) << c.name;  // never inside loadResources
        loop->nextFrame();
        EXPECT_EQ(g_hook.calls, 1) << c.name;
        EXPECT_FALSE(g_hook.viewOnLayer) << c.name;
        EXPECT_EQ(loaderLayerChildren(), 0) << c.name;
    }
}

TEST_F(StatePreloadTest, QueuedIdIsWaitedFor) {
    std::vector<std::shared_ptr<FakeItem>> busy;
    // These five get ids 0 to 4 and fill every slot, so the item added next has id 5 and must
    // wait.
    for (int i = 0; i < 5; ++i) busy.push_back(addFake());
    Zyfo_Loader::getInstance()->loadResources({0, 1, 2, 3, 4});
    auto queued = addFake("queued");
    queued->setStatus(COMPLETE);
    state->loadResources({5}, false);
    loop->nextFrame();
    EXPECT_EQ(g_hook.calls, 0);  // complete, but waiting to load again
    // Frees a slot, which starts the waiting item within this call. Its own finish then ends the
    // preload.
    busy[0]->end(COMPLETE);
    EXPECT_EQ(queued->starts, 1);
    queued->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
}

// Fault mended: leaving a state while it loads used to leave its view on the LOADER layer
// and on the loop.
TEST_F(StatePreloadTest, DestroyWhileLoadingEndsTheView) {
    auto a = addFake("a");
    const int elementsBefore = Zyfo_AbstractGameLoop::elementCount();
    state->loadResources({0}, true);
    // Destroying the state must take down the view and the listener together; otherwise the later
    // finish would reach a state that is gone.
    state->destroy();
    EXPECT_EQ(loaderLayerChildren(), 0);
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), elementsBefore);
    a->end(COMPLETE);  // no longer listened to
    EXPECT_EQ(g_hook.calls, 0);
}

TEST_F(StatePreloadTest, StateChangeDuringAPreloadEndsTheView) {
    addFake("a");
    state->loadResources({0}, true);
    // The change is carried out at the next frame step, and leaving the old state then removes its
    // view.
    loop->changeState(stateClassOf<PreloadState>());
    loop->nextFrame();
    EXPECT_EQ(loaderLayerChildren(), 0);
}

TEST_F(StatePreloadTest, NewPreloadReplacesTheEarlierView) {
    auto a = addFake("a");
    auto b = addFake("b");
    auto first = zyfo::make<CountingView>();
    auto second = zyfo::make<CountingView>();
    state->loadResources({0}, true, first);
    // Passing the view already in use keeps it alive. Only a different view causes the earlier one
    // to be destroyed.
    state->loadResources({1}, true, first);  // the same view stays
    EXPECT_EQ(first->destroys, 0);
    state->loadResources({1}, true, second);
    EXPECT_EQ(first->destroys, 1);
    EXPECT_EQ(state->view(), second);
    a->end(COMPLETE);  // not an id of the current preload
    EXPECT_EQ(g_hook.calls, 0);
    // Item 1 was started by the second call and was still loading at the third, so this one finish
    // is enough to end the preload.
    b->end(COMPLETE);
    EXPECT_EQ(g_hook.calls, 1);
    EXPECT_EQ(second->destroys, 1);
}

TEST(DefaultLoaderProgress, DestroyTwiceAndUpdateAfterwardsAreHarmless) {
    rt::Runtime::instance().resetForTests(960, 640);
    auto root = testutil::addRootWithLayers();
    auto view = zyfo::make<Zyfo_DefaultLoaderProgress>();
    ASSERT_NE(view->clip(), nullptr);
    EXPECT_EQ(view->clip()->currentFrame(), 1);
    view->show();
    view->setPercent(64);
    // No loop exists in this test, so the view is stepped by hand.
    view->update();
    EXPECT_EQ(view->clip()->currentFrame(), 64);
    view->destroy();
    view->destroy();
    // The clip is already gone here, so the update has to do nothing.
    view->update();
    EXPECT_EQ(view->clip(), nullptr);
    EXPECT_EQ(Zyfo_AbstractGameLoop::elementCount(), 0);
}

// The percent clip fills: more of the ring's colour on every frame, frame 1 to 100.
TEST(DefaultLoaderProgress, PercentClipFillsFromFirstToLastFrame) {
    auto clip = rt::ArtLibrary::main()->createClip(Zyfo_DefaultLoaderProgress::PERCENT_CLIP_CLASS);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->totalFrames(), 100);
    // Shows one frame, draws it on a fresh transparent bitmap and counts the filled pixels. The
    // new bitmap for each call keeps pixels of an earlier frame out of the count.
    auto filled = [&](int frame) {
        clip->gotoAndStop(frame);
        auto bmp = rt::BitmapData::create(140, 140, true, 0);
        // Moves the clip's origin to the middle of the 140 by 140 bitmap, so parts left of and
        // above the origin are drawn too.
        bmp->draw(*clip, rt::Matrix::translation(70, 70));
        int n = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x) {
                const uint32_t p = bmp->getPixel32(x, y);
                // Pixels are read as alpha, red, green, blue from the top byte down. Only opaque
                // ones with high blue and low red count, each adding 1, so half-transparent edges
                // are left out.
                n += (p >> 24) == 0xFF && (p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x80;  // the fill's blue
            }
        return n;
    };
    int last = filled(1);
    EXPECT_GT(last, 0);
    // Each count must beat the one before it, not just the first. The neighbours 50 and 51, and 99
    // and 100, show that a single frame already adds to the fill.
    for (int frame : {10, 25, 37, 50, 51, 75, 99, 100}) {
        const int now = filled(frame);
        EXPECT_GT(now, last) << "frame " << frame;
        last = now;
    }
}

}  // namespace
