// An Xvfb server of our own for the tests that open a real SDL window, and what such a
// test needs around it.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/display.h"
#include "platform/events.h"
#include "platform/render.h"
#include "platform/runtime.h"

extern char** environ;

namespace xtest {

inline bool onPath(const std::string& tool) {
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

inline pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

inline void stop(pid_t pid) {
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
// and a desktop's own server never clash. Its one screen is the given size (WxH).
class OwnXServer {
public:
    bool start(const std::string& screen = "1280x800") {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        _pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen + "x24", "-nolisten", "tcp",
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
    // SDL windows made from now on open on this server, drawn by the software renderer.
    void useForSdl() const {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    std::string display;

private:
    pid_t _pid = -1;
};

// Leak checking off for its life: what SDL's video allocates inside the system's X and
// D-Bus libraries while a window lives is not ours to free.
#if defined(__SANITIZE_ADDRESS__)
struct SystemLibraryAllocations {
    SystemLibraryAllocations() { __lsan_disable(); }
    ~SystemLibraryAllocations() { __lsan_enable(); }
};
#else
struct SystemLibraryAllocations {
    SystemLibraryAllocations() {}
    ~SystemLibraryAllocations() {}
};
#endif

// Runs the window (its input and due frames) for ms milliseconds.
inline void pumpFor(rt::SdlBackend& backend, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) backend.pump();
}

// How long a real-window test waits for what it needs before it fails: enough for a
// sanitizer build on a machine busy with other work, where a frame can take far longer
// than its 42 ms and an X client far longer to start.
constexpr int PATIENCE_MS = 30000;

// Runs the window until done() holds, at most ms milliseconds; answers done().
inline bool pumpUntil(rt::SdlBackend& backend, const std::function<bool()>& done, int ms = PATIENCE_MS) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) backend.pump();
    return done();
}

// Counts what reaches the stage: pointer presses and releases (on any object of the
// display list or the stage itself) and frames run. Lets a test wait for its click to
// have arrived, or for frames to have been drawn, instead of for a fixed time.
class StageWatch {
public:
    StageWatch() : _stage(rt::Runtime::instance().stage()) {
        for (const bool capture : {true, false}) {
            _stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, counter(presses, capture), capture);
            _stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, counter(releases, capture), capture);
        }
        _stage->addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { ++frames; });
    }
    ~StageWatch() { _stage->removeListenersOf(this); }
    StageWatch(const StageWatch&) = delete;
    StageWatch& operator=(const StageWatch&) = delete;

    // Runs the window until n more frames have run.
    bool pumpFrames(rt::SdlBackend& backend, int n) {
        const int until = frames + n;
        return pumpUntil(backend, [&] { return frames >= until; });
    }

    int presses = 0;
    int releases = 0;
    int frames = 0;

private:
    // A press on a child reaches the stage in the capture phase, one on the stage itself
    // at its target: each is counted once.
    static rt::Listener counter(int& count, bool capture) {
        return [&count, capture](rt::Event& e) {
            if (capture || e.eventPhase() == rt::Event::AT_TARGET) ++count;
        };
    }
    std::shared_ptr<rt::Stage> _stage;
};

}  // namespace xtest
