/*
 * Exercises the console window as a user would, through button clicks, key events and typed
 * commands, and checks the window's state, the frame loop and the message bus behind it. Log lines
 * go to the console and reach the log view once the window is open; errors open it by themselves.
 * The loop buttons act on a game loop that hands its operations to the console, so tests that
 * press them build a loop first. A timer of its own drives the window, which keeps it alive while
 * the loop is paused.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>

#include "ConsoleTestSupport.h"
#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/core/Zyfo_Make.h"
#include "engine/system/messenger/Zyfo_Messenger.h"
#include "platform/render.h"

using namespace consoletest;

namespace {

class ConsoleWindowTest : public ConsoleFixture {};

// Counts logic steps: once subscribed to the loop, its update runs once per step, so the count
// shows whether a frame or a button really advanced the logic.
struct StepCounter : rt::Object, ICommonBehaviour {
    int steps = 0;
    void update() override { ++steps; }
    void destroy() override {}
};

// The enabled flags of the three loop buttons, compared as one value so that a wrong combination
// fails in a single check.
struct LoopButtons {
    bool play, pause, step;
    bool operator==(const LoopButtons&) const = default;
};

// Lets the test framework print the three flags by name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const LoopButtons& b) {
    return os << "{play " << b.play << ", pause " << b.pause << ", step " << b.step << "}";
}

}  // namespace

TEST_F(ConsoleWindowTest, BuildsTheWindowOffStageWithItsPartsAndTicksEvery41Ms) {
    EXPECT_EQ(window->window()->id(), "ConsoleWindow");
    EXPECT_EQ(window->window()->parent(), nullptr) << "the window starts off the stage";
    EXPECT_TRUE(window->bar()->title()) << "the bar finds its tfText";
    EXPECT_TRUE(panel->typesWindow() && panel->logWindow() && panel->watchWindow() && panel->inputTextField());
    ASSERT_TRUE(window->timer());
    EXPECT_EQ(window->timer()->delay(), 41);
    EXPECT_TRUE(window->timer()->running());
    EXPECT_EQ(window->timer()->repeatCount(), 0);
    // The loop buttons wait for the loop's operations; the clear button is there at once.
    EXPECT_FALSE(window->playButton()->visible());
    EXPECT_FALSE(window->pauseButton()->visible());
    EXPECT_FALSE(window->nextStepButton()->visible());
    EXPECT_TRUE(window->clearButton()->visible());
    // The type filter lists the six built-in types in registration order.
    std::vector<std::string> rows;
    // The rows are read in list order, so the comparison covers the order of the types as well as
    // their names.
    for (const auto& box : panel->typesWindow()->checkBoxes()) rows.push_back(box->text());
    EXPECT_EQ(rows, (std::vector<std::string>{"Log", "Error", "Net Input", "Net Output", "Framework Error", "Warning"}));
    // The log view waits while the window is closed and catches up when it opens.
    console->addLog("T::t", "while closed");
    EXPECT_TRUE(panel->logWindow()->lineButtons().empty());
    EXPECT_EQ(window->window()->parent(), nullptr);
    console->show();
    EXPECT_EQ(panel->logWindow()->lineButtons().size(), 1u);
}

TEST_F(ConsoleWindowTest, DestroyDropsTheBarPanelAndButtonsAndTheLogGoesOn) {
    // After this call the getters for the bar, panel and buttons return empty pointers, so later
    // console calls must manage without them.
    console->destroy();
    EXPECT_FALSE(window->panel());
    EXPECT_FALSE(window->bar());
    EXPECT_FALSE(window->playButton());
    EXPECT_TRUE(window->window()) << "the window and the timer stay";
    EXPECT_TRUE(window->timer()->running());
    // The three calls below run on the destroyed console, including a second destroy. The one
    // captured line shows that logging still works and that the other two add no messages.
    LogCapture log;
    console->addLog("T::t", "after", "Error");
    console->update();
    console->destroy();
    EXPECT_EQ(log.lines, std::vector<std::string>{"T::t;after;Error"});
}

TEST_F(ConsoleWindowTest, AnErrorOpensTheWindowInFrontOfTheSystemLayerAndHideTakesItOff) {
    // A neighbour in the same layer gives the front position a meaning; alone in the layer, the
    // window would be in front anyway.
    auto other = std::make_shared<rt::Sprite>();
    Zyfo_Stage::addElement(other, Zyfo_StageLayerTypes::SYSTEM);
    console->addLog("T::t", "boom", "Error");
    auto layer = Zyfo_Stage::getLayerById(Zyfo_StageLayerTypes::SYSTEM);
    ASSERT_EQ(window->window()->parent(), layer.get());
    // Children are drawn in index order, so the last index is the front.
    EXPECT_EQ(layer->getChildIndex(window->window().get()), layer->numChildren() - 1);
    EXPECT_TRUE(window->window()->mouseEnabled());
    // The neighbour is added again while the window is still open, so the next error tests a show
    // that finds the window already on the stage.
    Zyfo_Stage::addElement(other, Zyfo_StageLayerTypes::SYSTEM);
    console->addLog("T::t", "again", "Framework Error");
    EXPECT_EQ(layer->getChildIndex(window->window().get()), layer->numChildren() - 1) << "each show comes to the front";
    console->hide();
    EXPECT_EQ(window->window()->parent(), nullptr);
    LogCapture log;
    console->hide();
    EXPECT_TRUE(log.lines.empty()) << "hiding a closed window does nothing";
}

TEST_F(ConsoleWindowTest, LoopButtonsPauseStepAndPlayTheFrameLoop) {
    rt::HeadlessBackend backend(960, 640);
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    auto counter = std::make_shared<StepCounter>();
    // The subscription goes into a list shared by the class, not held by this loop object, which
    // is why the test takes the counter out again at the end.
    Zyfo_AbstractGameLoop::suscribeElement(counter);
    open();
    // Reads the buttons anew on every call, so each case sees the flags as its own press left
    // them.
    auto state = [&] {
        return LoopButtons{window->playButton()->enabled(), window->pauseButton()->enabled(),
                           window->nextStepButton()->enabled()};
    };
    ASSERT_TRUE(window->playButton()->visible() && window->pauseButton()->visible() &&
                window->nextStepButton()->visible())
        << "the loop handed over its three operations";

    // The two states are opposites: a running loop offers only pause, a paused one offers play and
    // single step.
    const LoopButtons running{false, true, false}, paused{true, false, true};
    struct Case {
        const char* press;  // button pressed, or "frame" for one displayed frame
        LoopButtons after;
        int steps;  // logic steps run so far
    };
    // The cases build on each other and must stay in order. One frame gives 1 step; step and play
    // are disabled while running and change nothing. After pause a frame leaves the count at 1,
    // two single steps bring it to 3, and another frame leaves it there. Play runs no step itself;
    // the next frame makes it 4.
    const Case cases[] = {
        {"frame", running, 1},     {"step", running, 1},  {"play", running, 1},  {"pause", paused, 1},
        {"frame", paused, 1},      {"step", paused, 2},   {"step", paused, 3},   {"frame", paused, 3},
        {"play", running, 3},      {"frame", running, 4},
    };
    for (const auto& c : cases) {
        const std::string press = c.press;
        if (press == "frame") backend.step();
        if (press == "step") click(window->nextStepButton());
        if (press == "play") click(window->playButton());
        if (press == "pause") click(window->pauseButton());
        EXPECT_EQ(state(), c.after) << press << " at " << counter->steps;
        EXPECT_EQ(counter->steps, c.steps) << press;
    }
    Zyfo_AbstractGameLoop::unsuscribeElement(counter);
}

TEST_F(ConsoleWindowTest, TheTimerTicksWhileTheLoopIsPausedAndTheShortcutOpensTheWindow) {
    rt::HeadlessBackend backend(960, 640);
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    loop->pause();
    // The three keys go down in turn and are never released, so the combination is still held when
    // the timer ticks. Nothing here calls the console directly.
    stage->injectKeyDown(17, 0, true);
    stage->injectKeyDown(16, 0, true, true);
    stage->injectKeyDown(67, 'C', true, true);
    backend.step(3);
    EXPECT_TRUE(window->window()->parent()) << "a tick with Ctrl+Shift+C held opens the window";
    // Only a lower limit is checked, since the test is about ticks continuing during the pause and
    // not their exact number.
    EXPECT_GE(window->timer()->currentCount(), 2);
}

TEST_F(ConsoleWindowTest, CollapseFlipsThePanelAndMovesTheControlButtons) {
    open();
    auto elements = clipIn(*window->source(), "mcWindowElements");
    // All four are checked together because they must move as a group: y is 6 while the panel is
    // collapsed and 27.6 when it is open again.
    const std::vector<std::shared_ptr<rt::MovieClip>> controls = {
        window->playButton()->source(), window->pauseButton()->source(), window->nextStepButton()->source(),
        window->clearButton()->source()};
    ASSERT_TRUE(elements->visible());
    click(window->collapseButton());
    EXPECT_FALSE(elements->visible());
    for (const auto& c : controls) EXPECT_DOUBLE_EQ(c->y(), 6) << c->name();
    click(window->collapseButton());
    EXPECT_TRUE(elements->visible());
    for (const auto& c : controls) EXPECT_DOUBLE_EQ(c->y(), 27.6) << c->name();
}

TEST_F(ConsoleWindowTest, TabsBringTheirPageToTheFrontAndShowTheLogControlsOnlyOnTheLogPage) {
    open();
    auto elements = clipIn(*window->source(), "mcWindowElements");
    auto logPage = clipIn(*elements, "mcLogTab");
    auto watchPage = clipIn(*elements, "mcWatchTab");
    auto pauseLog = clipIn(*elements, "mcButtonLogPause");
    auto playLog = clipIn(*elements, "mcButtonLogPlay");
    // Both pages stay in the same parent, so the one with the higher child index covers the other
    // and counts as the front page.
    auto front = [&] { return elements->getChildIndex(logPage.get()) > elements->getChildIndex(watchPage.get()) ? "log" : "watch"; };
    auto logTab = clipIn(*logPage, "mcTabButton");
    auto watchTab = clipIn(*watchPage, "mcTabButton");
    ASSERT_STREQ(front(), "log");
    EXPECT_TRUE(pauseLog->visible());
    EXPECT_FALSE(playLog->visible());

    click(*logTab);  // the front page's tab does nothing
    EXPECT_STREQ(front(), "log");
    // Bringing up the watch page must hide both log controls, whichever of them was showing.
    click(*watchTab);
    EXPECT_STREQ(front(), "watch");
    EXPECT_FALSE(pauseLog->visible());
    EXPECT_FALSE(playLog->visible());
    click(*watchTab);
    EXPECT_STREQ(front(), "watch");
    EXPECT_FALSE(pauseLog->visible()) << "a press on the front tab leaves the log controls hidden";

    click(*logTab);
    EXPECT_STREQ(front(), "log");
    EXPECT_TRUE(pauseLog->visible());
    click(*pauseLog);
    EXPECT_TRUE(panel->pausedLog());
    EXPECT_FALSE(pauseLog->visible());
    EXPECT_TRUE(playLog->visible());
    // Going away and back while the log is paused checks that the controls are chosen from the
    // paused state, not reset to the pause button.
    click(*watchTab);
    click(*logTab);
    EXPECT_FALSE(pauseLog->visible()) << "back on the log page a paused view shows its resume button";
    EXPECT_TRUE(playLog->visible());
    click(*playLog);
    EXPECT_FALSE(panel->pausedLog());
    EXPECT_TRUE(pauseLog->visible());
}

TEST_F(ConsoleWindowTest, CommandsAreCutAtColonsAndCommasAndSentOverTheBus) {
    std::vector<std::vector<std::string>> sent;
    // Kept in a variable because the same callback object is needed to unsubscribe at the end.
    // Each message arrives as the vector of parameters, without the key.
    auto spy = zyfoCallback([&](const std::any& m) { sent.push_back(std::any_cast<std::vector<std::string>>(m)); });
    Zyfo_Messenger::getInstance()->suscribe("help", spy);
    const std::string formatError =
        "Zyfo_ConsoleElementsController::executeCommand;The command is incorrect, the format must be '#key' or "
        "'#key:param_1,param_2,...,param_n';Framework Error";
    const std::string unknownKey = "Zyfo_Messenger::sendMessage;The key is not registered;Framework Error";
    struct Case {
        std::string text;
        bool sendsHelp;
        std::vector<std::string> params;
        std::string error;  // the one Framework Error logged, if any
    };
    // The text after # is cut at colons: the first piece is the key and the second is cut at
    // commas. So "#help:a:b" sends only "a", and "#help:" sends one empty parameter, unlike
    // "#help", which sends none. Spaces are kept, which makes " help" an unregistered key. A
    // missing # is a format error, while a lone # passes the format check and fails as a key.
    const Case cases[] = {
        {"#help", true, {}, ""},
        {"#help:a,b", true, {"a", "b"}, ""},
        {"#help:", true, {""}, ""},
        {"#help:a:b", true, {"a"}, ""},
        {"#help: a , b", true, {" a ", " b"}, ""},
        {"help", false, {}, formatError},
        {"", false, {}, formatError},
        {"#", false, {}, unknownKey},
        {"# help", false, {}, unknownKey},
    };
    for (const auto& c : cases) {
        // Both the list and the capture start fresh for each case, so nothing from an earlier
        // command can satisfy a later one.
        sent.clear();
        LogCapture log;
        panel->executeCommand(c.text);
        if (c.sendsHelp) {
            ASSERT_EQ(sent.size(), 1u) << c.text;
            EXPECT_EQ(sent[0], c.params) << c.text;
            EXPECT_TRUE(log.logged("Zyfo_Messenger::Command;help;Log")) << "the bus lists its console keys";
        } else {
            EXPECT_TRUE(sent.empty()) << c.text;
        }
        std::vector<std::string> errors;
        // The help command also writes ordinary log lines, so only those ending in the error type
        // are compared.
        for (const auto& m : log.messages())
            if (m.ends_with(";Framework Error")) errors.push_back(m);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.text;
    }
    Zyfo_Messenger::getInstance()->unsuscribe("help", spy);
}

TEST_F(ConsoleWindowTest, TheCommandLineShowsItsPromptAndHintAndRunsOnEnter) {
    open();
    auto box = clipIn(*clipIn(*window->source(), "mcWindowElements"), "mcCommandInputbox");
    auto tf = fieldIn(*box, "tfText");
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "-_type help to see all the commands_-");
    std::vector<std::vector<std::string>> sent;
    // Registered with false, the key stays out of the help listing; the send further down shows
    // that this does not block it.
    Zyfo_Messenger::getInstance()->registerKey("spawn", false);
    Zyfo_Messenger::getInstance()->suscribe(
        "spawn", zyfoCallback([&](const std::any& m) { sent.push_back(std::any_cast<std::vector<std::string>>(m)); }));
    // Focus swaps the hint for a bare prompt. The injected text is added after it, so the field
    // holds a complete command without # being typed.
    click(*tf);
    EXPECT_EQ(tf->text(), "#") << "focus in";
    stage->injectTextInput("spawn:3,red");
    EXPECT_EQ(tf->text(), "#spawn:3,red");
    // Enter sends the command and puts the prompt back, ready for the next one while the field
    // keeps focus.
    stage->injectKeyDown(13, 13);
    ASSERT_EQ(sent.size(), 1u) << "a key not listed under help can be sent too";
    EXPECT_EQ(sent[0], (std::vector<std::string>{"3", "red"}));
    EXPECT_EQ(tf->text(), "#") << "after Enter";
    stage->setFocus(nullptr);
    EXPECT_EQ(tf->text(), "-_type help to see all the commands_-") << "focus out";
}

TEST_F(ConsoleWindowTest, TheClearButtonEmptiesTheLogAndTheView) {
    open();
    console->addLog("T::t", "one");
    console->addLog("T::t", "two");
    // One press has to empty two places: the console's stored messages and the line buttons made
    // from them.
    click(window->clearButton());
    EXPECT_TRUE(Zyfo_Console::messages()->empty());
    EXPECT_TRUE(panel->logWindow()->lineButtons().empty());
}

TEST_F(ConsoleWindowTest, SnapshotOfTheOpenConsoleWithAFewLines) {
    rt::HeadlessBackend backend(960, 640);
    auto loop = zyfo::make<Zyfo_AbstractGameLoop>(24);
    open();
    // Six lines of differing types, all logged with the window open, so the view has a button for
    // each one.
    console->addLog("Zyfo_Stage::addElement", "stage is null", "Framework Error");
    console->addLog("StateInitApplication::create", "ball animations registered");
    console->addLog("Zyfo_Loader::addItem", "item 3 could not be read: assets/levels/classic.xml", "Error");
    console->addLog("Zyfo_SoundManager::play", "no sound under the key \"click\"", "Warning");
    console->addLog("Zyfo_AdNetworksManager::requestList", "rotation list received (3 networks)");
    console->addLog("GameLoop::changeState", "StatePrincipalMenu");
    ASSERT_EQ(panel->logWindow()->lineButtons().size(), 6u);
    // Index 2 is the third line logged, the loader's error, as the buttons follow the order of
    // logging.
    click(panel->logWindow()->lineButtons()[2]);  // the detail window of the loader's error
    backend.step(2);
    // The picture goes to the directory named in the environment, or to the current one if the
    // variable is not set.
    const char* dir = std::getenv("GLIMMORA_TEST_OUT");
    const std::string out = std::string(dir ? dir : ".") + "/console-open.png";
    // Creates the output directory if needed, because the test fails when the picture cannot be
    // written.
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    ASSERT_TRUE(backend.snapshotPNG(out));
}

TEST_F(ConsoleWindowTest, PartsWithoutTheirClipReportItAndStayEmpty) {
    LogCapture log;
    // Each part is built with something required left out. The first five report it while being
    // built; the message window reports only when shown, so the order of these lines fixes the
    // order of the expected log.
    Zyfo_ConsoleBar bar(nullptr);
    auto elements = zyfo::make<Zyfo_ConsoleElementsController>(nullptr);
    // This one does get a clip, though an empty one; the missing checker function alone is enough
    // for the error.
    auto logView = zyfo::make<Zyfo_ConsoleElement_Log>(std::make_shared<rt::MovieClip>(), nullptr);
    auto types = zyfo::make<Zyfo_ConsoleElement_Type>(nullptr, [] {});
    auto watch = zyfo::make<Zyfo_ConsoleElement_Watch>(nullptr);
    auto detail = zyfo::make<Zyfo_ConsoleMessageWindow>("0", std::make_shared<rt::MovieClip>(), std::nullopt);
    detail->show();
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "FrameWork.ERROR: source for 'ConsoleBarController' is null",
                             "FrameWork.ERROR: source for 'ConsoleElementsController' is null",
                             "FrameWork.ERROR: source  or checker function in 'ConsoleLog' is NULL",
                             "Constructor ConsoleTypes;source or actionCallback null ;Framework Error",
                             "Constructor::Zyfo_ConsoleElement_Watch;Source Null;Framework Error",
                             "Zyfo_ConsoleMessageWindow::show;The msg to show is null;Error"}));
    // Empty parts take calls quietly.
    elements->updateMsg();
    elements->update();
    logView->updateLog(false);
    // The six type boxes are expected even without a source clip, so the type filter keeps its
    // entries when it has nothing to draw them on.
    types->updateTypes(3);
    EXPECT_TRUE(types->getCheckBoxs().size() == 6u);
    // Still the six lines from before: none of the calls just made may log anything more.
    EXPECT_EQ(log.lines.size(), 6u);
}
