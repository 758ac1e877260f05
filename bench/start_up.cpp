// The start-up of the game: from building the entry class to the first drawn frame of
// the splash, on the headless backend with the desktop's own services and no ad server,
// each run in a fresh process (the game starts once per process): with the ball art drawn
// on the main thread (threads:0) and on worker threads (threads:N). Its counters say where
// the time goes, read from the time at which the start-up's own log lines are written:
//   fonts_loop_stage  font registration, the loop, the stage layers, keys, console
//   services          social to game services (the first reads of the art library too)
//   texts_reminder    the text table and the reminder
//   first_state       step 1: interstitial preload, board geometry, the ball art (all
//                     of it on the main thread; with workers, what is handed to them)
//   art_wait          with workers: from the end of step 1 to the frame that registers
//                     the animations, the frames in between shown (white)
//   splash_step       the step that builds the splash and its logo bitmap (with workers,
//                     it also registers the animations first)
//   first_draw        drawing the stage once (splash_warm: once more)
// and, after the splash has run its 1500 ms at the frame rate in real time, the first
// frame of the main menu (menu_frame: the step that builds it, then its drawing).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Zyfo_Make.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "game/states/StatePrincipalMenu.h"
#include "game/states/StateShowLogo.h"
#include "platform/prerender.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

constexpr const char* COUNTERS[] = {"total_ms",   "fonts_loop_stage_ms", "services_ms", "texts_reminder_ms",
                                    "first_state_ms", "art_wait_ms",     "splash_step_ms", "first_draw_ms",
                                    "splash_warm_ms", "menu_frame_ms", "menu_step_ms", "menu_draw_ms"};
constexpr int COUNTER_COUNT = sizeof COUNTERS / sizeof COUNTERS[0];

template <class State>
bool isCurrent(const std::shared_ptr<GlimmoraII_Android>& game) {
    auto loop = game->gameLoop();
    return loop && dynamic_cast<State*>(loop->currentStateObject().get());
}

// One start-up in this process: the counters in COUNTERS' order; false when it went wrong.
bool startUp(int threads, double (&out)[COUNTER_COUNT]) {
    char dir[] = "/tmp/glim-bench-XXXXXX";
    if (!mkdtemp(dir)) return false;
    rt::SharedObject::setDirectory(dir);
    rt::VectorPrerender::setThreads(threads);
    // The first time each marker line is written.
    std::map<std::string, Clock::time_point> marks;
    rt::setTraceSink([&marks](const std::string& line) {
        for (const char* marker : {"Kivelo", "CoreMobile"})
            if (line.rfind(marker, 0) == 0 && !marks.count(marker)) marks[marker] = Clock::now();
    });
    rt::HeadlessBackend backend(960, 640);
    const auto start = Clock::now();
    auto game = zyfo::make<GlimmoraII_Android>();
    const auto built = Clock::now();
    backend.step(1);
    const auto firstState = Clock::now();
    // With workers, the frames go on until the art is in; the last of them builds the splash.
    Clock::time_point beforeSplash = firstState;
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (!isCurrent<StateShowLogo>(game) && Clock::now() < limit) {
        beforeSplash = Clock::now();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        backend.step(1);
    }
    if (!isCurrent<StateShowLogo>(game)) return false;
    const auto splash = Clock::now();
    auto frame = backend.snapshot();
    benchmark::DoNotOptimize(frame);
    const auto drawn = Clock::now();
    benchmark::DoNotOptimize(backend.snapshot());
    const auto drawnAgain = Clock::now();
    rt::setTraceSink([](const std::string&) {});

    // The splash runs its course, a frame every frame period of real time as in the window;
    // the first menu frame is the step that builds the menu and its drawing.
    const auto limitMenu = Clock::now() + std::chrono::seconds(20);
    const auto period = std::chrono::microseconds(1000000 / 24);
    Clock::time_point menuStart = Clock::now();
    while (!isCurrent<StatePrincipalMenu>(game) && Clock::now() < limitMenu) {
        (void)backend.snapshot();
        std::this_thread::sleep_until(menuStart + period);
        menuStart = Clock::now();
        backend.step(1);
    }

    if (!isCurrent<StatePrincipalMenu>(game)) return false;
    const auto menuBuilt = Clock::now();
    benchmark::DoNotOptimize(backend.snapshot());
    const auto menuDrawn = Clock::now();

    const double values[COUNTER_COUNT] = {msBetween(start, drawn),
                                          msBetween(start, marks["Kivelo"]),
                                          msBetween(marks["Kivelo"], marks["CoreMobile"]),
                                          msBetween(marks["CoreMobile"], built),
                                          msBetween(built, firstState),
                                          msBetween(firstState, beforeSplash),
                                          msBetween(beforeSplash, splash),
                                          msBetween(splash, drawn),
                                          msBetween(drawn, drawnAgain),
                                          msBetween(menuStart, menuDrawn),
                                          msBetween(menuStart, menuBuilt),
                                          msBetween(menuBuilt, menuDrawn)};
    std::copy(std::begin(values), std::end(values), std::begin(out));
    return true;
}

// Each iteration starts the game in a child process of its own and reads its counters.
void BM_StartUpToFirstSplashFrame(benchmark::State& state) {
    const int threads = int(state.range(0));
    std::map<std::string, std::vector<double>> seen;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            double values[COUNTER_COUNT] = {};
            const bool ok = startUp(threads, values);
            if (ok) (void)!write(fds[1], values, sizeof values);
            close(fds[1]);
            _exit(ok ? 0 : 1);
        }
        close(fds[1]);
        double values[COUNTER_COUNT] = {};
        const bool got = read(fds[0], values, sizeof values) == ssize_t(sizeof values);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got) {
            state.SkipWithError("the start-up failed");
            return;
        }
        state.SetIterationTime(values[0] / 1000);
        for (int i = 0; i < COUNTER_COUNT; ++i) seen[COUNTERS[i]].push_back(values[i]);
    }
    // Medians, and the least and most of the whole start-up and the menu frame.
    for (auto& [name, v] : seen) {
        std::sort(v.begin(), v.end());
        state.counters[name] = v[v.size() / 2];
        if (name == "total_ms" || name == "menu_frame_ms") {
            state.counters[name.substr(0, name.size() - 3) + "_min_ms"] = v.front();
            state.counters[name.substr(0, name.size() - 3) + "_max_ms"] = v.back();
        }
    }
}
BENCHMARK(BM_StartUpToFirstSplashFrame)
    ->Arg(0)
    ->Arg(rt::VectorPrerender::machineThreads())
    ->ArgName("threads")
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
