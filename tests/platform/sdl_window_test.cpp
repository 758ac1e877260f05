// The SDL window under a real X server (Xvfb): a click made with xdotool on a resized,
// letterboxed window arrives at the right stage coordinates. Skips itself when Xvfb or
// xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/render.h"
#include "platform/runtime.h"

using namespace rt;

namespace {

bool onPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// An Xvfb of our own on a free display number, stopped at the end.
class Xvfb {
public:
    Xvfb() {
        for (int n = 90 + getpid() % 50; n < 200 && !ok_; ++n) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st {};
            if (stat(sock.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            std::string disp = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execlp("Xvfb", "Xvfb", disp.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", (char*)nullptr);
                _exit(127);
            }
            // Long enough for a server started on a machine busy with other work.
            for (int i = 0; i < 600 && !ok_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ok_ = stat(sock.c_str(), &st) == 0;
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
            }
            if (ok_) display_ = disp;
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return ok_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
    std::string display_;
};

// Runs the window until done() holds, at most 30 s (a sanitizer build on a busy machine
// can take that long); answers done().
bool pumpUntil(SdlBackend& be, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end) be.pump();
    return done();
}

// What the window saw, written by the child that ran it.
struct Outcome {
    int stage = 0;  // how far it got: 1 window open, 2 found by xdotool, 3 resized, 4 clicked
    double mappedX = -1, mappedY = -1;
    double gotX = -1, gotY = -1;
};

// Runs the window in a child process: X11 and D-Bus keep process-wide state that outlives
// SDL, and the child leaves through _exit, so none of it reaches the leak check.
Outcome runWindowInChild(const std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Outcome o;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Runtime::instance().resetForTests();
        std::string title = "GlimClickTest" + std::to_string(getpid());
        {
            SdlBackend be(title, 960, 640);
            if (be.ok()) {
                o.stage = 1;
                auto stage = Runtime::instance().stage();
                stage->addEventListener(MouseEvent::MOUSE_DOWN, &o, [&](Event& e) {
                    auto& me = static_cast<MouseEvent&>(e);
                    o.gotX = me.stageX;
                    o.gotY = me.stageY;
                });
                std::string find = "xdotool search --name '^" + title + "$' >/dev/null";
                if (pumpUntil(be, [&] { return std::system(find.c_str()) == 0; })) o.stage = 2;
                // 480x480: the 960x640 stage shows at half size, 80 px of letterbox above and below.
                std::string resize = "timeout 30 xdotool search --name '^" + title + "$' windowsize 480 480";
                if (o.stage == 2 && std::system(resize.c_str()) == 0) {
                    o.stage = 3;
                    // Until the new size has reached SDL: the window's middle is the stage's.
                    pumpUntil(be, [&] { return std::abs(be.windowToStage(240, 240).x - 480) < 0.01; });
                    Point mapped = be.windowToStage(150, 180);
                    o.mappedX = mapped.x;
                    o.mappedY = mapped.y;
                    std::string click = "timeout 30 xdotool search --name '^" + title +
                                        "$' mousemove --window %1 150 180 click 1";
                    if (std::system(click.c_str()) == 0) {
                        o.stage = 4;
                        pumpUntil(be, [&] { return o.gotX >= 0; });
                    }
                }
                stage->removeListenersOf(&o);
            }
        }
        ssize_t wrote = write(fds[1], &o, sizeof o);
        _exit(wrote == ssize_t(sizeof o) ? 0 : 1);
    }
    close(fds[1]);
    Outcome o;
    ssize_t got = 0;
    for (;;) {
        ssize_t n = read(fds[0], reinterpret_cast<char*>(&o) + got, sizeof o - got);
        if (n <= 0) break;
        got += n;
        if (got == ssize_t(sizeof o)) break;
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return got == ssize_t(sizeof o) ? o : Outcome{};
}

}  // namespace

TEST(SdlWindow, ClickOnResizedWindowArrivesAtStageCoordinates) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb did not start";
    Outcome o = runWindowInChild(x.display());
    ASSERT_GE(o.stage, 1) << "no window";
    ASSERT_GE(o.stage, 2) << "xdotool did not find the window";
    ASSERT_GE(o.stage, 3) << "xdotool could not resize the window";
    EXPECT_NEAR(o.mappedX, 300, 0.01);
    EXPECT_NEAR(o.mappedY, 200, 0.01);
    ASSERT_GE(o.stage, 4) << "xdotool could not click";
    EXPECT_NEAR(o.gotX, 300, 1);
    EXPECT_NEAR(o.gotY, 200, 1);
}
