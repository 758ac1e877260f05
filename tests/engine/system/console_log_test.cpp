/*
 * Drives the console singleton through its public calls and checks both of its outputs: the text
 * lines and recorded messages, read through LogCapture, and the requests to its window, counted by
 * a fake view. A log call records the message, may show the window, refreshes it and then writes
 * the line, and several tests depend on that order. The message list, type list, shortcut and
 * debug switch belong to the one shared console, so expectations such as a missing list, six types
 * or the default shortcut hold only if a test starts with a fresh console.
 */
#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/system/debug/console/Zyfo_ConsoleView.h"
#include "engine/system/input/Zyfo_InputKeyboard.h"
#include "platform/runtime.h"

namespace {

// A window that counts what the console asks of it.
struct FakeView : Zyfo_ConsoleView {
    int shows = 0, hides = 0, refreshes = 0, filterRebuilds = 0, loopButtons = 0, watches = 0;
    // These hooks run inside the console's own call, which lets a test log again from within a
    // show or a refresh.
    std::function<void()> onShow;
    std::function<void()> onRefresh;
    void showWindow() override {
        ++shows;
        if (onShow) onShow();
    }
    void hideWindow() override { ++hides; }
    void refreshLog() override {
        ++refreshes;
        if (onRefresh) onRefresh();
    }
    void rebuildTypeFilter() override { ++filterRebuilds; }
    void showLoopButtons() override { ++loopButtons; }
    void addWatch(const std::shared_ptr<rt::Object>&, const std::string&, const std::vector<std::string>&) override {
        ++watches;
    }
    // Counts into the same number as addWatch, so one unchanged count proves that neither call got
    // through.
    void removeWatch(const std::shared_ptr<rt::Object>&) override { ++watches; }
};

// Each call installs a new view with its counters at zero, so requests made before it are not
// counted.
std::shared_ptr<FakeView> installView() {
    auto view = std::make_shared<FakeView>();
    Zyfo_Console::getInstance()->setView(view);
    return view;
}

}  // namespace

TEST(ConsoleLog, DebugLinesAreOriginMessageAndTypeJoinedBySemicolons) {
    // The parts are joined as they are, with no trimming or escaping: "a;b" and "c ; d" give a
    // line with more than two semicolons, which cannot be split back reliably. An explicit empty
    // type stays empty; only leaving the type out gives "Log".
    struct Case {
        std::string origin, message;
        const char* type;  // null: the default
        std::string line;
    };
    const Case cases[] = {
        {"Zyfo_Stage::addElement", "stage is null", "Framework Error", "Zyfo_Stage::addElement;stage is null;Framework Error"},
        {"Zyfo_Loader::addItem", "done", nullptr, "Zyfo_Loader::addItem;done;Log"},
        {"", "", nullptr, ";;Log"},
        {"a;b", "c ; d", "Warning", "a;b;c ; d;Warning"},
        {" x ", "", "", " x ;;"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        if (c.type)
            Zyfo_Console::getInstance()->addLog(c.origin, c.message, c.type);
        else
            Zyfo_Console::getInstance()->addLog(c.origin, c.message);
    }
    // Must stop the test on a mismatch, because the loop below indexes the lines by case number.
    ASSERT_EQ(log.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.lines[i], cases[i].line) << i;
    // The default type is recorded too.
    EXPECT_EQ(Zyfo_Console::messages()->at(log.firstMessage + 1).typeMessage(), "Log");
}

TEST(ConsoleLog, KeepsTheLastThousandMessagesAndNumbersOnAfterClear) {
    EXPECT_EQ(Zyfo_Console::messages(), nullptr) << "no list before the first log call";
    auto* console = Zyfo_Console::getInstance();
    // Swallows the output of the thousand and one calls; the null sink at the end of the test
    // removes this one.
    rt::setTraceSink([](const std::string&) {});
    // Logs 1001 messages, numbered 0 to 1000. The list holds 1000, so number 0 drops out and the
    // front becomes 1.
    for (int i = 0; i <= 1000; ++i) console->addLog("T::t", std::to_string(i));
    const auto* list = Zyfo_Console::messages();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1000u);
    EXPECT_EQ(list->front().msgCount(), 1);
    EXPECT_EQ(list->front().message(), "1");
    EXPECT_EQ(list->back().msgCount(), 1000);

    // Installed only now, so the single refresh counted below comes from clearLog and not from the
    // messages before it.
    auto view = installView();
    console->clearLog();
    EXPECT_TRUE(Zyfo_Console::messages()->empty());
    EXPECT_EQ(view->refreshes, 1);
    console->addLog("T::t", "after");
    // Clearing empties the list but not the counter: the last number was 1000, so the next is
    // 1001.
    EXPECT_EQ(Zyfo_Console::messages()->front().msgCount(), 1001);
    rt::setTraceSink(nullptr);
}

TEST(ConsoleLog, OnlyErrorAndFrameworkErrorOpenTheWindowWhileDebugging) {
    // Type names match exactly, including case: "error" and "FRAMEWORK ERROR" do not open the
    // window, and neither does an unregistered type.
    const std::pair<std::string, int> cases[] = {
        {"Error", 1},   {"Framework Error", 1}, {"Warning", 0}, {"Log", 0},          {"Net Input", 0},
        {"Net Output", 0}, {"error", 0},        {"FRAMEWORK ERROR", 0}, {"Unknown Kind", 0},
    };
    LogCapture log;
    auto view = installView();
    auto* console = Zyfo_Console::getInstance();
    for (const auto& [type, shows] : cases) {
        view->shows = 0;
        console->addLog("T::t", "m", type);
        EXPECT_EQ(view->shows, shows) << type;
    }
    // Every message is recorded, refreshed and written whatever its type.
    EXPECT_EQ(log.lines.size(), std::size(cases));
    EXPECT_EQ(view->refreshes, static_cast<int>(std::size(cases)));

    // Turning debugging off stops the window from opening, both for an error and for a direct
    // show, while messages are still written.
    console->setDebugEnabled(false);
    view->shows = 0;
    console->addLog("T::t", "quiet", "Error");
    EXPECT_EQ(view->shows, 0);
    EXPECT_TRUE(log.logged("T::t;quiet;Error"));
    console->show();
    EXPECT_EQ(view->shows, 0);
    console->hide();
    EXPECT_EQ(view->hides, 1) << "hide works whatever debugging holds";
}

TEST(ConsoleLog, WithoutAWindowShowHideAndRefreshDoNothing) {
    LogCapture log;
    auto* console = Zyfo_Console::getInstance();
    console->show();
    console->hide();
    console->clearLog();
    console->addLog("Zyfo_Stage::addElement", "stage is null", "Framework Error");
    // The only line is the one from addLog, so show, hide and clearLog without a view log nothing
    // themselves.
    EXPECT_EQ(log.lines, std::vector<std::string>{"Zyfo_Stage::addElement;stage is null;Framework Error"});
}

TEST(ConsoleLog, ANestedLogRecordsAndWritesButSkipsShowAndRefresh) {
    LogCapture log;
    auto view = installView();
    auto* console = Zyfo_Console::getInstance();
    // Showing the window before the stage exists: the stage refuses and logs, which
    // would ask for the window again.
    view->onShow = [console] { console->addLog("Zyfo_Stage::addElement", "stage is null", "Framework Error"); };
    view->onRefresh = [console] { console->addLog("Zyfo_ConsoleElement_Log::updateMsg", "refresh", "Error"); };
    console->addLog("Zyfo_Loader::load", "missing", "Error");

    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(view->refreshes, 1);
    // The nested lines come first: each nested call runs to its end before the outer line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Zyfo_Stage::addElement;stage is null;Framework Error",
                                                   "Zyfo_ConsoleElement_Log::updateMsg;refresh;Error",
                                                   "Zyfo_Loader::load;missing;Error"}));
    // The list is in the opposite order to the lines for the outer message: it is recorded before
    // the show and the refresh, but written after both.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Zyfo_Loader::load;missing;Error",
                                                        "Zyfo_Stage::addElement;stage is null;Framework Error",
                                                        "Zyfo_ConsoleElement_Log::updateMsg;refresh;Error"}));
    // The number is taken before the show and counted after it, so the message nested in
    // the show shares the outer one's number.
    const auto& list = *Zyfo_Console::messages();
    // With n as the outer number, the message nested in the show also takes n and moves the
    // counter to n + 1. The outer call then counts to n + 2, which is what the message nested in
    // the refresh gets.
    const int n = list[log.firstMessage].msgCount();
    EXPECT_EQ(list[log.firstMessage + 1].msgCount(), n);
    EXPECT_EQ(list[log.firstMessage + 2].msgCount(), n + 2);

    // Once the outer call is done, the next one shows again.
    view->onShow = nullptr;
    view->onRefresh = nullptr;
    // Checks that the guard is released when the outer call ends; otherwise no later error could
    // open the window.
    console->addLog("T::t", "again", "Error");
    EXPECT_EQ(view->shows, 2);
}

TEST(ConsoleLog, BuiltInTypesAndTypeRegistration) {
    auto* console = Zyfo_Console::getInstance();
    const auto* types = Zyfo_Console::messagesTypes();
    ASSERT_NE(types, nullptr);
    const std::pair<std::string, uint32_t> builtIn[] = {{"Log", 0x000000},        {"Error", 0xFF0000},
                                                        {"Net Input", 0x003300},  {"Net Output", 0x000099},
                                                        {"Framework Error", 0xAA0000}, {"Warning", 0xCC33FF}};
    ASSERT_EQ(types->size(), std::size(builtIn));
    // Compared by index, so the order of the built-in types is fixed as well as their names and
    // colours.
    for (size_t i = 0; i < std::size(builtIn); ++i) {
        EXPECT_EQ((*types)[i]->id(), builtIn[i].first);
        EXPECT_EQ((*types)[i]->color(), builtIn[i].second);
        EXPECT_TRUE((*types)[i]->value());
    }

    LogCapture log;
    auto view = installView();
    // A name that is empty or only spaces is refused: the call logs an error, returns "Log" as a
    // usable type, and leaves both the list and the window's filter alone.
    EXPECT_EQ(console->addMessageType("   ", 0x123456), "Log");
    EXPECT_EQ(console->addMessageType("", 0x123456), "Log");
    EXPECT_EQ(types->size(), 6u);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Zyfo_Console:addMessageType;Invalid type string;Error",
                                                        "Zyfo_Console:addMessageType;Invalid type string;Error"}));
    EXPECT_EQ(view->filterRebuilds, 0);

    EXPECT_EQ(console->addMessageType("Sound", 0x00FF00), "Sound");
    EXPECT_EQ(console->addMessageType("Sound", 0x0000FF), "Sound") << "a name registered again gets a second entry";
    // The pointer taken at the start follows the live list: six built-in types plus two entries
    // named "Sound".
    EXPECT_EQ(types->size(), 8u);
    EXPECT_EQ(view->filterRebuilds, 2);
}

TEST(ConsoleLog, ShortcutLoopControlsAndWatchSwitch) {
    auto* console = Zyfo_Console::getInstance();
    EXPECT_EQ(console->shortcut(), (std::vector<uint32_t>{17, 16, 67}));
    // An empty combination is ignored and the current keys stay.
    console->setShortcut({});
    EXPECT_EQ(console->shortcut(), (std::vector<uint32_t>{17, 16, 67}));
    console->setShortcut({18, 68});
    EXPECT_EQ(console->shortcut(), (std::vector<uint32_t>{18, 68}));

    auto view = installView();
    std::vector<std::string> calls;
    // A null argument leaves the stored callback as it is, so the three controls can arrive in
    // separate calls. The window is asked for its loop buttons only when the third one completes
    // the set.
    console->setGameloopControl([&] { calls.push_back("play"); }, nullptr, nullptr);
    console->setGameloopControl(nullptr, [&] { calls.push_back("pause"); }, nullptr);
    EXPECT_FALSE(console->hasGameloopControl());
    EXPECT_EQ(view->loopButtons, 0);
    console->setGameloopControl(nullptr, nullptr, [&] { calls.push_back("step"); });
    EXPECT_EQ(view->loopButtons, 1);
    // A callback given later replaces the stored one, so "step" never appears in the calls.
    console->setGameloopControl(nullptr, nullptr, [&] { calls.push_back("step2"); });
    console->playGameloop();
    console->pauseGameloop();
    console->nextStepGameloop();
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "pause", "step2"}));

    LogCapture log;
    console->addWatch(nullptr, "w", {"x"});
    EXPECT_EQ(view->watches, 1);
    console->setWatchEnabled(false);
    console->addWatch(nullptr, "w", {"x"});
    // Both refused calls log an error and do not reach the view, so the count stays at the 1 from
    // the first addWatch.
    console->removeWatch(nullptr);
    EXPECT_EQ(view->watches, 1);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Console::addWatch;Watch is disabled;Framework Error",
                                                        "Console::removeWatch;Watch is disabled;Framework Error"}));
}

TEST(ConsoleLog, TheShortcutOpensTheWindowWhileAllItsKeysAreHeld) {
    auto stage = rt::Runtime::instance().stage();
    // The keyboard has to be attached to the stage before keys are injected, or it would not see
    // them go down.
    Zyfo_InputKeyboard::getInstance()->init(stage);
    auto* console = Zyfo_Console::getInstance();
    auto view = installView();
    console->setShortcut({17, 16, 67});
    stage->injectKeyDown(17, 0, true);
    stage->injectKeyDown(16, 0, true, true);
    console->testShortcut();
    EXPECT_EQ(view->shows, 0) << "C is not held yet";
    stage->injectKeyDown(67, 'C', true, true);
    ASSERT_TRUE(Zyfo_InputKeyboard::getInstance()->isComboDown({17, 16, 67}));
    // testShortcut checks the held state and not the moment of pressing, so two calls with the
    // keys still down ask for the window twice.
    console->testShortcut();
    console->testShortcut();
    EXPECT_EQ(view->shows, 2) << "every tick while held";
    console->setDebugEnabled(false);
    console->testShortcut();
    EXPECT_EQ(view->shows, 2);
}
