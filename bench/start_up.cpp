// The start-up of the game: from building the entry class to the first drawn frame of
// the splash, on the headless backend with the desktop's own services and no ad server,
// in a fresh process (target: under 300 ms). It runs once (the game starts once per
// process); its counters say where the time goes, read from the time at which the
// start-up's own log lines are written:
//   fonts_loop_stage  font registration, the loop, the stage layers, keys, console
//   services          social to game services (the first reads of the art library too)
//   texts_reminder    the text table and the reminder
//   first_state       step 1: interstitial preload, board geometry, 51 ball pre-renders
//     prerenders        the part of it up to the refused second text table
//   splash_step       step 2: the splash and its logo bitmap
//   first_draw        drawing the stage once
// Then one drawn frame of the splash again, warm.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Zyfo_Make.h"
#include "game/core/GameLoop.h"
#include "game/core/GlimmoraII_Android.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::unique_ptr<rt::HeadlessBackend> g_backend;
std::shared_ptr<GlimmoraII_Android> g_game;

void BM_StartUpToFirstSplashFrame(benchmark::State& state) {
    static char dir[] = "/tmp/glim-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    rt::SharedObject::setDirectory(dir);
    // The first time each marker line is written.
    std::map<std::string, Clock::time_point> marks;
    rt::setTraceSink([&marks](const std::string& line) {
        for (const char* marker : {"Kivelo", "CoreMobile", "Zyfo_Language::addLanguage"})
            if (line.rfind(marker, 0) == 0 && !marks.count(marker)) marks[marker] = Clock::now();
    });
    for (auto _ : state) {
        g_backend = std::make_unique<rt::HeadlessBackend>(960, 640);
        const auto start = Clock::now();
        g_game = zyfo::make<GlimmoraII_Android>();
        const auto built = Clock::now();
        g_backend->step(1);
        const auto firstState = Clock::now();
        g_backend->step(1);
        const auto splash = Clock::now();
        auto frame = g_backend->snapshot();
        benchmark::DoNotOptimize(frame);
        const auto drawn = Clock::now();

        state.SetIterationTime(msBetween(start, drawn) / 1000);
        state.counters["total_ms"] = msBetween(start, drawn);
        state.counters["fonts_loop_stage_ms"] = msBetween(start, marks["Kivelo"]);
        state.counters["services_ms"] = msBetween(marks["Kivelo"], marks["CoreMobile"]);
        state.counters["texts_reminder_ms"] = msBetween(marks["CoreMobile"], built);
        state.counters["first_state_ms"] = msBetween(built, firstState);
        state.counters["prerenders_ms"] = msBetween(built, marks["Zyfo_Language::addLanguage"]);
        state.counters["splash_step_ms"] = msBetween(firstState, splash);
        state.counters["first_draw_ms"] = msBetween(splash, drawn);
    }
    rt::setTraceSink([](const std::string&) {});
    // The stores written at start-up go with their directory.
    rt::SharedObject::setDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
// Registered first, so it runs first in the process.
BENCHMARK(BM_StartUpToFirstSplashFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One drawn frame of the splash.
void BM_SplashFrame(benchmark::State& state) {
    if (!g_backend) {
        state.SkipWithError("the start-up did not run");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g_backend->snapshot());
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMillisecond);

}  // namespace
