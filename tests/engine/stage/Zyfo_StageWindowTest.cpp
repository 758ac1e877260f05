// Real clicks in a real window: an Xvfb server of our own, an SDL window resized by
// xdotool, and clicks that must reach the stage subscribers at stage coordinates.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/stage_root.h"
#include "engine/stage/Zyfo_Stage.h"
#include "engine/system/input/Zyfo_InputMouse.h"
#include "platform/render.h"
#include "platform/runtime.h"

extern char** environ;

namespace {

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string full = p.substr(start, end - start) + "/" + tool;
        if (access(full.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An Xvfb server on a display number it picks itself (-displayfd), so runs in parallel
// and a desktop's own server never clash.
class OwnXServer {
public:
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        _pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                      "-noreset"},
                     &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
            if (poll(&pfd, 1, 200) <= 0) continue;
            char buf[32];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, n);
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~OwnXServer() { stop(_pid); }
    std::string display;

private:
    pid_t _pid = -1;
};

#if defined(__SANITIZE_ADDRESS__)
struct SystemLibraryAllocations {
    SystemLibraryAllocations() { __lsan_disable(); }
    ~SystemLibraryAllocations() { __lsan_enable(); }
};
#else
struct SystemLibraryAllocations {};
#endif

void pumpFor(rt::SdlBackend& backend, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) backend.pump();
}

class PressRecorder : public rt::Object, public IMouseStage {
public:
    void mouseDownStage(rt::Point p) override { downs.push_back(p); }
    void mouseUpStage(rt::Point) override { ++ups; }
    std::vector<rt::Point> downs;
    int ups = 0;
};

}  // namespace

TEST(Zyfo_StageWindow, XdotoolClicksOnAResizedWindowReachMouseDownStage) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    OwnXServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    rt::Runtime::instance().resetForTests();

    // 1200 by 600 shows the 960 by 640 stage at 0.9375, 900 by 600, centred: 150 px bars
    // left and right. Window pixel (wx, wy) is stage ((wx - 150) / 0.9375, wy / 0.9375).
    struct Click {
        int wx, wy;
        rt::Point stage;
    };
    const std::vector<Click> clicks = {{600, 300, {480, 320}}, {300, 60, {160, 64}}, {900, 570, {800, 608}}};

    const std::string title = "zyfo-stage-window-" + std::to_string(getpid());
    auto recorder = std::make_shared<PressRecorder>();
    {
        // What SDL's video allocates inside the system's X and D-Bus libraries while a
        // window lives is not ours to free; the engine side is leak-checked headless.
        SystemLibraryAllocations quiet;
        rt::SdlBackend backend(title, 960, 640);
        ASSERT_TRUE(backend.ok());
        auto stage = rt::Runtime::instance().stage();
        auto root = testutil::addRootWithLayers();
        Zyfo_InputMouse::getInstance()->init(stage);
        ASSERT_TRUE(Zyfo_InputMouse::getInstance()->suscribeStage(recorder));
        pumpFor(backend, 300);

        const std::string window = "timeout 20 xdotool search --sync --name '^" + title + "$'";
        ASSERT_EQ(std::system((window + " windowsize 1200 600").c_str()), 0);
        pumpFor(backend, 500);
        for (const auto& c : clicks) {
            const size_t before = recorder->downs.size();
            const std::string click = window + " mousemove --window %1 " + std::to_string(c.wx) + " " +
                                      std::to_string(c.wy) + " click 1";
            ASSERT_EQ(std::system(click.c_str()), 0);
            for (int i = 0; i < 40 && recorder->downs.size() == before; ++i) pumpFor(backend, 50);
            pumpFor(backend, 100);
        }
        Zyfo_InputMouse::getInstance()->unsuscribeStage(recorder);
    }
    {
        SystemLibraryAllocations quiet;
        SDL_Quit();
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    ASSERT_EQ(recorder->downs.size(), clicks.size());
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_NEAR(recorder->downs[i].x, clicks[i].stage.x, 1.5) << "click " << i;
        EXPECT_NEAR(recorder->downs[i].y, clicks[i].stage.y, 1.5) << "click " << i;
    }
    EXPECT_EQ(recorder->ups, static_cast<int>(clicks.size()));
}
