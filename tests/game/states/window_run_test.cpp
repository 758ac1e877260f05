// The game in a real window on an X server of the test's own, driven by xdotool: run A
// by clicks (screenshots of the window under the test output directory) with a loss of
// focus during play, and the window closed as a window manager closes it, at the end of
// run A and, in programs of their own, in play, in the gate and in name entry; the stores
// on disk are whole after each.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "engine/release/Zyfo_CurrentDevice.h"
#include "engine/shareData/Zyfo_ManagerHighScores.h"
#include "engine/shareData/Zyfo_ManagerUnlockLevels.h"
#include "game/gamePlay/SettingsGamePlay.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "game/states/StateChooseGameMode.h"
#include "game/states/StateChooseLevel.h"
#include "game/states/StateHighScore.h"
#include "game/states/StatePrincipalMenu.h"
#include "engine/display/ui/Zyfo_GenericButtonWithText.h"
#include "platform/ext/null_analytics.h"
#include "platform/ext/null_notifications.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "tests/engine/x_server.h"
#include "tests/game/states/player.h"
#include "tests/platform/temp_dir.h"

namespace {

// The few Xlib calls xdotool has no command for, taken from the system's libX11: the
// close request a window manager sends, and the input focus taken away from the window.
class X11 {
public:
    explicit X11(const std::string& display) {
        _lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!_lib) return;
        open = reinterpret_cast<void* (*)(const char*)>(dlsym(_lib, "XOpenDisplay"));
        close = reinterpret_cast<int (*)(void*)>(dlsym(_lib, "XCloseDisplay"));
        atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(_lib, "XInternAtom"));
        send = reinterpret_cast<int (*)(void*, unsigned long, int, long, void*)>(dlsym(_lib, "XSendEvent"));
        focus = reinterpret_cast<int (*)(void*, unsigned long, int, unsigned long)>(dlsym(_lib, "XSetInputFocus"));
        flush = reinterpret_cast<int (*)(void*)>(dlsym(_lib, "XFlush"));
        if (open) _dpy = open(display.c_str());
    }
    ~X11() {
        if (_dpy && close) close(_dpy);
        if (_lib) dlclose(_lib);
    }
    bool ok() const { return _dpy && atom && send && focus && flush; }
    // WM_PROTOCOLS / WM_DELETE_WINDOW, as the close button of a window manager.
    void requestClose(unsigned long window) {
        // XClientMessageEvent on 64-bit: type, serial, send_event, display, window,
        // message_type, format, then five longs of data.
        struct {
            int type;
            unsigned long serial;
            int sendEvent;
            void* display;
            unsigned long window;
            unsigned long messageType;
            int format;
            long data[5];
        } event{};
        char whole[192] = {};  // the size of an XEvent
        event.type = 33;       // ClientMessage
        event.display = _dpy;
        event.window = window;
        event.messageType = atom(_dpy, "WM_PROTOCOLS", 0);
        event.format = 32;
        event.data[0] = static_cast<long>(atom(_dpy, "WM_DELETE_WINDOW", 0));
        std::memcpy(whole, &event, sizeof event);
        send(_dpy, window, 0, 0, whole);
        flush(_dpy);
    }
    // The focus goes to no window at all.
    void dropFocus() {
        focus(_dpy, 0 /* None */, 0 /* RevertToNone */, 0 /* CurrentTime */);
        flush(_dpy);
    }

private:
    void* _lib = nullptr;
    void* _dpy = nullptr;
    void* (*open)(const char*) = nullptr;
    int (*close)(void*) = nullptr;
    unsigned long (*atom)(void*, const char*, int) = nullptr;
    int (*send)(void*, unsigned long, int, long, void*) = nullptr;
    int (*focus)(void*, unsigned long, int, unsigned long) = nullptr;
    int (*flush)(void*) = nullptr;
};

std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Every store file on disk reads as JSON.
void expectStoresWhole(const std::string& dir) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xtest::onPath("Xvfb") || !xtest::onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
        if (const char* display = std::getenv("GLIMMORA_TEST_CLOSE_PHASE") ? std::getenv("DISPLAY") : nullptr) {
            // A program of a test here: its window goes on the server of that test.
            x.display = display;
        } else {
            ASSERT_TRUE(x.start("1280x800")) << "Xvfb did not start";
        }
        x.useForSdl();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        out = std::getenv("GLIMMORA_TEST_OUT") ? std::getenv("GLIMMORA_TEST_OUT") : "";
    }
    void TearDown() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    bool xdo(const std::string& args) {
        return std::system(("DISPLAY=" + x.display + " xdotool " + args + " > /dev/null 2>&1").c_str()) == 0;
    }
    // The whole X screen as PNG under the test output directory (with ImageMagick's
    // import); without import, the stage as the window draws it.
    void screenshot(const std::string& name) {
        if (out.empty()) return;
        const std::string path = out + "/" + name;
        if (xtest::onPath("import")) {
            EXPECT_EQ(std::system(("DISPLAY=" + x.display + " import -window root '" + path + "' > /dev/null 2>&1").c_str()), 0);
            return;
        }
        auto stage = rt::Runtime::instance().stage();
        auto frame = rt::BitmapData::create(stage->stageWidth(), stage->stageHeight(), false, 0xFF000000);
        rt::renderDisplayObject(*stage, *frame, rt::Matrix{}, true, true);
        EXPECT_TRUE(rt::writePNG(*frame, path));
    }
    unsigned long windowOf(const std::string& title) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(xtest::PATIENCE_MS);
        while (std::chrono::steady_clock::now() < end) {
            const std::string id = output("DISPLAY=" + x.display + " xdotool search --name '" + title + "' 2>/dev/null | head -1");
            if (!id.empty()) return std::stoul(id);
            usleep(100000);
        }
        return 0;
    }
    xtest::OwnXServer x;
    std::string out;
};

TEST_F(WindowRun, RunAByClicksWithAFocusLossThenTheWindowIsClosed) {
    testutil::TempDir dir;
    rt::SharedObject::setDirectory(dir.path());
    rt::ext::setAnalyticsExtensionFactory([] { return std::make_shared<rt::ext::NullAnalyticsExtension>(); });
    rt::ext::setNotificationsExtensionFactory([] { return std::make_shared<rt::ext::NullNotificationsExtension>(); });
    {
        xtest::SystemLibraryAllocations quiet;
        const std::string title = "glimmora-run-a-" + std::to_string(getpid());
        rt::SdlBackend backend(title, 960, 640);
        ASSERT_TRUE(backend.ok());
        xtest::StageWatch watch;
        auto game = zyfo::make<GlimmoraII_Android>();
        flowtest::Player player([&] { return std::shared_ptr<Zyfo_AbstractGameLoop>(game->gameLoop()); }, nullptr);
        const unsigned long window = windowOf(title);
        ASSERT_NE(window, 0u);
        X11 xlib(x.display);
        ASSERT_TRUE(xlib.ok());
        const auto pumpUntil = [&](const std::function<bool()>& done, int ms = xtest::PATIENCE_MS) {
            return xtest::pumpUntil(backend, done, ms);
        };
        // The focus back on the window as SDL sees it, and two frames drawn since: SDL
        // drops a press that comes within a few milliseconds of the focus, taking it for
        // the click that gave the focus.
        const auto focusWindow = [&] {
            xdo("windowfocus --sync " + std::to_string(window));
            return pumpUntil([] { return rt::Runtime::instance().active(); }) && watch.pumpFrames(backend, 2);
        };
        ASSERT_TRUE(focusWindow());
        // A click of xdotool at a point of the window (which shows the stage at 1:1); true
        // once its press and its release have reached the stage.
        const auto clickAt = [&](int px, int py) {
            const int presses = watch.presses, releases = watch.releases;
            xdo("mousemove --window " + std::to_string(window) + " " + std::to_string(px) + " " + std::to_string(py) +
                " click 1");
            return pumpUntil([&] { return watch.presses > presses && watch.releases > releases; });
        };
        // A click at the middle of a control's drawing.
        const auto click = [&](const std::shared_ptr<rt::DisplayObject>& clip) {
            if (!clip || !clip->stage()) return false;
            const rt::Rectangle b = clip->getBounds(rt::Runtime::instance().stage().get());
            return clickAt(int(b.x + b.width / 2), int(b.y + b.height / 2));
        };
        const auto clickButton = [&](const std::shared_ptr<Zyfo_GenericButton>& b) { return b && click(b->source()); };
        const auto pairX = [](const AbstractMainManager& level) { return level.movingBalls().at(0)->x(); };

        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StatePrincipalMenu>(); }));
        ASSERT_TRUE(watch.pumpFrames(backend, 2));
        screenshot("window-menu.png");
        ASSERT_TRUE(clickButton(player.current<StatePrincipalMenu>()->button(StatePrincipalMenu::BUTTON_PLAY)));
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateChooseGameMode>(); }));
        ASSERT_TRUE(clickButton(player.current<StateChooseGameMode>()->modeButtons()[0]));
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateChooseLevel>(); }));
        ASSERT_TRUE(clickButton(player.current<StateChooseLevel>()->levelButtons()[0]));
        ASSERT_TRUE(pumpUntil([&] { return !!player.level(); }));
        auto m = player.level();
        ASSERT_TRUE(pumpUntil([&] { return m->windowObjectives()->alpha() >= 1; }));
        ASSERT_TRUE(clickButton(m->windowObjectives()->buttons().front()));
        ASSERT_TRUE(pumpUntil([&] { return !m->pause(); }));

        // The first level's help window opens on its 6th played frame. A loss of focus
        // while it is up opens the pause window over it; regaining the focus resumes
        // nothing, and Resume goes back to the help window with the level still paused.
        const auto help = m->windowHelp();
        ASSERT_TRUE(pumpUntil([&] { return help->isVisible() && help->alpha() >= 1; }));
        xlib.dropFocus();
        ASSERT_TRUE(pumpUntil([&] { return m->windowPause()->isVisible(); })) << "focus lost: pause";
        ASSERT_TRUE(focusWindow());
        EXPECT_TRUE(m->pause());
        screenshot("window-paused.png");
        const double x = pairX(*m);
        ASSERT_TRUE(clickButton(m->windowPause()->buttons().front()));  // Resume
        ASSERT_TRUE(pumpUntil([&] { return !m->windowPause()->isVisible(); }));
        ASSERT_TRUE(watch.pumpFrames(backend, 6));
        EXPECT_TRUE(m->pause()) << "still behind the help window";
        EXPECT_TRUE(help->isVisible());
        EXPECT_DOUBLE_EQ(pairX(*m), x);
        ASSERT_TRUE(clickButton(help->buttons().front()));  // Ok
        ASSERT_TRUE(pumpUntil([&] { return !m->pause(); }));

        // A loss of focus in play: the same pause window, and Resume plays on.
        xlib.dropFocus();
        ASSERT_TRUE(pumpUntil([&] { return m->windowPause()->isVisible(); })) << "focus lost in play: pause";
        ASSERT_TRUE(focusWindow());
        EXPECT_TRUE(m->pause()) << "regaining the focus resumes nothing";
        ASSERT_TRUE(clickButton(m->windowPause()->buttons().front()));  // Resume
        ASSERT_TRUE(pumpUntil([&] { return !m->pause(); }));

        // Drops by clicks on the board until the level is lost (a won level goes on with Next).
        const auto& a = DataResourcesPlaying::getInstance()->gizmoGrillaLeftUp();
        const auto& b = DataResourcesPlaying::getInstance()->gizmoGrillaRightDown();
        const int boardX = int(a->x + (b->x - a->x) / 2), boardY = int(a->y + (b->y - a->y) / 2);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!player.lost() && std::chrono::steady_clock::now() < end) {
            if (auto done = player.current<StateFinishLevel>()) {
                if (done->window()->alpha() >= 1) clickButton(done->window()->buttons().front());
            } else if (auto level = player.level()) {
                auto levelHelp = level->windowHelp();
                auto objective = level->windowObjectives();
                if (levelHelp && levelHelp->isVisible() && levelHelp->alpha() >= 1)
                    clickButton(levelHelp->buttons().front());
                else if (objective && objective->isVisible() && objective->alpha() >= 1)
                    clickButton(objective->buttons().front());
                else if (!level->pause())
                    clickAt(boardX, boardY);
            }
            watch.pumpFrames(backend, 1);
        }
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateEnterScore>(); }));
        auto entry = player.current<StateEnterScore>();
        auto* stage = rt::Runtime::instance().stage().get();
        ASSERT_TRUE(pumpUntil([&] { return stage->focus() == entry->nameField().get(); })) << "the field takes the keys";
        xdo("type --delay 50 '<b>&'");
        ASSERT_TRUE(pumpUntil([&] { return entry->nameField()->text() == "<b>&"; })) << entry->nameField()->text();
        ASSERT_TRUE(watch.pumpFrames(backend, 2));
        screenshot("window-name-entry.png");
        xdo("key Return");
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateHighScore>(); }));
        ASSERT_TRUE(watch.pumpFrames(backend, 2));
        screenshot("window-high-scores.png");
        auto panel = player.current<StateHighScore>()->panel();
        auto name = std::dynamic_pointer_cast<rt::TextField>(panel->getChildByName("tf00"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "<b>&");

        // Closed as a window manager closes it: the program's loop ends.
        xlib.requestClose(window);
        const auto closeBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(xtest::PATIENCE_MS);
        bool running = true;
        while (running && std::chrono::steady_clock::now() < closeBy) running = backend.pump();
        EXPECT_FALSE(running) << "the close request ends the loop";
    }
    expectStoresWhole(dir.path());
    rt::SharedObject::dropCacheForTests();
    EXPECT_EQ(Zyfo_ManagerHighScores::getInstance()->getHighScoresTable(0)[0].name, "<b>&");
    rt::ext::setAnalyticsExtensionFactory(nullptr);
    rt::ext::setNotificationsExtensionFactory(nullptr);
    rt::SharedObject::setDirectory("");
}

constexpr const char* CLOSE_PHASE = "GLIMMORA_TEST_CLOSE_PHASE";
constexpr const char* CLOSE_STORES = "GLIMMORA_TEST_CLOSE_STORES";

// Closing the window in play, in the gate (waiting for an ad that never comes) and in
// name entry: each in a program of its own, which saves a score and an unlocked level,
// reaches the screen, says it is ready, and is then closed from outside.
TEST_F(WindowRun, ClosingTheWindowInPlayInTheGateAndInNameEntryLeavesTheStoresWhole) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const std::string phase : {"play", "gate", "name"}) {
        SCOPED_TRACE(phase);
        testutil::TempDir dir;
        const std::string title = "glimmora-close-" + phase + "-" + std::to_string(getpid());
        const std::string command = "DISPLAY=" + x.display + " " + CLOSE_PHASE + "=" + phase + " " + CLOSE_STORES +
                                    "='" + dir.path() + "' TITLE=" + title + " " + self +
                                    " --gtest_also_run_disabled_tests --gtest_filter=WindowRun.DISABLED_CloseChild > '" +
                                    dir.path() + "/child.log' 2>&1";
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_TRUE(child);
        const std::string ready = dir.path() + "/ready";
        const auto readyBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < readyBy) usleep(100000);
        EXPECT_TRUE(std::filesystem::exists(ready));
        const unsigned long window = windowOf(title);
        ASSERT_NE(window, 0u);
        X11 xlib(x.display);
        ASSERT_TRUE(xlib.ok());
        xlib.requestClose(window);
        const int status = ::pclose(child);
        std::ifstream log(dir.path() + "/child.log");
        EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(log), {});
        std::filesystem::remove(ready);
        std::filesystem::remove(dir.path() + "/child.log");
        expectStoresWhole(dir.path());
        rt::SharedObject::setDirectory(dir.path());
        rt::SharedObject::dropCacheForTests();
        EXPECT_EQ(Zyfo_ManagerHighScores::getInstance()->getHighScoresTable(1)[0].name, "Kept");
        EXPECT_EQ(Zyfo_ManagerUnlockLevels::getInstance()->getlevelUnlock(1), 7);
        rt::SharedObject::dropCacheForTests();
        rt::SharedObject::setDirectory("");
    }
}

// The program of the test above.
TEST_F(WindowRun, DISABLED_CloseChild) {
    const char* phase = std::getenv(CLOSE_PHASE);
    const char* stores = std::getenv(CLOSE_STORES);
    ASSERT_TRUE(phase && stores && std::getenv("TITLE"));
    rt::SharedObject::setDirectory(stores);
    rt::ext::setAnalyticsExtensionFactory([] { return std::make_shared<rt::ext::NullAnalyticsExtension>(); });
    rt::ext::setNotificationsExtensionFactory([] { return std::make_shared<rt::ext::NullNotificationsExtension>(); });
    xtest::SystemLibraryAllocations quiet;
    rt::SdlBackend backend(std::getenv("TITLE"), 960, 640);
    ASSERT_TRUE(backend.ok());
    auto game = zyfo::make<GlimmoraII_Android>();
    auto loop = game->gameLoop();
    flowtest::Player player([&] { return std::shared_ptr<Zyfo_AbstractGameLoop>(loop); }, nullptr);
    xtest::StageWatch watch;
    const auto pumpUntil = [&](const std::function<bool()>& done) { return xtest::pumpUntil(backend, done); };
    ASSERT_TRUE(pumpUntil([&] { return !!player.current<StatePrincipalMenu>(); }));
    Zyfo_ManagerHighScores::getInstance()->saveScore(1, "Kept", 777);
    Zyfo_ManagerUnlockLevels::getInstance()->checkSaveLevel(7, 1);
    auto* run = SettingsGamePlay::getInstance();
    run->currentModeGame = 0;
    run->currentLevel = 0;
    const std::string where = phase;
    if (where == "play") {
        loop->changeState(stateClassOf<StatePlayingGame>());
        ASSERT_TRUE(pumpUntil([&] { return !!player.level(); }));
    } else if (where == "gate") {
        Zyfo_CurrentDevice::getInstance()->setAllowInterstitials(true);
        StateShowInterstitial::FIRST_TIME = false;
        StateShowInterstitial::contShow = 0;
        loop->changeState(stateClassOf<StateShowInterstitial>());
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateShowInterstitial>(); }));
        ASSERT_TRUE(player.current<StateShowInterstitial>()->allowInterstitial()) << "waiting for the ad";
    } else {
        run->currentScore = 5;
        loop->changeState(stateClassOf<StateEnterScore>());
        ASSERT_TRUE(pumpUntil([&] { return !!player.current<StateEnterScore>(); }));
    }
    ASSERT_TRUE(watch.pumpFrames(backend, 2));  // the screen drawn
    std::ofstream(std::string(stores) + "/ready") << where;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool running = true;
    while (running && std::chrono::steady_clock::now() < end) running = backend.pump();
    EXPECT_FALSE(running) << "closed from outside";
    EXPECT_TRUE(player.current<StateShowInterstitial>() || where != "gate") << "still in the gate when closed";
}

}  // namespace
