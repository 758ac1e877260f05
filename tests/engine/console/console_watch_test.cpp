/*
 * Drives the console's watch page through its own buttons and compares the rows, windows and texts
 * that result. A watch enters through the console, appears as a row on the page, and gets a window
 * once its show button is pressed; console updates then copy the object's values into that window.
 * The fixture opens the console first, because the tests press clips found by name inside it. Rows
 * are slots of the visible page, while the window list follows the watches themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ConsoleTestSupport.h"
#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Watch.h"
#include "platform/render.h"
#include "tests/platform/drawn_pixels.h"
#include "tests/platform/test_out.h"

using namespace consoletest;

namespace {

// A watched object with two named values. Any other name gets WATCH_UNKNOWN, so a misspelt value
// name does not look like a real zero.
struct Spot : rt::Object, IWatchable {
    int x = 0, y = 0;
    std::string watchValue(const std::string& name) const override {
        if (name == "x") return std::to_string(x);
        if (name == "y") return std::to_string(y);
        return WATCH_UNKNOWN;
    }
};

class ConsoleWatchTest : public ConsoleFixture {
protected:
    // The base fixture has to build the console before it can be opened, and the page clip is
    // looked up in the window's own clip tree. The tab is clicked last so that each test starts on
    // the watch page.
    void SetUp() override {
        ConsoleFixture::SetUp();
        open();
        list = panel->watchWindow();
        page = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcWatchTab");
        click(*clipIn(*page, "mcTabButton"));  // the watch page in front
    }

    // The index counts slots on the page from the top, not watches. After scrolling down by one,
    // row 0 stands for the second watch.
    std::shared_ptr<rt::MovieClip> row(int r) const { return clipIn(*page, "mcWatchVar_" + std::to_string(r)); }
    // The labels of the rows shown.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        // The page has twelve row clips that stay in place; unused ones are hidden, so skipping
        // them leaves exactly the labels on show.
        for (int r = 0; r < 12; ++r)
            if (row(r)->visible()) out.push_back(fieldIn(*row(r), "tfText")->text());
        return out;
    }
    void press(int r, const std::string& button) { click(*clipIn(*row(r), button)); }
    // The caller must keep the returned pointer, since the watch does not own the object.
    std::shared_ptr<Spot> watched(const std::string& label, int x = 0, int y = 0) {
        auto s = std::make_shared<Spot>();
        s->x = x;
        s->y = y;
        console->addWatch(s, label, {"x", "y"});
        return s;
    }
    // Both ends are included: names(2, 13) gives the twelve labels w2 to w13.
    static std::vector<std::string> names(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("w" + std::to_string(i));
        return out;
    }
    bool onStage(const std::shared_ptr<Zyfo_WatchObjectWindow>& w) const { return w && w->parent(); }

    std::shared_ptr<Zyfo_ConsoleElement_Watch> list;
    std::shared_ptr<rt::MovieClip> page;
};

}  // namespace

TEST_F(ConsoleWatchTest, ThirteenWatchesShowTwelveRowsAndScroll) {
    // The vector holds the objects for the whole test, as the watches would otherwise lose them at
    // once.
    std::vector<std::shared_ptr<Spot>> spots;
    for (int i = 1; i <= 13; ++i) spots.push_back(watched("w" + std::to_string(i)));
    EXPECT_EQ(labels(), names(1, 12));
    // T is the thumb's y at the top and L its full travel. Thirteen watches in twelve rows leave
    // only two positions, so one press moves the thumb all the way, from 33.4 to 214.3.
    const double T = 33.4, L = 180.9;
    EXPECT_DOUBLE_EQ(list->scroll()->thumbClip()->y(), T);
    click(list->scroll()->downButton());
    EXPECT_EQ(labels(), names(2, 13));
    EXPECT_DOUBLE_EQ(list->scroll()->thumbClip()->y(), T + L);
    click(list->scroll()->downButton());
    EXPECT_EQ(labels(), names(2, 13)) << "the last page stays";
    click(list->scroll()->upButton());
    EXPECT_EQ(labels(), names(1, 12));
    // Show on the first row of the second page is the second watch.
    click(list->scroll()->downButton());
    press(0, "mcButtonShow");
    ASSERT_EQ(list->windows().size(), 1u);
    EXPECT_EQ(list->windows()[0]->objectID(), "w2");
}

TEST_F(ConsoleWatchTest, ShowTwiceReusesTheWindowHideOnlyHidesAndTheValuesFollowEveryTick) {
    auto spot = watched("spot", 3, 4);
    press(0, "mcButtonHide");  // never shown: nothing happens
    EXPECT_TRUE(list->windows().empty());
    press(0, "mcButtonShow");
    ASSERT_EQ(list->windows().size(), 1u);
    // A second reference to the window, used below to prove that hiding and showing gives back the
    // same object and not an equal new one.
    auto w = list->windows()[0];
    EXPECT_TRUE(onStage(w));
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(w->getChildAt(0));
    EXPECT_EQ(fieldIn(*clip, "tfText")->text(), "spot");
    console->update();
    EXPECT_EQ(fieldIn(*clip, "tfTextVars")->text(), "x: 3\ny: 4\n");

    press(0, "mcButtonHide");
    EXPECT_FALSE(onStage(w));
    // The value changes while the window is off the stage, so the text can only be right if the
    // update also visits hidden windows.
    spot->x = 7;
    console->update();
    EXPECT_EQ(w->text(), "x: 7\ny: 4\n") << "a hidden window is refreshed too";
    press(0, "mcButtonShow");
    press(0, "mcButtonShow");
    ASSERT_EQ(list->windows().size(), 1u) << "no second window";
    EXPECT_EQ(list->windows()[0], w);
    EXPECT_TRUE(onStage(w));
}

TEST_F(ConsoleWatchTest, TheTimerRefreshesTheWindowsWhileTheLoopIsPaused) {
    rt::HeadlessBackend backend(960, 640);
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    auto spot = watched("spot", 1, 1);
    press(0, "mcButtonShow");
    // With the loop paused and no direct call to the console's update, the new y can reach the
    // window only through the console's timer.
    loop->pause();
    spot->y = 42;
    backend.step(2);
    EXPECT_EQ(list->windows()[0]->text(), "x: 1\ny: 42\n");
}

TEST_F(ConsoleWatchTest, RemovingTheFirstOfThreeKeepsTheOtherWindowsWithTheirWatches) {
    auto a = watched("a"), b = watched("b"), c = watched("c");
    for (int r = 0; r < 3; ++r) press(r, "mcButtonShow");
    ASSERT_EQ(list->windows().size(), 3u);
    // The windows were opened from the top row down, so they stand in the order a, b, c. These
    // copies keep the first one alive for checking after its removal.
    auto wa = list->windows()[0], wb = list->windows()[1], wc = list->windows()[2];
    console->removeWatch(a);
    EXPECT_FALSE(onStage(wa)) << "the first watch's window is destroyed";
    EXPECT_EQ(list->windows(), (std::vector<std::shared_ptr<Zyfo_WatchObjectWindow>>{wb, wc}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"b", "c"}));
    // Pressing by row after the removal proves that rows and windows moved up together: slot 0
    // must now act on b's window.
    press(0, "mcButtonHide");
    EXPECT_FALSE(onStage(wb));
    press(0, "mcButtonShow");
    EXPECT_TRUE(onStage(wb)) << "the new first row is the second watch, with its window";
    EXPECT_EQ(list->windows().size(), 2u);
}

TEST_F(ConsoleWatchTest, RefusedCallsLogTheirErrorAndChangeNothing) {
    auto spot = watched("spot");
    auto other = std::make_shared<Spot>();
    // Capturing starts after the accepted watch, so the log holds just the five refused calls, in
    // call order: duplicate, null object, empty name list, unlisted object, null object.
    LogCapture log;
    console->addWatch(spot, "again", {"x"});
    console->addWatch(nullptr, "none", {"x"});
    console->addWatch(other, "no names", {});
    console->removeWatch(other);
    console->removeWatch(nullptr);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "Zyfo_ConsoleElement_Watch::addWatch;The object is already in the vector;Error",
                                  "Zyfo_ConsoleElement_Watch::addWatch;The parameters are null or invalid;Error",
                                  "Zyfo_ConsoleElement_Watch::addWatch;The parameters are null or invalid;Error",
                                  "Zyfo_ConsoleElement_Watch::removeWatch;The object is not in the vector;Error",
                                  "Zyfo_ConsoleElement_Watch::removeWatch;The parameters are null or invalid;Error"}));
    EXPECT_EQ(list->watches().size(), 1u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"spot"}));
}

TEST_F(ConsoleWatchTest, AWatchHoldsItsObjectWeaklyAndAGoneObjectShowsNothingMore) {
    auto spot = watched("spot", 5, 6);
    // An object that does not implement IWatchable can still be added; its names then read as
    // undefined.
    auto plain = std::make_shared<rt::Object>();
    console->addWatch(plain, "plain", {"x", "z"});
    press(0, "mcButtonShow");
    press(1, "mcButtonShow");
    console->update();
    auto w = list->windows()[0];
    EXPECT_EQ(w->text(), "x: 5\ny: 6\n");
    EXPECT_EQ(list->windows()[1]->text(), "x: undefined\nz: undefined\n") << "an object without watch values";

    std::weak_ptr<Spot> gone = spot;
    // This was the last strong reference, so the object is destroyed here while its watch and
    // window remain.
    spot.reset();
    EXPECT_TRUE(gone.expired()) << "the watch does not keep the object alive";
    console->update();
    EXPECT_EQ(w->text(), "x: 5\ny: 6\n") << "the window keeps its last text";
    // Hiding and showing again must work without the object, and the title must still be the label
    // given when the watch was added.
    press(0, "mcButtonHide");
    press(0, "mcButtonShow");
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(w->getChildAt(0));
    EXPECT_EQ(fieldIn(*clip, "tfText")->text(), "spot");
}

// The watch page with an open watch as the stage shows it: both watches listed, and the
// window of the one shown drawn on the stage, inside its own bounds, with its values.
TEST_F(ConsoleWatchTest, TheWatchPageWithAnOpenWatchIsDrawn) {
    rt::HeadlessBackend backend(960, 640);
    auto ball = watched("Ball 12 (red)", 7, 3);
    auto pair = watched("Moving pair", 480, 56);
    press(1, "mcButtonShow");
    backend.step(3);
    // The picture is an extra: it is written only if the helper supplies a path, and the checks
    // below run either way.
    if (auto path = testutil::testOutFile("console-watch.png")) {
        EXPECT_TRUE(backend.snapshotPNG(*path));
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"Ball 12 (red)", "Moving pair"}));
    ASSERT_EQ(list->windows().size(), 1u);
    const auto w = list->windows()[0];
    ASSERT_TRUE(onStage(w));
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(w->getChildAt(0));
    ASSERT_TRUE(clip);
    EXPECT_EQ(fieldIn(*clip, "tfText")->text(), "Moving pair");
    EXPECT_EQ(fieldIn(*clip, "tfTextVars")->text(), "x: 480\ny: 56\n");
    // Measured in stage coordinates, so that it can be compared with the box of drawn pixels.
    const rt::Rectangle bounds = w->getBounds(stage.get());
    const auto drawn = testutil::drawnBy(backend, *w);
    // A quarter of the area is a loose lower limit that does not depend on exact rendering.
    EXPECT_GT(drawn.changed, bounds.width * bounds.height / 4) << "the window covers its box";
    EXPECT_TRUE(testutil::within(drawn.box, bounds));
    // The page's own rows are drawn too, under the window or beside it.
    const auto row0 = testutil::drawnBy(backend, *row(0));
    EXPECT_GT(row0.changed, 100);
}
