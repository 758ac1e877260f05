/*
 * Drives the console's log page and type filter the way a user does, with pointer events injected
 * into the stage, and reads the results back from the visible text fields, thumbs and check boxes.
 * SetUp() opens the window first because a closed one doesn't refresh its lines. The page has six
 * rows, so most expected positions follow from the number of messages minus six. Messages are
 * usually named m0, m1 and so on, which lets texts() spell out an expected page by its first and
 * last number.
 */
#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Log.h"
#include "engine/system/debug/console/Zyfo_ConsoleElement_Type.h"

using namespace consoletest;

namespace {

class ConsoleLogViewTest : public ConsoleFixture {
protected:
    // The base SetUp() must come first: it creates the window and the panel that the members below
    // are taken from.
    void SetUp() override {
        ConsoleFixture::SetUp();
        open();
        log = panel->logWindow();
        types = panel->typesWindow();
        page = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcLogTab");
    }

    // The texts of the lines shown, top to bottom.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        // Hidden and missing rows are skipped, so an index in the result need not be the row's own
        // number when a row is absent.
        for (int r = 0; r < 6; ++r) {
            auto clip = clipIn(*page, "mcTextMsg_" + std::to_string(r));
            if (clip && clip->visible()) out.push_back(fieldIn(*clip, "tfText")->text());
        }
        return out;
    }
    // The messages shown, by their text.
    std::vector<std::string> shown() const {
        // A line reads "0. T::t :: m0". The search is for the last separator with its spaces, so
        // the "::" inside the origin doesn't match, and the 4 steps over the separator to leave
        // "m0".
        std::vector<std::string> out;
        for (const auto& l : lines()) out.push_back(l.substr(l.rfind(" :: ") + 4));
        return out;
    }
    // Both ends are included: texts(4, 9) gives the six names m4 to m9.
    static std::vector<std::string> texts(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("m" + std::to_string(i));
        return out;
    }
    // Numbering restarts at m0 on every call, whatever the log already holds.
    void logMany(int n, const std::string& type = "Log") {
        for (int i = 0; i < n; ++i) console->addLog("T::t", "m" + std::to_string(i), type);
    }
    // Looked up afresh for each use because a refresh rebuilds the rows, and a pointer kept from
    // before a click could belong to an old one. Null for a type without a row at present.
    std::shared_ptr<Zyfo_GenericCheckBoxWithText> box(const std::string& type) const {
        for (const auto& b : types->checkBoxes())
            if (b->id() == type) return b;
        return nullptr;
    }
    double thumbY() const { return log->scroll()->thumbClip()->y(); }
    // Drags a thumb until it stands at y in its parent.
    void drag(const std::shared_ptr<Zyfo_ConsoleScroll>& scroll, double y) {
        auto thumb = scroll->thumbClip();
        const rt::Point p = centre(*thumb);
        stage->injectMouseMove(p.x, p.y);
        stage->injectMouseDown(p.x, p.y);
        // Moves the pointer by the distance the thumb has to travel, which takes one unit in the
        // thumb's parent as one unit on the stage.
        const double stageY = p.y + (y - thumb->y());
        stage->injectMouseMove(p.x, stageY);
        // The mouse is updated between the move and the release, while the thumb is still held.
        Zyfo_InputMouse::getInstance()->update();
        stage->injectMouseUp(p.x, stageY);
    }

    std::shared_ptr<Zyfo_ConsoleElement_Log> log;
    std::shared_ptr<Zyfo_ConsoleElement_Type> types;
    std::shared_ptr<rt::MovieClip> page;
};

// The thumb's y at the top of the log's track and the length of its travel; at the bottom it
// stands at 51.6 + 161.1 = 212.7.
constexpr double T = 51.6, L = 161.1;

}  // namespace

TEST_F(ConsoleLogViewTest, ScrollingShowsTheNewestPageThenMovesByButtonsAndThumb) {
    struct Case {
        int n;
        int last;              // first position after a refresh
        double lastThumb;      // thumb after the refresh
        double upFromLast;     // thumb after one press on up from there
        double upFromTop;      // thumb after a press on up at the top
        double downFromTop;    // thumb after a press on down from the top
    };
    // The last first position is n - 6, or 0 when the messages fit on one page. Ten messages give
    // 4, so one press on up leaves 3 and the thumb at 3/4 of its travel; sixteen give 10 and then
    // 9/10. With three there is nothing to scroll and the thumb stays at T.
    const Case cases[] = {
        {3, 0, T, T, T, T},
        {10, 4, T + L, T + L * 3 / 4, T, T + L / 4},
        {16, 10, T + L, T + L * 9 / 10, T, T + L / 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // Empties the log so that each case starts again with m0 at position 0.
        console->clearLog();
        for (int i = 0; i < c.n; ++i) console->addLog("T::t", "m" + std::to_string(i));
        const int shownCount = std::min(c.n, 6);
        EXPECT_EQ(shown(), texts(c.last, c.last + shownCount - 1));
        EXPECT_DOUBLE_EQ(thumbY(), c.lastThumb);
        // Down at the last page keeps it (the thumb stays at the end).
        click(log->scroll()->downButton());
        EXPECT_EQ(log->index(), c.last);
        EXPECT_DOUBLE_EQ(thumbY(), c.lastThumb);
        click(log->scroll()->upButton());
        // Clamped at 0 for the case of three messages, where up has nowhere to go.
        EXPECT_EQ(log->index(), std::max(c.last - 1, 0));
        EXPECT_DOUBLE_EQ(thumbY(), c.upFromLast);
        // The thumb dragged to the top of its track shows the first page.
        drag(log->scroll(), T);
        EXPECT_EQ(shown(), texts(0, shownCount - 1));
        click(log->scroll()->upButton());
        EXPECT_EQ(log->index(), 0);
        EXPECT_DOUBLE_EQ(thumbY(), c.upFromTop);
        click(log->scroll()->downButton());
        // Beyond six messages, down moves one line, not a whole page.
        EXPECT_EQ(log->index(), c.n > 6 ? 1 : 0);
        EXPECT_DOUBLE_EQ(thumbY(), c.downFromTop);
        // Dragged to the bottom: the last page again.
        drag(log->scroll(), T + L);
        EXPECT_EQ(log->index(), c.last);
        EXPECT_EQ(log->lineButtons().size(), static_cast<size_t>(shownCount));
    }
}

TEST_F(ConsoleLogViewTest, DraggingPicksTheNearestPositionHalvesUpward) {
    logMany(10);  // four positions over the track
    // Ten messages on six rows allow positions 0 to 4, so the index is 4 * (y - T) / L rounded: L
    // / 10 gives 0.4 and stays at 0, L / 5 gives 0.8 and becomes 1, 0.9 L gives 3.6 and becomes 4.
    const struct {
        double y;
        int index;
    } cases[] = {{T, 0}, {T + L / 10, 0}, {T + L / 5, 1}, {T + L / 2 + 1, 2}, {T + L * 0.9, 4}, {T + L, 4}};
    for (const auto& c : cases) {
        drag(log->scroll(), c.y);
        EXPECT_EQ(log->index(), c.index) << c.y;
    }
    // Halves go upward: (n - R) * (y - T) / L of 0.5 and 1.5 give 1 and 2.
    EXPECT_EQ(Zyfo_ConsoleScroll::dragIndex(25, 10, 6, 0, 200), 1);
    // 4 * 24.9 / 200 is 0.498, just under the half, so it goes down to 0.
    EXPECT_EQ(Zyfo_ConsoleScroll::dragIndex(24.9, 10, 6, 0, 200), 0);
    EXPECT_EQ(Zyfo_ConsoleScroll::dragIndex(75, 10, 6, 0, 200), 2);
}

TEST_F(ConsoleLogViewTest, TheTypeFilterScrollsSixteenTypes) {
    // Ten types join the six already registered, making sixteen for fifteen rows; that leaves a
    // single scroll step.
    for (int i = 7; i <= 16; ++i) console->addMessageType("Type " + std::to_string(i), 0x123456);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& b : types->checkBoxes()) out.push_back(b->text());
        return out;
    };
    ASSERT_EQ(names().size(), 15u);
    EXPECT_EQ(names().front(), "Log");
    EXPECT_EQ(names().back(), "Type 15");
    click(types->scroll()->downButton());
    EXPECT_EQ(names().front(), "Error");
    EXPECT_EQ(names().back(), "Type 16");
    // With one step in total, one press carries the thumb over the full 218.1 of this track.
    EXPECT_DOUBLE_EQ(types->scroll()->thumbClip()->y(), 17.85 + 218.1);
    click(types->scroll()->downButton());
    EXPECT_EQ(types->index(), 1) << "the last page stays";
    // The second press comes when the list is already at the top and must change nothing.
    click(types->scroll()->upButton());
    click(types->scroll()->upButton());
    EXPECT_EQ(types->index(), 0);
    EXPECT_DOUBLE_EQ(types->scroll()->thumbClip()->y(), 17.85);
}

TEST_F(ConsoleLogViewTest, ALineShowsNumberOriginAndMessageInTheColourOfItsType) {
    console->addLog("Zyfo_Stage::addElement", "stage is null", "Framework Error");
    console->addLog("Zyfo_SoundManager::play", "no sound", "Warning");
    // No type is given here, so the default one applies and the line is expected in black.
    console->addLog("Zyfo_Loader::addItem", "done");
    EXPECT_EQ(lines(), (std::vector<std::string>{"0. Zyfo_Stage::addElement :: stage is null",
                                                 "1. Zyfo_SoundManager::play :: no sound",
                                                 "2. Zyfo_Loader::addItem :: done"}));
    const uint32_t colours[] = {0xAA0000, 0xCC33FF, 0x000000};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(fieldIn(*clipIn(*page, "mcTextMsg_" + std::to_string(r)), "tfText")->getTextFormat().color,
                  colours[r])
            << r;
    // The fourth row has no message and must be hidden rather than left blank.
    EXPECT_FALSE(clipIn(*page, "mcTextMsg_3")->visible());
    EXPECT_DOUBLE_EQ(thumbY(), T);
}

TEST_F(ConsoleLogViewTest, UnregisteredTypesNeverShowAndAFilterSwitchHidesAndBringsBackItsType) {
    console->addLog("T::t", "a");
    console->addLog("T::t", "b", "Error");
    // "Sound" has no registered type, so no row and no check box stand for it, yet it counts among
    // the four recorded messages.
    console->addLog("T::t", "ghost", "Sound");
    console->addLog("T::t", "c");
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Zyfo_Console::messages()->size(), 4u) << "recorded all the same";

    click(*box("Log")->source());
    EXPECT_FALSE(box("Log")->checked());
    EXPECT_EQ(shown(), (std::vector<std::string>{"b"})) << "at that click's refresh";
    EXPECT_FALSE(box("Log")->checked()) << "the rebuilt rows keep the switch";
    // Logged while its type is switched off: it stays out of view now but is in the list once the
    // box is ticked again.
    console->addLog("T::t", "d");
    EXPECT_EQ(shown(), (std::vector<std::string>{"b"}));
    click(*box("Log")->source());
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c", "d"}));

    // A press released elsewhere changes nothing.
    const rt::Point p = centre(*box("Error")->source());
    stage->injectMouseDown(p.x, p.y);
    stage->injectMouseUp(900, 600);
    EXPECT_TRUE(box("Error")->checked());
    EXPECT_EQ(types->getCheckBoxs().at("Error"), true);
}

TEST_F(ConsoleLogViewTest, APausedViewFreezesItsListButStillDropsSwitchedOffTypes) {
    auto pauseLog = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcButtonLogPause");
    auto playLog = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcButtonLogPlay");
    console->addLog("T::t", "a");
    console->addLog("T::t", "b", "Warning");
    click(*pauseLog);
    console->addLog("T::t", "c");
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b"})) << "new messages stay out";
    // Empties the live log of a, b and c while the paused view keeps its own list, which is why a
    // is still shown later.
    console->clearLog();
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b"})) << "clearLog leaves the frozen lines";
    click(*box("Warning")->source());
    EXPECT_EQ(shown(), (std::vector<std::string>{"a"})) << "a switch turned off still removes its lines";
    // b was dropped from the frozen list by the previous click, and ticking the box doesn't put it
    // back.
    click(*box("Warning")->source());
    EXPECT_EQ(shown(), (std::vector<std::string>{"a"})) << "turned on again, they wait for the live view";
    click(*playLog);
    EXPECT_EQ(shown(), (std::vector<std::string>{"a"})) << "resuming does not refresh by itself";
    // d is the only message logged since clearLog(), so the first live refresh replaces the frozen
    // a with d alone.
    console->addLog("T::t", "d", "Warning");
    EXPECT_EQ(shown(), (std::vector<std::string>{"d"})) << "the next message shows the live list";
}

TEST_F(ConsoleLogViewTest, WhileTheWindowIsClosedTheViewWaitsAndCatchesUpWhenItOpens) {
    auto pauseLog = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcButtonLogPause");
    console->addLog("T::t", "a");
    console->hide();
    logMany(10);
    // The one line is the a logged before closing; the ten later messages are recorded without
    // reaching the view.
    ASSERT_EQ(log->shown()->size(), 1u) << "nothing refreshed while closed";
    open();
    // The log holds a and m0 to m9, eleven messages, so the newest six start at m4.
    EXPECT_EQ(shown(), texts(4, 9)) << "the newest page once open";
    EXPECT_DOUBLE_EQ(thumbY(), T + L);

    // Closed and opened again with nothing logged, the view stays where it was scrolled.
    click(log->scroll()->upButton());
    console->hide();
    open();
    EXPECT_EQ(shown(), texts(3, 8));

    // An error logged while closed opens the window on a view that holds it.
    console->hide();
    console->addLog("T::t", "m10");
    // The error opens the window by itself, without a call to open(), and m10 must appear along
    // with it.
    console->addLog("T::t", "m11", "Error");
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(shown(), texts(6, 11));

    // A log cleared while closed is empty once open.
    console->hide();
    console->clearLog();
    open();
    EXPECT_TRUE(shown().empty());

    // A paused view stays frozen over a closed spell, and still moves to its newest page.
    logMany(8);
    click(*pauseLog);
    // Scrolls the frozen page up to m1 to m6, so that the later m2 to m7 proves a move back to the
    // newest page. Neither the late message nor the clearing may alter the frozen list.
    click(log->scroll()->upButton());
    console->hide();
    console->addLog("T::t", "late");
    console->clearLog();
    open();
    EXPECT_EQ(shown(), texts(2, 7));
}

TEST_F(ConsoleLogViewTest, APressOnALineOpensItsDetailWindowAndASecondPressReplacesIt) {
    console->addLog("Zyfo_A::a", "first");
    console->addLog("Zyfo_B::b", "second");
    console->addLog("Zyfo_C::c", "third", "Error");
    click(log->lineButtons()[2]);
    ASSERT_EQ(log->messageWindows().size(), 1u);
    auto detail = log->messageWindows()[0];
    // The id is the message's number in the log as text, the same number its line starts with.
    EXPECT_EQ(detail->messageID(), "2");
    EXPECT_EQ(detail->parent(), Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM).get());
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(detail->getChildAt(0));
    EXPECT_EQ(fieldIn(*clip, "tfText")->text(), "Zyfo_C::c");
    EXPECT_EQ(fieldIn(*clip, "tfTextVars")->text(), "third");

    click(log->lineButtons()[2]);
    ASSERT_EQ(log->messageWindows().size(), 1u);
    // detail still owns the first window, so the comparison is between two living objects and its
    // null parent shows that it was taken off the stage.
    EXPECT_NE(log->messageWindows()[0], detail) << "a new window in place of the old";
    EXPECT_EQ(detail->parent(), nullptr);
    // A line of another message adds a window instead of replacing the open one.
    click(log->lineButtons()[0]);
    EXPECT_EQ(log->messageWindows().size(), 2u);
}

TEST_F(ConsoleLogViewTest, AMissingLineClipIsReportedOnceAndTheViewGoesOn) {
    // Takes away the third row, leaving the rows on both sides of it in place.
    page->removeChild(clipIn(*page, "mcTextMsg_2").get());
    LogCapture capture;
    logMany(5);
    std::vector<std::string> reports;
    for (const auto& m : capture.messages())
        if (m.find("mcTextMsg_2") != std::string::npos) reports.push_back(m);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "Zyfo_ConsoleElement_Log::updateLog;The line clip mcTextMsg_2 does not exist;Framework Error"}));
    // The report is itself a log entry, hence 5 + 1; a report repeated at a later refresh would
    // raise the count.
    EXPECT_EQ(capture.lines.size(), 6u) << "five messages and the one report";
    // Rows 3 to 5 still exist, and lines() would list them if they were visible, so 2 means that
    // filling stops at the gap.
    EXPECT_EQ(shown().size(), 2u) << "the lines above the missing one are shown";
}
